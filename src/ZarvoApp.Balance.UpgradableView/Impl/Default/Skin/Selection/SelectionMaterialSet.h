// SelectionMaterialSet and UpgradableSelectionProfile: the materials a selected upgradable
// object shows: SelectedMaterial on the skins already shown, PreviewMaterial on the skins its
// next level adds (not shown yet). A configuration asset, resources/Materials/Selection/.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/data/Asset.h"
#include "engine/render/Material.h"

#include <memory>
#include <string_view>

namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin::Selection {

struct SelectionMaterialSet {
  ENGINE_CLASS_NAME("ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.Selection.SelectionMaterialSet")
  std::shared_ptr<engine::Material> PreviewMaterial;
  std::shared_ptr<engine::Material> SelectedMaterial;
};

class UpgradableSelectionProfile : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.Selection.UpgradableSelectionProfile")
  SelectionMaterialSet MaterialSet;
};

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin::Selection
