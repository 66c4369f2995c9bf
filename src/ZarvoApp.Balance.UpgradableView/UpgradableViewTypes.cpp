#include "ZarvoApp.Balance.UpgradableView/UpgradableViewTypes.h"

#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/Animation/SkinAnimation.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/Selection/ASkinSelector.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/UpgradableView.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace ZarvoApp::Balance::UpgradableView {

void RegisterUpgradableViewTypes() {
  using engine::TypeRegistry;
  namespace D = Impl::Default;
  namespace S = Impl::Default::Skin;
  const std::string ns = "ZarvoApp.Balance.UpgradableView.Impl.Default.";
  TypeRegistry::Struct<D::RendererReference>(ns + "RendererReference")
      .Field("Renderer", &D::RendererReference::Renderer)
      .Field("DefaultMaterials", &D::RendererReference::DefaultMaterials);
  TypeRegistry::Struct<S::SkinReference>(ns + "Skin.SkinReference")
      .Field("MinLevel", &S::SkinReference::MinLevel)
      .Field("MaxLevel", &S::SkinReference::MaxLevel)
      .Field("Skin", &S::SkinReference::Skin);
  TypeRegistry::Struct<S::Selection::SelectionMaterialSet>(ns + "Skin.Selection.SelectionMaterialSet")
      .Field("PreviewMaterial", &S::Selection::SelectionMaterialSet::PreviewMaterial)
      .Field("SelectedMaterial", &S::Selection::SelectionMaterialSet::SelectedMaterial);
  TypeRegistry::AssetType<S::Selection::UpgradableSelectionProfile>(std::string(S::Selection::UpgradableSelectionProfile::kFullName))
      .Field("MaterialSet", &S::Selection::UpgradableSelectionProfile::MaterialSet);
  TypeRegistry::Component<S::UpgradableSkin>(std::string(S::UpgradableSkin::kFullName))
      .Field("Renderers", &S::UpgradableSkin::Renderers)
      .Field("Components", &S::UpgradableSkin::Components)
      .Field("Objects", &S::UpgradableSkin::Objects);
  TypeRegistry::Component<S::Animation::SkinAnimation>(std::string(S::Animation::SkinAnimation::kFullName))
      .Field("_active", &S::Animation::SkinAnimation::_active);
  TypeRegistry::Component<S::Selection::SkinSelector>(std::string(S::Selection::SkinSelector::kFullName));
  TypeRegistry::Component<D::UpgradableView>(std::string(D::UpgradableView::kFullName))
      .Field("MaxLevel", &D::UpgradableView::MaxLevel)
      .Field("Skins", &D::UpgradableView::Skins)
      .Field("SelectionProfile", &D::UpgradableView::SelectionProfile);
}

}  // namespace ZarvoApp::Balance::UpgradableView
