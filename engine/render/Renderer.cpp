/*
 * Tracks which renderers are enabled, hands out shared or private materials, and computes the
 * world box of mesh renderers. OnEnable and OnDisable must stay paired, since the list holds plain
 * pointers that it does not own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Renderer*>& Enabled() {
  static std::vector<Renderer*> list;
  return list;
}
}  // namespace

const std::vector<Renderer*>& Renderer::enabledRenderers() { return Enabled(); }
void Renderer::OnEnable() { Enabled().push_back(this); }
void Renderer::OnDisable() {
  std::erase(Enabled(), this);
  _visible = false;
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
  else sharedMaterials[0] = std::move(m);
}

// materials() runs first because it guarantees at least one entry, which makes index 0 valid. That
// entry can still be null.
std::shared_ptr<Material> Renderer::material() {
  materials();
  return sharedMaterials[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  if (sharedMaterials.empty()) {
    auto m = std::make_shared<Material>();
    m->set_name("Default-Material (Instance)");
    sharedMaterials.push_back(m);
    // The new material belongs to this renderer alone, so the cloning step below is skipped.
    _ownCopies = true;
  }
  if (!_ownCopies) {
    for (auto& m : sharedMaterials)
      if (m) m = m->Clone();
    _ownCopies = true;
  }
  return sharedMaterials;
}

Mesh* MeshRenderer::sharedMesh() const {
  auto* f = GetComponent<MeshFilter>();
  return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  Mesh* m = sharedMesh();
  const glm::mat4& w = transform()->localToWorldMatrix();
  if (!m) return Bounds(glm::vec3(w[3]), Vector3::zero());
  // The eight corners of the local box, taken to the world.
  const Bounds& lb = m->bounds();
  Vector3 c = glm::vec3(w * glm::vec4(glm::vec3(lb.center), 1.0f));
  Vector3 e;
  // Adding absolute columns gives the box around all eight corners without visiting them: extents
  // (1, 2, 3) turned 90 degrees about Z become (2, 1, 3).
  for (int i = 0; i < 3; ++i) {
    glm::vec3 col = glm::vec3(w[i]);
    e = e + glm::abs(col) * lb.extents[i];
  }
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

}  // namespace engine
