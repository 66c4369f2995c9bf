// Toggle: an on/off Selectable; a click flips isOn. `graphic` (the check mark) fades in while on.
// In a ToggleGroup at most one member is on; without allowSwitchOff one stays on: switching the
// only "on" member off is refused (it stays on, and onValueChanged reports true again).
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };

  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void set_isOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  ToggleGroup* group() const { return _group.get(); }
  void set_group(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.UI.Toggle")

 private:
  friend class ToggleGroup;
  friend void RegisterUiTypes();
  void Set(bool value, bool sendCallback);
  void InternalToggle();
  void PlayEffect(bool instant);
  void JoinGroup(ToggleGroup* g);

  bool _isOn = false;
  Ref<ToggleGroup> _group;
  Ref<ToggleGroup> _joined;  ///< the group this toggle is registered with
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  /// Turns `toggle` on and every other member off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  /// Without allowSwitchOff and with members but none on, turns the first on; with several on
  /// keeps only the first.
  void EnsureValidState();
  const std::vector<Ref<Toggle>>& toggles() const { return _toggles; }

  void OnEnable() override { EnsureValidState(); }
  void Start() override { EnsureValidState(); }
  ENGINE_CLASS_NAME("Engine.UI.ToggleGroup")

 private:
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
