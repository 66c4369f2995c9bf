// RendererReference: one renderer of a skin with the materials it shows by default. Selection
// swaps every slot for a copy of a selection material that keeps the slot's own main texture;
// the copies are made once per selection material and kept. Scene data names only the renderer:
// DefaultMaterials are taken from it (Refresh) the first time they are needed.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <map>
#include <memory>
#include <vector>

namespace ZarvoApp::Balance::UpgradableView::Impl::Default {

struct RendererReference {
  ENGINE_CLASS_NAME("ZarvoApp.Balance.UpgradableView.Impl.Default.RendererReference")

  engine::Ref<engine::Renderer> Renderer;
  std::vector<std::shared_ptr<engine::Material>> DefaultMaterials;

  /// Gives the renderer one copy of `material` per default slot. Each copy keeps its slot's look
  /// (its main texture and its own colour, tinted by the selection colour: a white selection colour
  /// leaves the colour as it is) and takes the selection's alpha, transparency and glow (never
  /// less glow than the slot had), so a selected object stays recognisable instead of turning into
  /// a flat fill of one colour.
  void SetMaterial(const std::shared_ptr<engine::Material>& material);
  /// Gives the renderer its default materials back.
  void ResetMaterial();
  /// DefaultMaterials = the renderer's shared materials (error line without a renderer).
  void Refresh();
  void SetEnabled(bool value);
  bool Enabled() const;

 private:
  void EnsureDefaults();
  std::map<const engine::Material*, std::vector<std::shared_ptr<engine::Material>>> _cache;
  bool _refreshed = false;
};

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default
