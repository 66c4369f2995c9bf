// RenderQueue: what a frame draws, per camera, as plain data; the GL layer only submits it.
// Building it needs no GPU, so what is culled, what casts a shadow and how draws batch are
// tested headless.
//
// Per enabled camera, in depth order, a CameraView holds:
//   - opaque items (the renderers in the view), grouped into batches of equal queue, material,
//     mesh and handedness (each one instanced draw), the batches nearest first so early depth
//     rejection spares the far ones' fragments;
//   - transparent items and particles, back to front within queue and sorting order; a batch only
//     takes neighbours, so that order holds;
//   - the shadow of the main directional light: the part of the view the shadows must cover (the
//     view cut where it reaches the lowest ground of the scene, at most maxShadowDistance), the
//     light's projection fitted around it in texel steps (so edges do not crawl as the camera
//     pans), and the casters whose light-space box overlaps it (also those outside the view),
//     batched by mesh and handedness;
//   - up to kMaxLocalLights point and spot lights whose reach touches the view, nearest first;
//   - the world texts in view, by sorting order.
//
// Build reuses every list of the previous frame: once the scene is steady a frame allocates
// nothing. Main thread only; the pointers in a view are valid until the scene changes.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Material;
class Mesh;
class TextMesh;

/// One thing to draw: a mesh with a material at a place.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  Color tint = Color::white();
  float sortKey = 0.0f;  ///< distance along the camera's forward
  int32_t sortingOrder = 0;
  int32_t queue = 2000;
  uint32_t order = 0;    ///< place in the renderer list: ties keep it
  bool receiveShadows = true;
  bool mirrored = false;  ///< negative scale: the winding flips
};

/// A run of items that one instanced draw takes: items[begin, begin + count).
struct DrawBatch {
  uint32_t begin = 0;
  uint32_t count = 0;
};

struct ShadowView {
  bool enabled = false;
  glm::mat4 lightViewProj{1.0f};
  float distance = 0.0f;  ///< [Units: m] how far from the camera shadows reach
  float depthRange = 1.0f;  ///< [Units: m] light-space depth the map spans
  float texelSize = 0.0f;   ///< [Units: m] one map texel on the ground
  int resolution = 0;       ///< texels per side the view uses, from the map's corner (at most shadowMapSize)
  std::vector<DrawItem> casters;
  std::vector<DrawBatch> batches;
};

/// A point or spot light as the shader takes it.
struct LocalLight {
  LightType type = LightType::Point;
  Vector3 position;
  Vector3 direction;       ///< spot: where it shines
  Color color;             ///< colour × intensity
  float range = 10.0f;     ///< [Units: m]
  float cosOuter = -1.0f;  ///< spot: cosine of half the cone
  float cosInner = -1.0f;  ///< spot: cosine where the fade to the edge starts
};

struct CameraView {
  const Camera* camera = nullptr;
  int x = 0, y = 0, width = 1, height = 1;  ///< viewport in pixels
  glm::mat4 viewProj{1.0f};
  Vector3 position, forward;
  Camera::ClearFlags clearFlags = Camera::ClearFlags::SolidColor;
  Color background;

  bool hasSun = false;
  Vector3 toLight{0, 1, 0};
  Color lightColor = Color::black();  ///< colour × intensity
  float shadowStrength = 0.0f;

  std::vector<DrawItem> opaque, transparent;
  std::vector<DrawBatch> opaqueBatches, transparentBatches;
  ShadowView shadow;
  std::vector<LocalLight> lights;
  std::vector<TextMesh*> texts;
  int renderersDrawn = 0;
  int renderersCulled = 0;
};

class RenderQueue {
 public:
  static constexpr int kMaxLocalLights = 4;

  bool shadows = true;
  int shadowMapSize = 2048;          ///< texels per side of the whole map
  /// Map texels per screen pixel across the view's longer side: the part of the map a view
  /// uses follows its size, so a small window does not pay for a large map.
  float shadowTexelsPerPixel = 1.0f;
  float maxShadowDistance = 150.0f;  ///< [Units: m] shadows never reach further from the camera

  /// Builds the views of every enabled camera for a screen of width × height pixels.
  void Build(int width, int height);
  /// The views of the last Build, one per camera.
  std::span<const CameraView> views() const { return {_views.data(), _viewCount}; }

 private:
  void BuildView(Camera& cam, int width, int height, CameraView& out);
  void FitShadow(CameraView& view, const Light& sun, float groundY);
  void PickLights(CameraView& view);
  void SortOpaque(CameraView& view);
  void SortTransparent(CameraView& view);
  void SortCasters(ShadowView& shadow);

  std::vector<Camera*> _cameras;
  std::vector<CameraView> _views;  ///< kept beyond the camera count, so their lists keep their storage
  size_t _viewCount = 0;
  struct Run {
    uint32_t begin, count;
    int32_t queue;
    float nearest;
  };
  std::vector<DrawItem> _scratch;
  std::vector<Run> _runs;
  std::vector<DrawItem> _maybeCasters;  ///< every shadow caster of the scene, before the fit
  std::vector<Bounds> _casterBounds;    ///< their world bounds
  std::vector<std::pair<float, const Light*>> _lightScratch;
};

}  // namespace engine
