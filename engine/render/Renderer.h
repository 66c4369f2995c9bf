// Renderer: base of the components the GL renderer draws (MeshRenderer, ParticleSystem's
// renderer). Keeps the list of enabled renderers so a frame never searches the scene tree.
// Materials: `sharedMaterials` are the assets as loaded (shared with every other renderer
// naming them); `material()` / `materials()` replace them, on first call, by this renderer's own
// copies, which it then keeps. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

class Renderer : public Component {
 public:
  /// What kind of renderer it is, so the render queue needs no type test per renderer.
  enum class Kind : uint8_t { Mesh, Text, Particles };

  std::vector<std::shared_ptr<Material>> sharedMaterials;
  int32_t sortingOrder = 0;       ///< among transparent renderers: higher draws later
  bool castShadows = true;
  bool receiveShadows = true;

  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void set_sharedMaterial(std::shared_ptr<Material> m);
  /// This renderer's own copy of its first material (made on the first call from the shared one,
  /// or a new white material when it has none). Changing it changes only this renderer.
  std::shared_ptr<Material> material();
  void set_material(std::shared_ptr<Material> m) { set_sharedMaterial(std::move(m)); _ownCopies = true; }
  /// Own copies of every material, made on the first call.
  const std::vector<std::shared_ptr<Material>>& materials();

  Kind renderKind() const { return _kind; }
  /// World-space bounds of what it draws.
  virtual Bounds bounds() const = 0;
  bool isVisible() const { return _visible; }

  void OnEnable() override;
  void OnDisable() override;

  /// Enabled renderers on active objects, in the order they were enabled.
  static const std::vector<Renderer*>& enabledRenderers();
  /// For the renderer: whether any camera drew it last frame.
  void SetVisibleFromRenderer(bool v) { _visible = v; }

 protected:
  explicit Renderer(Kind kind) : _kind(kind) {}

 private:
  Kind _kind;
  bool _ownCopies = false;
  bool _visible = false;
};

}  // namespace engine
