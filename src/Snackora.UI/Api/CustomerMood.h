// CustomerMood: a mood bubble over a character that shows or hides a random picture every few
// seconds (an interval drawn once in `_stateUpdateRange`). The pictures of `_waitingSprites` (an
// angry or bored face) join the draw only while the character says it has waited (HasWaited), so
// nobody looks cross before anything has kept them waiting. Ticked by GameLoopUpdateManager while
// active. Main thread only.
#pragma once

#include "Game.Core.Loop/IUpdateableComponent.h"
#include "Snackora.UI/Api/SpritesCollection.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"

#include <functional>
#include <memory>

namespace UI {

class CustomerMood : public engine::Component, public Game::Core::Public::IUpdateableComponent {
 public:
  ENGINE_CLASS_NAME("UI.CustomerMood")

  engine::Ref<engine::Image> _image;
  engine::Ref<engine::GameObject> _moodCloud;
  std::shared_ptr<SpritesCollection> _spritesCollection;
  std::shared_ptr<SpritesCollection> _waitingSprites;  ///< may be absent
  engine::Vector2 _stateUpdateRange{4.0f, 6.0f};  ///< [Units: s] min, max of the interval
  float time = 0.0f;
  /// Set by the character: true while it has been kept waiting. Unset: never.
  std::function<bool()> HasWaited;

  void Activate();
  void Deactivate();
  float stateUpdateInterval() const { return _stateUpdateInterval; }

  void OnUpdate(float deltaTime) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ShowOrHideAtRandom();
  float _stateUpdateInterval = 0.0f;
};

/// Shows a random picture when activated and keeps it until deactivated (a car calls both every
/// physics step, so the picture changes only when the mood is shown anew).
class RandomMood : public engine::Component {
 public:
  ENGINE_CLASS_NAME("UI.RandomMood")

  engine::Ref<engine::Image> _image;
  engine::Ref<engine::GameObject> _moodCloud;
  std::shared_ptr<SpritesCollection> _spritesCollection;

  void Activate();
  void Deactivate();
  bool isActivated() const { return _moodActivated; }

 private:
  bool _moodActivated = false;
};

/// Sets a random picture of `collection` on `image` (nothing without either).
void SetRandomSprite(engine::Image* image, const SpritesCollection* collection);

}  // namespace UI
