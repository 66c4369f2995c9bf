/*
 * Shows and hides one skin by switching its parts and renderers and, where there is one, playing
 * its SkinAnimation. Activate changes the active state, Upgrade pulses a skin that is already
 * active, and Select can make an inactive skin visible as a preview without marking it active.
 * Without an animation component, callbacks run inside the call itself.
 */
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/AUpgradableSkin.h"

#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/Animation/SkinAnimation.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/Selection/ASkinSelector.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin {

Animation::SkinAnimation* UpgradableSkin::animation() {
  // The flag records the search, not its result, so a skin without the component is not searched
  // again.
  if (!_lookedUpAnimation) {
    _lookedUpAnimation = true;
    _animation = GetComponent<Animation::SkinAnimation>();
  }
  return _animation.get();
}

Selection::ASkinSelector* UpgradableSkin::selector() {
  if (!_lookedUpSelector) {
    _lookedUpSelector = true;
    _selector = GetComponent<Selection::ASkinSelector>();
    // The selector gets a pointer to the list itself, so references added later by FetchRenderers
    // reach it too.
    if (_selector) _selector->Initialize(&Renderers);
  }
  return _selector.get();
}

void UpgradableSkin::EnableRenderers(bool value) {
  for (auto& r : Renderers) r.SetEnabled(value);
}

void UpgradableSkin::SetParts(bool activate) {
  for (auto& c : Components)
    if (c) c->set_enabled(activate);
  for (auto& o : Objects)
    if (o) o->SetActive(activate);
}

void UpgradableSkin::Activate(bool activate, Action callback, bool immediately, bool force) {
  // The first call passes whatever it asks for: Activate(false) on a new skin still switches its
  // parts and renderers off, although `_isActive` is already false.
  if (!_isInitialized) _isInitialized = true;
  else if (!force && _isActive == activate) return;

  SetParts(activate);
  if (immediately) {
    // ResetState may run the ending of a shrink still under way, which turns the skin off. The
    // renderers and the flag are therefore set after it.
    if (auto* a = animation()) a->ResetState();
    else transform()->set_localScale(engine::Vector3::one());
    EnableRenderers(activate);
    _isActive = activate;
    if (callback) callback();
    return;
  }
  if (activate) {
    // An appearing skin counts as active from the start of its growth, whereas a disappearing one
    // stays active until its shrink ends.
    _isActive = true;
    EnableRenderers(true);
    if (auto* a = animation()) a->PlayActivation(std::move(callback));
    else if (callback) callback();
    return;
  }
  // The renderers stay on during the shrink so that it can be seen. State is updated before the
  // callback, which thus finds the skin already inactive.
  auto finish = [this, callback = std::move(callback)] {
    _isActive = false;
    EnableRenderers(false);
    if (callback) callback();
  };
  if (auto* a = animation()) a->PlayDeactivation(std::move(finish));
  else finish();
}

void UpgradableSkin::Upgrade(Action callback, bool /*immediately: a pulse is never cut short*/) {
  if (!_isActive) {
    engine::Debug::LogWarning(std::string(kShortName) + ".Upgrade: skin \"" + gameObject()->name() +
                              "\" is not active. Skipping upgrade animation...");
    // The callback still runs, so a caller waiting for the pulse is not left hanging.
    if (callback) callback();
    return;
  }
  if (auto* a = animation()) a->PlayUpgrade(std::move(callback));
  else if (callback) callback();
}

void UpgradableSkin::CompleteAnimation() {
  if (auto* a = animation()) a->Complete();
}

void UpgradableSkin::Select(const std::shared_ptr<engine::Material>& material) {
  auto* s = selector();
  if (!s) return;
  s->Select(material);
  if (!_isActive) {
    // A preview of a look not bought yet: shown at full size while selected.
    if (auto* a = animation()) a->ResetState();
    EnableRenderers(true);
  }
}

void UpgradableSkin::Deselect() {
  // Ends a preview by hiding the skin again; an active skin keeps its renderers on and just gets
  // its materials back.
  if (!_isActive) EnableRenderers(false);
  if (auto* s = selector()) s->Deselect();
}

void UpgradableSkin::FetchRenderers() {
  auto found = gameObject()->GetComponentsInChildren<engine::Renderer>(true);
  int added = 0;
  for (engine::Renderer* r : found) {
    // Compared by pointer, so running this again adds no duplicates.
    bool held = std::any_of(Renderers.begin(), Renderers.end(), [r](const RendererReference& ref) { return ref.Renderer.get() == r; });
    if (held) continue;
    RendererReference ref;
    ref.Renderer = r;
    ref.Refresh();
    Renderers.push_back(std::move(ref));
    ++added;
  }
  engine::Debug::Log(std::string(kShortName) + ".FetchRenderers: " +
                     engine::Str::Format("{0} renderers found in children ({1}). ", found.size(), gameObject()->name()) +
                     engine::Str::Format("{0} new renderers added to list.", added));
}

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin
