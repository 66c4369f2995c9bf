/*
 * Copies materials and settles their draw order after loading.
 */
#include "engine/render/Material.h"

namespace engine {

// A new field must be added here too; the texture stays shared.
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->mainTexture = mainTexture;
  m->mainTextureScale = mainTextureScale;
  m->mainTextureOffset = mainTextureOffset;
  m->shader = shader;
  m->transparent = transparent;
  m->emission = emission;
  m->renderQueue = renderQueue;
  m->doubleSided = doubleSided;
  m->set_name(name() + " (Instance)");
  return m;
}

void Material::OnAfterLoad() {
  // 2000 becomes 3000, while 3100 stays.
  if (transparent && renderQueue < 3000) renderQueue = 3000;
}

}  // namespace engine
