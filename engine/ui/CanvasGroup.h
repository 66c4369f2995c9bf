// CanvasGroup: opacity and input switches for a UI subtree. A graphic's drawn alpha is multiplied
// by every group above it up to and including the first one with ignoreParentGroups; selectables
// are interactable only while every such group is; ray casts skip graphics under a group with
// blocksRaycasts false. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha() const { return _alpha; }
  void set_alpha(float a);  ///< clamped to 0..1
  bool interactable() const { return _interactable; }
  void set_interactable(bool v);
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void set_blocksRaycasts(bool v) { _blocksRaycasts = v; }
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void set_ignoreParentGroups(bool v);

  /// Product of the enabled groups' alpha on `go` and above (stopping after ignoreParentGroups).
  static float AlphaFor(const GameObject* go);
  /// Whether the enabled groups on `go` and above let it be interacted with.
  static bool InteractableFor(const GameObject* go);
  /// Whether the enabled groups on `go` and above let ray casts hit it.
  static bool BlocksRaycastsFor(const GameObject* go);

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.UI.CanvasGroup")

 private:
  void NotifySelectables();
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
