// Small material helpers of upgradable objects.
//   MaterialChanger: sets one material on, or enables, every renderer of its list.
//   VisualController: on an object with a mesh filter and a mesh renderer (cached when created):
//     sets the mesh, replaces every material slot with one material (the slot count stays), or
//     enables the renderer.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Tramwick::Upgrades {

class MaterialChanger : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Tramwick.Upgrades.MaterialChanger")
  std::vector<engine::Ref<engine::Renderer>> _renderers;  ///< editable

  void SetMaterial(const std::shared_ptr<engine::Material>& material) {
    for (auto& r : _renderers)
      if (r) r->set_sharedMaterial(material);
  }
  void EnableRenderer(bool value) {
    for (auto& r : _renderers)
      if (r) r->set_enabled(value);
  }
};

class VisualController : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Tramwick.Upgrades.VisualController")

  void Awake() override {
    _meshFilter = GetComponent<engine::MeshFilter>();
    _renderer = GetComponent<engine::MeshRenderer>();
  }
  void SetMesh(std::shared_ptr<engine::Mesh> mesh) {
    if (_meshFilter) _meshFilter->set_mesh(std::move(mesh));
  }
  void SetMaterial(const std::shared_ptr<engine::Material>& material) {
    if (!_renderer) return;
    const size_t slots = std::max<size_t>(1, _renderer->sharedMaterials.size());
    _renderer->sharedMaterials.assign(slots, material);
  }
  void EnableRenderer(bool value) {
    if (_renderer) _renderer->set_enabled(value);
  }

 private:
  engine::Ref<engine::MeshFilter> _meshFilter;
  engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace Tramwick::Upgrades
