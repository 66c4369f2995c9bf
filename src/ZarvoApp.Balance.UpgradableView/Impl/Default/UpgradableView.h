// UpgradableView: the look of an upgradable object as a list of skins with level ranges.
// UpdateSkin(level) hides the skins whose range the level leaves, then shows the ones it enters,
// and pulses the ones that stay; with `immediately` all of it happens at once (the first call,
// when the game state is ready, initialises every skin this way). OnSkinUpdated is raised with the
// level once the appearing skins have finished. A newer UpdateSkin overwrites the work of one
// still animating. While selected, the skins of the present level show SelectedMaterial and those
// the next level adds show PreviewMaterial. Levels above MaxLevel count as MaxLevel.
// A scene component; main thread only.
#pragma once

#include "ZarvoApp.Balance.UpgradableView/Api/IUpgradableView.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/AUpgradableSkin.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/Selection/SelectionMaterialSet.h"
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ZarvoApp::Balance::UpgradableView::Impl::Default {

class UpgradableView : public engine::Component, public Api::IUpgradableView {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.UpgradableView.Impl.Default.UpgradableView")

  int32_t MaxLevel = 50;                                                 ///< editable
  std::vector<Skin::SkinReference> Skins;                                ///< editable
  std::shared_ptr<Skin::Selection::UpgradableSelectionProfile> SelectionProfile;  ///< editable, required

  ::ZarvoApp::Utils::ObserverList<int32_t>& OnSkinUpdated() { return _onSkinUpdated; }

  void UpdateSkin(int32_t level, bool immediately) override;
  void Select() override;
  void Deselect() override;

  /// Authoring: adds a reference (levels 0 to 1) for every skin among the children none holds.
  void FetchSkins();

  int32_t currentLevel() const { return _currentLevel; }
  bool isSelected() const { return _isSelected; }

 private:
  void OnDeactivationFinished();
  void OnActivationFinished();
  void UpdateSelection();
  bool IsMissing(const Skin::SkinReference* ref, size_t index, const char* operation) const;

  int32_t _currentLevel = 0;
  bool _updateImmediately = false;
  std::vector<Skin::SkinReference*> _skinsToDeactivate, _skinsToActivate, _skinsToUpgrade;
  int32_t _deactivatedSkinsCounter = 0;
  int32_t _activatedSkinsCounter = 0;
  std::vector<Skin::SkinReference*> _selectedSkins;
  bool _isSelected = false;
  /// Changes started; a callback of an older change that is overwritten does nothing.
  uint32_t _generation = 0;
  ::ZarvoApp::Utils::ObserverList<int32_t> _onSkinUpdated;
};

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default
