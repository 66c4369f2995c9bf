/*
 * Turns bubbles to face the camera and decides whether a mood cloud shows and with which picture.
 * CustomerMood registers with the GameLoopUpdateManager while enabled and tosses a coin on
 * enabling and again after each interval, whereas RandomMood changes only when its methods are
 * called. Both take their pictures through SpritesCollection::GetSprite, which answers an index
 * out of range with _nullSprite.
 */
#include "Snackora.UI/Api/CloudBubble.h"
#include "Snackora.UI/Api/CustomerMood.h"
#include "Snackora.UI/Api/SpritesCollection.h"

#include "Game.Core.Loop/GameLoopUpdateManager.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace UI {

using Game::Core::Public::GameLoopUpdateManager;

std::shared_ptr<engine::Sprite> SpritesCollection::GetSprite(int32_t index) const {
  if (index >= 0 && index < Count()) return _sprites[static_cast<size_t>(index)];
  return _nullSprite;
}

// With an empty collection no drawn index passes GetSprite's range check, so the image gets
// _nullSprite; without a collection it keeps its present picture.
void SetRandomSprite(engine::Image* image, const SpritesCollection* collection) {
  if (!collection) return;
  auto sprite = collection->GetSprite(engine::Random::Range(0, collection->Count()));
  if (image) image->sprite = std::move(sprite);
}

// ---- CloudBubble -----------------------------------------------------------------------------

void CloudBubble::Start() {
  _transform = transform();
  // The camera's rotation is read once, so later camera turns do not change _facing.
  if (engine::Camera* cam = engine::Camera::main()) _cameraRotation = cam->transform()->rotation();
  _facing = engine::Quaternion::LookRotation(_cameraRotation * engine::Vector3::back(), _cameraRotation * engine::Vector3::up());
}

void CloudBubble::Update() {
  // Looking at (position + the stored rotation's backward) is always the same rotation: set it
  // only when the bubble's parent has turned it away, so a still bubble marks nothing dirty.
  if (!_transform) return;
  // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
  // half the angle between them, so the tolerance lets about 0.16 degrees pass uncorrected.
  if (std::abs(engine::Quaternion::Dot(_transform->rotation(), _facing)) < 1.0f - 1e-6f) _transform->set_rotation(_facing);
}

// ---- CustomerMood ----------------------------------------------------------------------------

void CustomerMood::Start() { _stateUpdateInterval = engine::Random::Range(_stateUpdateRange.x, _stateUpdateRange.y); }

void CustomerMood::OnEnable() {
  if (GameLoopUpdateManager::Instance) GameLoopUpdateManager::Instance->RegisterUpdateableComponent(this);
  ShowOrHideAtRandom();
}

void CustomerMood::OnDisable() {
  if (GameLoopUpdateManager::Instance) GameLoopUpdateManager::Instance->DeregisterUpdateableComponent(this);
}

void CustomerMood::OnUpdate(float deltaTime) {
  time += deltaTime;
  if (time > _stateUpdateInterval) {
    time = 0.0f;
    ShowOrHideAtRandom();
  }
}

void CustomerMood::ShowOrHideAtRandom() {
  if (engine::Random::value() > 0.5f) Activate();
  else Deactivate();
}

void CustomerMood::Activate() {
  if (_moodCloud) _moodCloud->SetActive(true);
  const int32_t own = _spritesCollection ? _spritesCollection->Count() : 0;
  // HasWaited is called only when both it and _waitingSprites are set; otherwise the waiting set
  // counts as empty.
  const int32_t waiting = _waitingSprites && HasWaited && HasWaited() ? _waitingSprites->Count() : 0;
  if (waiting == 0) {
    SetRandomSprite(_image.get(), _spritesCollection.get());
    return;
  }
  // One draw over both sets, so every picture is as likely as before once the wait has begun.
  const int32_t i = engine::Random::Range(0, own + waiting);
  // With own = 4 and waiting = 2, i = 3 takes the last own sprite and i = 5 takes waiting sprite
  // 1. A missing _spritesCollection gives own = 0, so its branch is not reached.
  if (_image) _image->sprite = i < own ? _spritesCollection->GetSprite(i) : _waitingSprites->GetSprite(i - own);
}

void CustomerMood::Deactivate() {
  if (_moodCloud) _moodCloud->SetActive(false);
}

// ---- RandomMood ------------------------------------------------------------------------------

void RandomMood::Activate() {
  // Repeated calls keep the picture already drawn; only a Deactivate in between allows a new draw.
  if (_moodActivated) return;
  if (_moodCloud) _moodCloud->SetActive(true);
  SetRandomSprite(_image.get(), _spritesCollection.get());
  _moodActivated = true;
}

void RandomMood::Deactivate() {
  if (_moodCloud) _moodCloud->SetActive(false);
  _moodActivated = false;
}

}  // namespace UI
