// SelectionMaterialSet and UpgradableSelectionProfile: the materials a selected upgradable
// object shows: SelectedMaterial on the skins already shown, PreviewMaterial on the skins its
// next level adds (not shown yet). A configuration asset, resources/Materials/Selection/.
#pragma once

#include "engine/data/Asset.h"
#include "engine/render/Material.h"

#include <memory>
#include <string_view>

namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin::Selection {

struct SelectionMaterialSet {
  std::shared_ptr<engine::Material> PreviewMaterial;
  std::shared_ptr<engine::Material> SelectedMaterial;
};

class UpgradableSelectionProfile : public engine::Asset {
 public:
  static constexpr std::string_view kFullName =
      "ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.Selection.UpgradableSelectionProfile";
  SelectionMaterialSet MaterialSet;
  std::string_view TypeName() const override { return kFullName; }
};

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin::Selection
