/*
 * Ties text keys to member pointers in the engine's type registry, so that the skin records, the
 * selection profile and the scene components can be reached by name. The key is a separate string:
 * renaming a C++ member leaves it as it was, while editing the string changes the name that data
 * must use.
 */
#include "ZarvoApp.Balance.UpgradableView/UpgradableViewTypes.h"

#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/Animation/SkinAnimation.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/Selection/ASkinSelector.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/UpgradableView.h"
#include "engine/data/TypeFields.h"

namespace ZarvoApp::Balance::UpgradableView {

void RegisterUpgradableViewTypes() {
  using engine::TypeRegistry;
  namespace D = Impl::Default;
  namespace S = Impl::Default::Skin;
  TypeRegistry::Struct<D::RendererReference>()
      .Field("Renderer", &D::RendererReference::Renderer)
      .Field("DefaultMaterials", &D::RendererReference::DefaultMaterials);
  TypeRegistry::Struct<S::SkinReference>()
      .Field("MinLevel", &S::SkinReference::MinLevel)
      .Field("MaxLevel", &S::SkinReference::MaxLevel)
      .Field("Skin", &S::SkinReference::Skin);
  TypeRegistry::Struct<S::Selection::SelectionMaterialSet>()
      .Field("PreviewMaterial", &S::Selection::SelectionMaterialSet::PreviewMaterial)
      .Field("SelectedMaterial", &S::Selection::SelectionMaterialSet::SelectedMaterial);
  TypeRegistry::AssetType<S::Selection::UpgradableSelectionProfile>()
      .Field("MaterialSet", &S::Selection::UpgradableSelectionProfile::MaterialSet);
  TypeRegistry::Component<S::UpgradableSkin>()
      .Field("Renderers", &S::UpgradableSkin::Renderers)
      .Field("Components", &S::UpgradableSkin::Components)
      .Field("Objects", &S::UpgradableSkin::Objects);
  // The key keeps the member's leading underscore, unlike the other keys here.
  TypeRegistry::Component<S::Animation::SkinAnimation>()
      .Field("_active", &S::Animation::SkinAnimation::_active);
  // No fields: the registry knows the type but exposes none of its members.
  TypeRegistry::Component<S::Selection::SkinSelector>();
  // Only the three members marked editable get keys. Runtime state such as _currentLevel and
  // _isSelected stays out and begins at its in-class defaults, level 0 and not selected.
  TypeRegistry::Component<D::UpgradableView>()
      .Field("MaxLevel", &D::UpgradableView::MaxLevel)
      .Field("Skins", &D::UpgradableView::Skins)
      .Field("SelectionProfile", &D::UpgradableView::SelectionProfile);
}

}  // namespace ZarvoApp::Balance::UpgradableView
