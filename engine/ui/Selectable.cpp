/*
 * Keeps the pointer, press and selection flags of a control and turns them into one visual state.
 * Event handlers change a flag and call Refresh, which picks the state and hands it to
 * DoStateTransition for a tint, a sprite or an animation trigger. Button and Toggle add an action
 * on click or submit. A Toggle also reports to the group it has joined, and the group switches the
 * other members off by writing their state directly. Toggles join on enable and leave on disable,
 * so a group holds no disabled members through that path.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace engine {

// ================================================================================================
// Selectable
// ================================================================================================

void Selectable::Awake() {
  // A graphic assigned beforehand is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::set_interactable(bool v) {
  if (_interactable == v) return;
  _interactable = v;
  if (!v) {
    // A control that can no longer be used gives up the selection, but only if it holds it, so
    // another object's selection is left alone.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  Refresh();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::InteractableFor(gameObject()); }

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

// The order of the tests is the priority: a selected control under the pointer shows Selected, not
// Highlighted, and a disabled one ignores all three flags.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown) return SelectionState::Pressed;
  if (_hasSelection) return SelectionState::Selected;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Refresh(bool instant) {
  // While inactive the flags still change but the look does not; OnEnable applies the state
  // afresh.
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::Select() {
  // A request made while the event system is already changing the selection is dropped rather than
  // nested.
  if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

Color TintFor(const ColorBlock& c, Selectable::SelectionState state) {
  using S = Selectable::SelectionState;
  switch (state) {
    case S::Normal: return c.normalColor;
    case S::Highlighted: return c.highlightedColor;
    case S::Pressed: return c.pressedColor;
    case S::Selected: return c.selectedColor;
    case S::Disabled: return c.disabledColor;
  }
  return Color::black();
}

std::shared_ptr<Sprite> SpriteFor(const SpriteState& s, Selectable::SelectionState state) {
  using S = Selectable::SelectionState;
  switch (state) {
    case S::Highlighted: return s.highlightedSprite;
    case S::Pressed: return s.pressedSprite;
    case S::Selected: return s.selectedSprite;
    case S::Disabled: return s.disabledSprite;
    // Normal has no sprite of its own: null removes the override.
    default: return nullptr;
  }
}

std::string TriggerFor(const AnimationTriggers& t, Selectable::SelectionState state) {
  using S = Selectable::SelectionState;
  switch (state) {
    case S::Normal: return t.normalTrigger;
    case S::Highlighted: return t.highlightedTrigger;
    case S::Pressed: return t.pressedTrigger;
    case S::Selected: return t.selectedTrigger;
    case S::Disabled: return t.disabledTrigger;
  }
  return {};
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  switch (transition) {
    case Transition::ColorTint:
      if (Graphic* g = targetGraphic.get())
        g->CrossFadeColor(TintFor(colors, state) * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
      break;
    case Transition::SpriteSwap:
      // Swapping needs an Image as target; with another kind of graphic this does nothing.
      if (Image* img = image()) img->set_overrideSprite(SpriteFor(spriteState, state));
      break;
    case Transition::Animation:
      TriggerAnimation(TriggerFor(animationTriggers, state));
      break;
    case Transition::None:
      break;
  }
}

// Writes the neutral look itself instead of going through DoStateTransition, which returns early
// once the object is inactive in the hierarchy.
void Selectable::InstantClearState() {
  _pointerInside = _pointerDown = _hasSelection = false;
  switch (transition) {
    case Transition::ColorTint:
      if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(Color::white(), 0.0f, true, true);
      break;
    case Transition::SpriteSwap:
      if (Image* img = image()) img->set_overrideSprite(nullptr);
      break;
    case Transition::Animation:
      TriggerAnimation(animationTriggers.normalTrigger);
      break;
    case Transition::None:
      break;
  }
}

void Selectable::OnEnable() {
  EventSystem* es = EventSystem::current();
  // InstantClearState dropped the flag on disable, so it is read again from the event system.
  _hasSelection = es && es->currentSelectedGameObject() == gameObject();
  _pointerDown = false;
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() { InstantClearState(); }

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable() && e.eventSystem) e.eventSystem->SetSelectedGameObject(gameObject());
  // Set even when the control is not interactable: the state stays Disabled for now, but turns to
  // Pressed on a refresh if the control becomes usable while the button is held.
  _pointerDown = true;
  Refresh();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  _pointerDown = false;
  Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  Refresh();
}

void Selectable::OnSelect(BaseEventData&) {
  _hasSelection = true;
  Refresh();
}

void Selectable::OnDeselect(BaseEventData&) {
  _hasSelection = false;
  Refresh();
}

// ================================================================================================
// Button
// ================================================================================================

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

// ================================================================================================
// Toggle and ToggleGroup
// ================================================================================================

void Toggle::set_group(ToggleGroup* g) {
  // A disabled toggle only remembers the group; OnEnable does the joining.
  _group = g;
  if (isActiveAndEnabled()) JoinGroup(g);
}

// `_group` is the configured group and `_joined` the one this toggle is registered with. The old
// group is left before the new one is entered, so a toggle is not a member of both.
void Toggle::JoinGroup(ToggleGroup* g) {
  if (ToggleGroup* old = _joined.get(); old && old != g) old->UnregisterToggle(this);
  _joined = g;
  if (g) {
    g->RegisterToggle(this);
    // A toggle that arrives switched on wins over the members that were on before it.
    if (_isOn && isActiveAndEnabled()) g->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool value, bool sendCallback) {
  if (_isOn == value) return;
  // Stored before the group is asked, because AnyTogglesOn must already see the new value.
  // Switching off the only "on" member finds none on and, unless allowSwitchOff is set, puts it
  // back to true.
  _isOn = value;
  ToggleGroup* g = _joined.get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // In a group, the one "on" member stays on unless switching off is allowed.
    if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      _isOn = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  // Runs after the group rule so that the graphic shows the final value, not the requested one.
  PlayEffect(toggleTransition == ToggleTransition::None);
  if (sendCallback) onValueChanged.Invoke(_isOn);
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  set_isOn(!_isOn);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  JoinGroup(_group.get());
  PlayEffect(true);
}

void Toggle::OnDisable() {
  // `_group` stays set, which lets the next OnEnable join again.
  JoinGroup(nullptr);
  Selectable::OnDisable();
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& t : _toggles)
    if (t && t->isOn()) return true;
  return false;
}

// The result follows registration order, and EnsureValidState relies on that to choose which
// toggle stays on.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& t : _toggles)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (auto& t : _toggles)
    if (t && t->isOn()) return t.get();
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Without this, Set would turn the last active member back on. The previous setting is restored
  // after the loop.
  allowSwitchOff = true;
  // Iterates over a copy, since a listener may enable or disable toggles and so change `_toggles`.
  for (auto& t : std::vector<Ref<Toggle>>(_toggles))
    if (t) sendCallback ? t->set_isOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // A copy again, because the callbacks below can alter the membership.
  for (auto& t : std::vector<Ref<Toggle>>(_toggles)) {
    if (!t || t.get() == toggle || !t->isOn()) continue;
    // Directly, not through Set: the group's own rule must not turn them back on.
    t->_isOn = false;
    t->PlayEffect(t->toggleTransition == Toggle::ToggleTransition::None);
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  // JoinGroup registers even when the group has not changed, so a repeat must not add a second
  // entry.
  for (auto& r : _toggles)
    if (r.get() == t) return;
  _toggles.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // References to destroyed toggles are dropped in the same sweep.
  std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::EnsureValidState() {
  // Dead references go first, so that front() below is a live toggle.
  std::erase_if(_toggles, [](const Ref<Toggle>& r) { return !r; });
  if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) {
    _toggles.front()->set_isOn(true);
    // Set informs the group only when both the toggle and the group are active, so it is told here
    // as well.
    NotifyToggleOn(_toggles.front().get());
  }
  auto on = ActiveToggles();
  // With several on, the earliest registered stays: for A off, B on and C on, B is kept and C is
  // switched off.
  if (on.size() > 1) NotifyToggleOn(on.front());
}

}  // namespace engine
