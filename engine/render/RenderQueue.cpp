#include "engine/render/RenderQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const Material& DefaultMaterial() {
  static Material m;
  return m;
}

const Material& DefaultParticleMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto x = std::make_shared<Material>();
    x->shader = ShaderKind::Unlit;
    x->transparent = true;
    x->renderQueue = 3000;
    return x;
  }();
  return *m;
}

bool SameDraw(const DrawItem& a, const DrawItem& b) {
  return a.material == b.material && a.mesh == b.mesh && a.mirrored == b.mirrored;
}

/// Runs of neighbours that `same` joins, as batches.
template <class Same>
void Batch(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out, Same same) {
  out.clear();
  for (uint32_t i = 0; i < items.size();) {
    uint32_t j = i + 1;
    while (j < items.size() && same(items[i], items[j])) ++j;
    out.push_back({i, j - i});
    i = j;
  }
}

/// A light-space box of a world box: centre and half extents under the rotation part of `m`.
void LightBox(const glm::mat4& m, const Bounds& b, glm::vec3& mn, glm::vec3& mx) {
  glm::vec3 c = glm::vec3(m * glm::vec4(glm::vec3(b.center), 1.0f));
  glm::vec3 e(0.0f);
  for (int i = 0; i < 3; ++i) e += glm::abs(glm::vec3(m[i])) * b.extents[i];
  mn = c - e;
  mx = c + e;
}

}  // namespace

void RenderQueue::Build(int width, int height) {
  Camera::AllCameras(_cameras);
  if (_views.size() < _cameras.size()) _views.resize(_cameras.size());
  _viewCount = _cameras.size();
  for (size_t i = 0; i < _cameras.size(); ++i) BuildView(*_cameras[i], width, height, _views[i]);
}

void RenderQueue::BuildView(Camera& cam, int width, int height, CameraView& v) {
  v.camera = &cam;
  v.x = static_cast<int>(cam.rect.x * width);
  v.y = static_cast<int>(cam.rect.y * height);
  v.width = std::max(1, static_cast<int>(cam.rect.width * width));
  v.height = std::max(1, static_cast<int>(cam.rect.height * height));
  v.viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  v.position = cam.transform()->position();
  v.forward = cam.transform()->forward();
  v.clearFlags = cam.clearFlags;
  v.background = cam.backgroundColor;
  v.opaque.clear();
  v.transparent.clear();
  v.texts.clear();
  v.shadow.enabled = false;
  v.shadow.casters.clear();
  v.shadow.batches.clear();
  v.renderersDrawn = v.renderersCulled = 0;
  _maybeCasters.clear();
  _casterBounds.clear();

  const Frustum frustum = Frustum::FromMatrix(v.viewProj);
  // Pixels a metre spans: anywhere in an orthographic view, at one metre's depth in a
  // perspective one. Round meshes small on screen are drawn with fewer facets.
  const float pixelsPerMetre =
      cam.orthographic ? static_cast<float>(v.height) / (2.0f * std::max(1e-4f, cam.orthographicSize))
                       : static_cast<float>(v.height) / (2.0f * std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f));
  const float nearClip = std::max(1e-3f, cam.nearClipPlane);
  float groundY = INFINITY;
  uint32_t order = 0;
  for (Renderer* r : Renderer::enabledRenderers()) {
    ++order;
    GameObject* go = r->gameObject();
    if (!(cam.cullingMask & (1 << (go->layer() & 31)))) continue;
    switch (r->renderKind()) {
      case Renderer::Kind::Mesh: {
        auto* mr = static_cast<MeshRenderer*>(r);
        Mesh* mesh = mr->sharedMesh();
        if (!mesh) continue;
        const glm::mat4& world = mr->transform()->localToWorldMatrix();
        // A renderer scaled to nothing (a prop a pose has not shown yet) draws and shadows nothing.
        const float det = glm::determinant(glm::mat3(world));
        if (det == 0.0f) {
          r->SetVisibleFromRenderer(false);
          ++v.renderersCulled;
          continue;
        }
        const Bounds b = mr->bounds();
        groundY = std::min(groundY, b.center.y - b.extents.y);
        const bool visible = frustum.IntersectsBounds(b);
        r->SetVisibleFromRenderer(visible);
        const Material* mat = mr->sharedMaterial() ? mr->sharedMaterial().get() : &DefaultMaterial();
        const bool casts = mr->castShadows && !mat->transparent;
        if (!visible && !casts) {
          ++v.renderersCulled;
          continue;
        }
        DrawItem item{mesh, mat, world, Color::white(), Vector3::Dot(Vector3(b.center) - v.position, v.forward),
                      mr->sortingOrder, mat->renderQueue, order, mr->receiveShadows, det < 0.0f};
        if (casts) {
          _maybeCasters.push_back(item);  // its level of detail follows the shadow map's texels
          _casterBounds.push_back(b);
        }
        if (!visible) {
          ++v.renderersCulled;
          continue;
        }
        ++v.renderersDrawn;
        if (!mesh->lods.empty()) {
          const float across = 2.0f * b.extents.magnitude() * pixelsPerMetre;
          item.mesh = mesh->ForPixels(cam.orthographic ? across : across / std::max(item.sortKey, nearClip));
        }
        (mat->transparent ? v.transparent : v.opaque).push_back(item);
        break;
      }
      case Renderer::Kind::Text: {
        auto* tm = static_cast<TextMesh*>(r);
        if (!tm->text.empty() && frustum.IntersectsBounds(tm->bounds())) v.texts.push_back(tm);
        break;
      }
      case Renderer::Kind::Particles: {
        auto* ps = static_cast<ParticleSystem*>(r);
        if (ps->particles().empty() || !frustum.IntersectsBounds(ps->bounds())) continue;
        ++v.renderersDrawn;
        const Material* mat = ps->sharedMaterial() ? ps->sharedMaterial().get() : &DefaultParticleMaterial();
        const Mesh* cube = Mesh::GetBuiltin(PrimitiveType::Cube).get();
        for (const auto& p : ps->particles()) {
          glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.position));
          m = glm::rotate(m, p.age * 3.0f, glm::vec3(0.3f, 1.0f, 0.2f));
          m = glm::scale(m, glm::vec3(p.size));
          v.transparent.push_back(DrawItem{cube, mat, m, p.color, Vector3::Dot(p.position - v.position, v.forward),
                                           ps->sortingOrder, 3000, order, false, false});
        }
        break;
      }
    }
  }

  SortOpaque(v);
  SortTransparent(v);
  // World texts by sorting order; an insertion sort keeps equal ones in their order without a buffer.
  for (size_t i = 1; i < v.texts.size(); ++i)
    for (size_t j = i; j > 0 && v.texts[j]->sortingOrder < v.texts[j - 1]->sortingOrder; --j)
      std::swap(v.texts[j], v.texts[j - 1]);

  const Light* sun = Light::mainDirectional();
  v.hasSun = sun != nullptr;
  if (sun) {
    v.toLight = -sun->transform()->forward();
    v.lightColor = Color(sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1.0f);
    v.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    if (shadows && sun->shadows != LightShadows::None && !_maybeCasters.empty() && std::isfinite(groundY))
      FitShadow(v, *sun, groundY);
  } else {
    v.toLight = Vector3(0, 1, 0);
    v.lightColor = Color::black();
    v.shadowStrength = 0.0f;
  }
  PickLights(v);
}

void RenderQueue::SortOpaque(CameraView& v) {
  // Grouped by material and mesh so that equal ones go out as one instanced draw (on a software
  // rasteriser the number of draws, not the overdraw, bounds the frame) ...
  std::sort(v.opaque.begin(), v.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return a.order < b.order;
  });
  // ... then whole batches go nearest first, so early depth rejection spares the far ones.
  _runs.clear();
  for (uint32_t i = 0; i < v.opaque.size();) {
    uint32_t j = i;
    float nearest = v.opaque[i].sortKey;
    while (j < v.opaque.size() && v.opaque[j].queue == v.opaque[i].queue && SameDraw(v.opaque[j], v.opaque[i]))
      nearest = std::min(nearest, v.opaque[j++].sortKey);
    _runs.push_back({i, j - i, v.opaque[i].queue, nearest});
    i = j;
  }
  std::sort(_runs.begin(), _runs.end(), [](const Run& a, const Run& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.nearest != b.nearest) return a.nearest < b.nearest;
    return a.begin < b.begin;
  });
  _scratch.clear();
  v.opaqueBatches.clear();
  for (const Run& r : _runs) {
    v.opaqueBatches.push_back({static_cast<uint32_t>(_scratch.size()), r.count});
    _scratch.insert(_scratch.end(), v.opaque.begin() + r.begin, v.opaque.begin() + r.begin + r.count);
  }
  v.opaque.assign(_scratch.begin(), _scratch.end());  // a copy, not a swap: each list keeps its own storage
}

void RenderQueue::SortTransparent(CameraView& v) {
  std::sort(v.transparent.begin(), v.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.sortKey != b.sortKey) return a.sortKey > b.sortKey;
    return a.order < b.order;
  });
  // Only neighbours share a draw, so the back-to-front order holds.
  Batch(v.transparent, v.transparentBatches, SameDraw);
}

void RenderQueue::SortCasters(ShadowView& s) {
  // The depth pass has one program: only the mesh, the handedness and the culling matter.
  auto key = [](const DrawItem& a) { return a.material->doubleSided; };
  std::sort(s.casters.begin(), s.casters.end(), [&](const DrawItem& a, const DrawItem& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    if (key(a) != key(b)) return key(a) < key(b);
    return a.order < b.order;
  });
  Batch(s.casters, s.batches,
        [&](const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh && a.mirrored == b.mirrored && key(a) == key(b); });
}

