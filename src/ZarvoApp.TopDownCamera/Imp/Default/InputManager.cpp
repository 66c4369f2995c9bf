#include "ZarvoApp.TopDownCamera/Imp/Default/InputManager.h"

#include "ZarvoApp.TopDownCamera/Imp/Default/UiHitTest.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace ZarvoApp::TopDownCamera::Imp::Default {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

void InputManager::Awake() {
  engine::Input::EnsureAttached();
  _eventSystem = UiHitTest::FindEventSystem();
  if (!_eventSystem) {
    engine::Debug::LogError(
        std::string(kShortName) + ".Awake: the scene has no UI event system, so touches cannot be told apart from UI "
        "clicks; add an object with an EventSystem component to the scene. Touch input is disabled.");
    set_enabled(false);
  }
}

void InputManager::Update() {
  // 1. the gesture's finger count: the most fingers down together since the screen was free
  int32_t current = Input::touchCount();
  if (current > _touchCount) _touchCount = current;
  if (current == 0) _touchCount = 0;

  // 2. single touch
  if (_touchCount == 1 && !IsPointerOverUiObject()) {
    Touch touch = Input::GetTouch(0);
    Vector3 position(touch.position.x, touch.position.y, 0.0f);
    switch (touch.phase) {
      case TouchPhase::Began:
        _beginSingleTouchTime = engine::Time::time();
        OnSingleTouchBegin.Invoke(position);
        break;
      case TouchPhase::Moved: OnSingleTouchHold.Invoke(position); break;
      case TouchPhase::Ended:
        // A touch held longer than a tap is a drag: its end is not a tap (the begin time stays).
        // The tolerance keeps a touch of exactly the limit a tap: both times are 32-bit floats, and
        // their difference comes out a hair above or below 0.3 s depending on the moment.
        if (_beginSingleTouchTime > 0.0f &&
            engine::Time::time() - _beginSingleTouchTime > TAP_MAX_DURATION + TAP_TIME_TOLERANCE)
          break;
        _beginSingleTouchTime = 0.0f;
        OnSingleTouchEnded.Invoke(position);
        break;
      case TouchPhase::Stationary:
      case TouchPhase::Canceled: break;
    }
  }

  // 3. pinch, only in frames where both fingers moved
  if (_touchCount == 2 && current >= 2) {
    Touch t0 = Input::GetTouch(0);
    Touch t1 = Input::GetTouch(1);
    if (t0.phase == TouchPhase::Moved && t1.phase == TouchPhase::Moved) {
      float previous = Vector2::Distance(t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
      float now = Vector2::Distance(t0.position, t1.position);
      _pinchCentre = Vector2((t0.position + t1.position) * 0.5f);
      OnPanZoom.Invoke((now - previous) * PINCH_FACTOR);
    }
  }

  // 4. the developer gesture
  if (engine::Application::isDevelopmentBuild()) CheatPanelProcessing();
}

void InputManager::CheatPanelProcessing() {
  if (_touchCount != CHEAT_PANEL_FINGERS) {
    _cheatPanelTimer = 0.0f;
    return;
  }
  _cheatPanelTimer += engine::Time::deltaTime();
  if (_cheatPanelTimer > CHEAT_PANEL_HOLD_TIME) {
    OnCheatPanelCalled.Invoke();
    _cheatPanelTimer = 0.0f;
  }
}

bool InputManager::IsPointerOverUiObject_CUSTOM() const {
  const int32_t uiMask = engine::LayerMask::GetMask({"UI"});
  Vector3 pointer = Input::mousePosition();
  return UiHitTest::IsPointerOverLayer(_eventSystem.get(), Vector2(pointer.x, pointer.y), uiMask);
}

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
