// ASkinSelector: how a skin shows a selection material on its renderers. The skin initialises
// it with its renderer references the first time it needs it. SkinSelector is the default.
// Main thread only.
#pragma once

#include "ZarvoApp.Balance.UpgradableView/Impl/Default/RendererReference.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin::Selection {

class ASkinSelector : public engine::Component {
 public:
  /// The skin's renderer references (owned by the skin, which outlives the call).
  virtual void Initialize(std::vector<RendererReference>* renderers) { _renderers = renderers; }
  virtual void Select(const std::shared_ptr<engine::Material>& material) = 0;
  virtual void Deselect() = 0;
  bool isSelected() const { return _isSelected; }

 protected:
  std::vector<RendererReference>* _renderers = nullptr;
  bool _isSelected = false;
};

/// Every renderer takes the selection material; Deselect gives the defaults back.
class SkinSelector : public ASkinSelector {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.Selection.SkinSelector")
  void Select(const std::shared_ptr<engine::Material>& material) override {
    if (_renderers)
      for (auto& r : *_renderers) r.SetMaterial(material);
    _isSelected = true;
  }
  void Deselect() override {
    if (_renderers)
      for (auto& r : *_renderers) r.ResetMaterial();
    _isSelected = false;
  }
};

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin::Selection
