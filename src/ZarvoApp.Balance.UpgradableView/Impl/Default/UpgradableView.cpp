/*
 * Takes a set of skins through a level change in two phases: skins outside the new range leave,
 * and when the last has gone the new ones enter. Skins that stay in range pulse meanwhile. A
 * counter per phase tells when it is over, and a generation number silences callbacks from an
 * overtaken change. Selection is applied again once the entering skins have started, and the end
 * of the second phase announces the level.
 */
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/UpgradableView.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace ZarvoApp::Balance::UpgradableView::Impl::Default {

bool UpgradableView::IsMissing(const Skin::SkinReference* ref, size_t index, const char* operation) const {
  // A reference whose skin was never set (or was destroyed) is reported and takes no part.
  if (ref && ref->Skin) return false;
  engine::Debug::LogError(engine::Str::Format("{0}.{1}: upgradable skin reference at index {2} is null! (\"{3}\")", kShortName,
                                              operation, index, gameObject()->name()));
  return true;
}

void UpgradableView::UpdateSkin(int32_t level, bool immediately) {
  if (Skins.empty()) {
    engine::Debug::LogWarning(std::string(kShortName) + ".UpdateSkin: upgradable view \"" + gameObject()->name() +
                              "\" has no skins set.");
    return;
  }
  // With MaxLevel 3, level 5 becomes 3 and -1 becomes 0. The inner max keeps the upper bound from
  // dropping below the lower one, which std::clamp requires.
  _currentLevel = std::clamp(level, 0, std::max(0, MaxLevel));
  _updateImmediately = immediately;
  _skinsToDeactivate.clear();
  _skinsToActivate.clear();
  _skinsToUpgrade.clear();
  // Must rise before the animations are completed below: completing them runs their callbacks,
  // which now carry an old number and so cannot touch the counters or start the old change's
  // second phase.
  ++_generation;
  // A change that starts while the previous one still animates first lets it end: a skin half way
  // out would otherwise count as shown, then vanish when its shrink completes.
  for (auto& ref : Skins)
    if (ref.Skin) ref.Skin->CompleteAnimation();

  for (size_t i = 0; i < Skins.size(); ++i) {
    Skin::SkinReference& ref = Skins[i];
    if (IsMissing(&ref, i, "UpdateSkin")) continue;
    const bool inRange = ref.InRange(_currentLevel);
    const bool shown = ref.IsActive(), initialised = ref.IsInitialized();
    // For skins with ranges 0-1 and 2-3, going from level 1 to 2 retires the first and brings in
    // the second; going on to 3 just pulses the second. A skin not yet initialised is put in one
    // of the two Activate lists either way, so the first update settles its state.
    if (inRange && !(shown && initialised)) _skinsToActivate.push_back(&ref);
    else if (inRange) _skinsToUpgrade.push_back(&ref);
    else if (shown || !initialised) _skinsToDeactivate.push_back(&ref);
  }

  // Both counts are set before any Activate, because an immediate change calls back from inside
  // that call.
  _activatedSkinsCounter = static_cast<int32_t>(_skinsToActivate.size());
  _deactivatedSkinsCounter = static_cast<int32_t>(_skinsToDeactivate.size());

  const uint32_t generation = _generation;
  if (_skinsToDeactivate.empty()) {
    // As if the last deactivation had just finished.
    _deactivatedSkinsCounter = 1;
    OnDeactivationFinished();
  } else {
    // Iterates over a copy, since a callback may lead to another UpdateSkin, which clears the
    // member list.
    auto work = _skinsToDeactivate;
    for (Skin::SkinReference* ref : work)
      ref->Skin->Activate(false, [this, generation] {
        if (generation == _generation) OnDeactivationFinished();
      }, immediately);
  }
  // Pulses carry no callback and are not counted, so neither phase waits for them.
  for (Skin::SkinReference* ref : _skinsToUpgrade) ref->Skin->Upgrade(nullptr, immediately);
}

void UpgradableView::OnDeactivationFinished() {
  // With three skins leaving, the first two calls stop here and the third starts the entering
  // phase.
  if (--_deactivatedSkinsCounter > 0) return;
  const uint32_t generation = _generation;
  if (_skinsToActivate.empty()) {
    _activatedSkinsCounter = 1;
    OnActivationFinished();
  } else {
    auto work = _skinsToActivate;
    for (Skin::SkinReference* ref : work)
      ref->Skin->Activate(true, [this, generation] {
        if (generation == _generation) OnActivationFinished();
      }, _updateImmediately);
  }
  // Entering skins already count as active here, even while they grow, so they take the selected
  // material and not the preview one.
  if (_isSelected) UpdateSelection();
}

void UpgradableView::OnActivationFinished() {
  // Also reached when no skin had to enter, so the level is announced then too. In an immediate
  // change this happens before UpdateSkin returns.
  if (--_activatedSkinsCounter > 0) return;
  if (!_updateImmediately) {
    // An animated change is one the player made: say which looks now show.
    std::string shown;
    for (const auto& ref : Skins)
      if (ref.IsActive()) shown += (shown.empty() ? "" : ", ") + ref.Skin->gameObject()->name();
    engine::Debug::Log(engine::Str::Format("{0}.UpdateSkin: \"{1}\" shows level {2} ({3}).", kShortName, gameObject()->name(),
                                           _currentLevel, shown));
  }
  _onSkinUpdated.Notify(_currentLevel);
}

void UpgradableView::Select() {
  if (_isSelected) return;
  _isSelected = true;
  UpdateSelection();
}

void UpgradableView::UpdateSelection() {
  _selectedSkins.clear();
  const auto* profile = SelectionProfile.get();
  for (size_t i = 0; i < Skins.size(); ++i) {
    Skin::SkinReference& ref = Skins[i];
    if (IsMissing(&ref, i, "UpdateSelection")) continue;
    // At level 2 this picks skins whose range holds 2 or 3: those already active show the selected
    // material, the others appear as a preview of level 3.
    if (ref.InRange(_currentLevel) || ref.InRange(_currentLevel + 1)) {
      std::shared_ptr<engine::Material> material;
      if (profile) material = ref.IsActive() ? profile->MaterialSet.SelectedMaterial : profile->MaterialSet.PreviewMaterial;
      // Without a profile the material is null; SkinSelector then leaves the materials as they
      // are, but an inactive skin with a selector is still made visible.
      ref.Skin->Select(material);
      _selectedSkins.push_back(&ref);
    } else {
      // Clears what an earlier level left behind, such as a selection material on a skin now out
      // of range.
      ref.Skin->Deselect();
    }
  }
}

void UpgradableView::Deselect() {
  if (!_isSelected) return;
  // Works from the list made by the last UpdateSelection and tests each skin again, as one may
  // have been destroyed since.
  for (Skin::SkinReference* ref : _selectedSkins)
    if (ref->Skin) ref->Skin->Deselect();
  _selectedSkins.clear();
  _isSelected = false;
}

void UpgradableView::FetchSkins() {
  auto found = gameObject()->GetComponentsInChildren<Skin::AUpgradableSkin>(true);
  int added = 0;
  for (Skin::AUpgradableSkin* s : found) {
    bool held = std::any_of(Skins.begin(), Skins.end(), [s](const Skin::SkinReference& r) { return r.Skin.get() == s; });
    if (held) continue;
    // A new reference starts with the default range, levels 0 to 1, until it is edited.
    Skin::SkinReference ref;
    ref.Skin = s;
    Skins.push_back(ref);
    ++added;
  }
  engine::Debug::Log(std::string(kShortName) + ".FetchSkins: " +
                     engine::Str::Format("{0} skins found in children ({1}). ", found.size(), gameObject()->name()) +
                     engine::Str::Format("{0} new skins added to list.", added));
}

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default