void RenderQueue::FitShadow(CameraView& v, const Light& sun, float groundY) {
  ShadowView& s = v.shadow;
  // 1. The part of the view that receives: the view's volume from the near plane to where each
  //    corner ray meets the lowest ground (or the far plane, or maxShadowDistance).
  const glm::mat4 inv = glm::inverse(v.viewProj);
  auto unproject = [&](float x, float y, float z) {
    glm::vec4 p = inv * glm::vec4(x, y, z, 1.0f);
    return glm::vec3(p) / p.w;
  };
  glm::vec3 corners[8];
  const glm::vec3 eye = v.position;
  float reach = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 1.0f : -1.0f;
    glm::vec3 n = unproject(x, y, -1.0f), f = unproject(x, y, 1.0f);
    glm::vec3 e = f - n;
    float t = 1.0f;
    if (e.y < 0.0f && n.y > groundY) t = std::min(t, (n.y - groundY) / -e.y);
    const float len = glm::length(e);
    if (len > 0.0f) t = std::min(t, maxShadowDistance / len);
    corners[i] = n;
    corners[4 + i] = n + e * t;
    reach = std::max(reach, glm::length(corners[4 + i] - eye));
  }
  s.distance = reach;

  // 2. Light space: a fixed basis along the light, so that only the window moves with the view.
  const glm::vec3 dir = glm::normalize(glm::vec3(sun.transform()->forward()));
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAt(-dir, glm::vec3(0.0f), up);
  glm::vec3 mn(INFINITY), mx(-INFINITY);
  for (const glm::vec3& c : corners) {
    glm::vec3 p = glm::vec3(lightView * glm::vec4(c, 1.0f));
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  // A square window in whole metres and texel steps: panning the camera shifts the map by whole
  // texels, so shadow edges hold still.
  const float size = std::max(1.0f, std::ceil(std::max(mx.x - mn.x, mx.y - mn.y)));
  const int resolution = std::clamp(static_cast<int>(static_cast<float>(std::max(v.width, v.height)) * shadowTexelsPerPixel),
                                    std::min(256, shadowMapSize), std::max(1, shadowMapSize));
  const float texel = size / static_cast<float>(resolution);
  const float x0 = std::floor((mn.x + mx.x - size) * 0.5f / texel) * texel;
  const float y0 = std::floor((mn.y + mx.y - size) * 0.5f / texel) * texel;
  const float x1 = x0 + size, y1 = y0 + size;

  // 3. Casters whose light-space box overlaps the window and lies before its far side. Depth is
  //    -z in light view; the map reaches from the nearest caster to the farthest receiver.
  const float farDepth = -mn.z;
  float nearDepth = -mx.z;
  for (size_t i = 0; i < _maybeCasters.size(); ++i) {
    glm::vec3 cmn, cmx;
    LightBox(lightView, _casterBounds[i], cmn, cmx);
    if (cmx.x < x0 || cmn.x > x1 || cmx.y < y0 || cmn.y > y1) continue;
    if (-cmx.z > farDepth) continue;  // wholly beyond what receives
    nearDepth = std::min(nearDepth, -cmx.z);
    s.casters.push_back(_maybeCasters[i]);
    if (!s.casters.back().mesh->lods.empty())
      s.casters.back().mesh = s.casters.back().mesh->ForPixels(2.0f * _casterBounds[i].extents.magnitude() / texel);
  }
  if (s.casters.empty()) return;
  nearDepth -= 1.0f;
  const float farPlane = farDepth + 1.0f;
  s.depthRange = farPlane - nearDepth;
  s.texelSize = texel;
  s.resolution = resolution;
  s.lightViewProj = glm::ortho(x0, x1, y0, y1, nearDepth, farPlane) * lightView;
  s.enabled = true;
  SortCasters(s);
}

void RenderQueue::PickLights(CameraView& v) {
  v.lights.clear();
  _lightScratch.clear();
  const Frustum frustum = Frustum::FromMatrix(v.viewProj);
  for (const Light* l : Light::enabledLights()) {
    if (l->type == LightType::Directional || l->intensity <= 0.0f || l->range <= 0.0f) continue;
    if (!(v.camera->cullingMask & (1 << (l->gameObject()->layer() & 31)))) continue;
    const Vector3 p = l->transform()->position();
    if (!frustum.ContainsSphere(p, l->range)) continue;
    _lightScratch.push_back({Vector3::Distance(p, v.position), l});
  }
  std::sort(_lightScratch.begin(), _lightScratch.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  for (const auto& [distance, l] : _lightScratch) {
    if (v.lights.size() >= static_cast<size_t>(kMaxLocalLights)) break;
    LocalLight out;
    out.type = l->type;
    out.position = l->transform()->position();
    out.direction = l->transform()->forward();
    out.color = Color(l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1.0f);
    out.range = l->range;
    if (l->type == LightType::Spot) {
      const float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
      out.cosOuter = std::cos(half);
      out.cosInner = std::cos(half * 0.8f);
    }
    v.lights.push_back(out);
  }
}

}  // namespace engine
