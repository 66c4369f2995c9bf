// Selectable: base of the interactive controls (Button, Toggle, Slider, InputField). It keeps the
// pointer and selection state and shows it on targetGraphic through the transition:
//   ColorTint   cross-fade the graphic's tint to the state colour * colorMultiplier over
//               fadeDuration, ignoring the time scale (instant changes apply at once)
//   SpriteSwap  the target Image's overrideSprite becomes the state sprite (none for Normal)
//   Animation   the state's trigger name goes to TriggerAnimation (an animator hooks in there)
// State: Disabled when not interactable (itself or through a CanvasGroup), else Pressed while a
// pointer is down on it, else Selected while selected, else Highlighted while a pointer is over
// it, else Normal. Derived controls may override DoStateTransition to drive more targets.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>

namespace engine {

class Graphic;
class Image;

struct ColorBlock {
  ENGINE_CLASS_NAME("Engine.UI.ColorBlock")
  Color normalColor = Color::white();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color selectedColor = Color::FromBytes(245, 245, 245);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  float colorMultiplier = 1.0f;  ///< [Limit: 1..5]
  float fadeDuration = 0.1f;     ///< [Units: s]
  static ColorBlock defaultColorBlock() { return {}; }
};

struct SpriteState {
  ENGINE_CLASS_NAME("Engine.UI.SpriteState")
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

struct AnimationTriggers {
  ENGINE_CLASS_NAME("Engine.UI.AnimationTriggers")
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  AnimationTriggers animationTriggers;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return _interactable; }
  void set_interactable(bool v);
  /// Interactable itself and through every CanvasGroup above.
  bool IsInteractable() const;
  /// Enabled and on an active object.
  bool IsActive() const { return isActiveAndEnabled(); }
  /// targetGraphic as an Image, or nullptr.
  Image* image() const;

  SelectionState currentSelectionState() const;
  /// Re-evaluates the state and transitions to it (CanvasGroup changes call this).
  void Refresh(bool instant = false);
  /// Makes this the event system's selected object.
  void Select();
  /// The last trigger name sent by an Animation transition.
  const std::string& lastAnimationTrigger() const { return _lastTrigger; }

  bool isPointerInside() const { return _pointerInside; }
  bool isPointerDown() const { return _pointerDown; }
  bool hasSelection() const { return _hasSelection; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.UI.Selectable")

 protected:
  /// Shows `state` on the target graphic. Nothing while the object is inactive in the hierarchy.
  virtual void DoStateTransition(SelectionState state, bool instant);
  /// Receives Animation-transition trigger names.
  virtual void TriggerAnimation(const std::string& trigger) { _lastTrigger = trigger; }
  void InstantClearState();

 private:
  bool _interactable = true;
  bool _pointerInside = false;
  bool _pointerDown = false;
  bool _hasSelection = false;
  std::string _lastTrigger;
};

/// What each transition shows for a state (Normal has no sprite of its own: the image's sprite).
/// A value outside the five states gets black, no sprite and no trigger.
Color TintFor(const ColorBlock& colors, Selectable::SelectionState state);
std::shared_ptr<Sprite> SpriteFor(const SpriteState& sprites, Selectable::SelectionState state);
std::string TriggerFor(const AnimationTriggers& triggers, Selectable::SelectionState state);

}  // namespace engine
