#include "ZarvoApp.TopDownCamera/Imp/Default/IdleCameraController.h"

#include "ZarvoApp.TopDownCamera/Api/CameraViewBlocker.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ZarvoApp::TopDownCamera::Imp::Default {

using engine::Vector3;

namespace {
constexpr float kPositionRestSqr = 0.01f;  // the rig rests within 0.1 m of its target
constexpr float kZoomRest = 0.001f;
// The widest field of view (degrees) the start view may take on a very narrow screen.
constexpr float kWidestView = 100.0f;

std::string Format(const Vector3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

// Waits `seconds` of game time, then calls back (the timed focus).
engine::Routine CallAfter(float seconds, Api::CameraCallback fn) {
  // The callback is a by-value parameter, so the coroutine frame owns it across the wait; a
  // reference would dangle once FocusAt returned.
  co_await engine::WaitForSeconds{seconds};
  if (fn) fn();
}
}  // namespace

void IdleCameraController::Awake() {
  if (!_mainCamera) _mainCamera = GetComponentInChildren<engine::Camera>(true);
  if (!_mainCamera) engine::Debug::LogError(std::string(kShortName) + ".Awake: " + name() + " carries no camera; it cannot pan or zoom.");
  _inputManager = GetComponent<InputManager>();
  if (_inputManager) {
    _handlers[0] = _inputManager->OnSingleTouchBegin.AddListener([this](Vector3 p) { BeginSingleTouch(p); });
    _handlers[1] = _inputManager->OnSingleTouchHold.AddListener([this](Vector3 p) { HoldSingleTouch(p); });
    _handlers[2] = _inputManager->OnSingleTouchEnded.AddListener([this](Vector3 p) { EndSingleTouch(p); });
    _handlers[3] = _inputManager->OnPanZoom.AddListener([this](float a) {
      if (_inputManager) PanZoomAt(a, _inputManager->pinchCentre());
    });
  } else {
    engine::Debug::LogWarning(std::string(kShortName) + ".Awake: no InputManager on " + name() + "; touches will not move the camera.");
  }
  _targetZoom = _zoomOutMinMax.y;  // start by gliding to full zoom-out
  _targetPosition = transform()->position();
  PlaceAtStartView();
  _blockers = Api::CameraViewBlocker::Active().size();
  _blockerListener = Api::CameraViewBlocker::OnChanged().AddListener([this] { BlockersChanged(); });
  // A scripted session shows what each action did to the camera.
  _scriptListener = engine::ScriptedInput::AddActionEndedListener([this](const engine::ScriptAction& a) {
    LogState("after " + a.Describe());
  });
}

void IdleCameraController::OnDestroy() {
  if (_inputManager) {
    _inputManager->OnSingleTouchBegin.RemoveListener(_handlers[0]);
    _inputManager->OnSingleTouchHold.RemoveListener(_handlers[1]);
    _inputManager->OnSingleTouchEnded.RemoveListener(_handlers[2]);
    _inputManager->OnPanZoom.RemoveListener(_handlers[3]);
  }
  engine::ScriptedInput::RemoveActionEndedListener(_scriptListener);
  Api::CameraViewBlocker::OnChanged().RemoveListener(_blockerListener);
}

// ---- framing ---------------------------------------------------------------------------------------

CameraPose IdleCameraController::Pose() const {
  CameraPose pose;
  if (!_mainCamera) return pose;
  const engine::Transform* cam = _mainCamera->transform();
  pose.offset = cam->position() - transform()->position();
  pose.forward = cam->forward();
  pose.right = cam->right();
  pose.up = cam->up();
  pose.aspect = _mainCamera->aspect();
  return pose;
}

float IdleCameraController::ZoomOutLimit() const {
  const float most = _zoomOutMinMax.y;
  if (!IsPerspective()) return most;
  const CameraPose pose = Pose();
  auto centred = [&](engine::Vector2 min, engine::Vector2 max) {
    return RigShowing(pose, zoom(), engine::Vector2(0.5f, 0.5f), Vector3((min.x + max.x) * 0.5f, 0.0f, (min.y + max.y) * 0.5f));
  };
  // Out to where the grounds still fill the view, and always far enough to show the start view.
  float limit = 0.0f, startView = 0.0f;
  if (_groundsMax.x > _groundsMin.x && _groundsMax.y > _groundsMin.y)
    limit = FovFilling(pose, centred(_groundsMin, _groundsMax), _groundsMin, _groundsMax);
  if (_startViewMax.x > _startViewMin.x && _startViewMax.y > _startViewMin.y) {
    startView = FovShowing(pose, centred(_startViewMin, _startViewMax), _startViewMin, _startViewMax);
    limit = std::max(limit, startView);
  }
  limit = limit > 0.0f ? std::clamp(limit, _zoomOutMinMax.x, most) : most;
  // On a screen narrower than the one the greatest zoom was chosen for, showing the start view
  // whole takes a wider view than that.
  return std::max(limit, std::min(startView, kWidestView));
}

void IdleCameraController::PlaceAtStartView() {
  if (!IsPerspective() || _startViewMax.x <= _startViewMin.x || _startViewMax.y <= _startViewMin.y) return;
  const CameraPose pose = Pose();
  const Vector3 centre((_startViewMin.x + _startViewMax.x) * 0.5f, 0.0f, (_startViewMin.y + _startViewMax.y) * 0.5f);
  Vector3 rig = RigShowing(pose, zoom(), engine::Vector2(0.5f, 0.5f), centre);
  if (CameraViewBounds && !CameraViewBounds->Contains(rig)) rig = CameraViewBounds->ClosestPoint(rig);
  rig.y = 0.0f;
  transform()->set_position(rig);
  _targetPosition = rig;
  _targetZoom = std::clamp(FovShowing(Pose(), rig, _startViewMin, _startViewMax), _zoomOutMinMax.x, ZoomOutLimit());
}

engine::Vector2 IdleCameraController::FocusViewportPoint() const {
  const engine::Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  return FreeViewportCentre(Api::CameraViewBlocker::BlockedScreenRect(), screen);
}

void IdleCameraController::BlockersChanged() {
  const size_t now = Api::CameraViewBlocker::Active().size();
  if (_blockers == 0 && now > 0) {
    // The window's own focus may have come first, in the same frame: the view is the one before it.
    const bool focusedJustNow = _viewBeforeFocusFrame == engine::Time::frameCount();
    _positionBeforeBlockers = focusedJustNow ? _viewBeforeFocus.position : _targetPosition;
    _zoomBeforeBlockers = focusedJustNow ? _viewBeforeFocus.zoom : _targetZoom;
  }
  if (_blockers > 0 && now == 0) {
    // Ease back to the view the player had before the window opened.
    _targetPosition = _positionBeforeBlockers;
    _targetZoom = _zoomBeforeBlockers;
    _framing = false;
  }
  _blockers = now;
}

void IdleCameraController::RememberViewBeforeFocus() {
  const int64_t frame = engine::Time::frameCount();
  if (_blockers > 0 || _viewBeforeFocusFrame == frame) return;
  _viewBeforeFocus = {_targetPosition, _targetZoom};
  _viewBeforeFocusFrame = frame;
}

void IdleCameraController::LogState(const std::string& what) const {
  char zoomText[64];
  std::snprintf(zoomText, sizeof zoomText, "zoom %.2f (target %.2f)", zoom(), _targetZoom);
  engine::Debug::Log("IdleCameraController: " + what + ": rig at " + Format(transform()->position()) + " (target " +
                     Format(_targetPosition) + "), " + zoomText);
}

// ---- zoom value ------------------------------------------------------------------------------------

float IdleCameraController::zoom() const {
  if (!_mainCamera) return 0.0f;
  return _mainCamera->orthographic ? _mainCamera->orthographicSize : _mainCamera->fieldOfView;
}

void IdleCameraController::SetZoom(float value) {
  if (!_mainCamera) return;
  if (_mainCamera->orthographic) _mainCamera->orthographicSize = value;
  else _mainCamera->fieldOfView = value;
}

// ---- gestures --------------------------------------------------------------------------------------

Vector3 IdleCameraController::GroundPointUnder(const Vector3& screenPosition) const {
  // With both ends of a drag at zero, their difference is zero and the drag adds no offset.
  if (!_mainCamera || !CameraViewBounds) return Vector3::zero();
  return CameraViewBounds->GroundRayCast(_mainCamera->ScreenPointToRay(screenPosition));
}

void IdleCameraController::BeginSingleTouch(const Vector3& screenPosition) {
  _touchPhase = SingleTouchPhase::Begin;
  _dragStartPosition = GroundPointUnder(screenPosition);
}

void IdleCameraController::HoldSingleTouch(const Vector3& screenPosition) {
  if (_touchPhase != SingleTouchPhase::Begin) return;
  _framing = false;
  Vector3 ground = GroundPointUnder(screenPosition);
  // From where the rig is now: between holds it keeps gliding towards the last target.
  Vector3 target = transform()->position() + (_dragStartPosition - ground) * _moveSpeed;
  if (CameraViewBounds && !CameraViewBounds->Contains(target)) target = CameraViewBounds->ClosestPoint(target);
  target.y = 0.0f;
  _targetPosition = target;
}

void IdleCameraController::EndSingleTouch(const Vector3&) {
  _touchPhase = SingleTouchPhase::Ended;
  _dragStartPosition = Vector3::zero();
}

void IdleCameraController::PanZoom(float amount) {
  _targetZoom = std::clamp(zoom() - _zoomSpeed * amount, _zoomOutMinMax.x, ZoomOutLimit());
  _pinched = true;
}

void IdleCameraController::PanZoomAt(float amount, const engine::Vector2& screenPoint) {
  PanZoom(amount);
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (!IsPerspective() || w <= 0.0f || h <= 0.0f) return;
  _framing = false;
  const Vector3 under = GroundPointUnder(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  Vector3 target = RigShowing(Pose(), _targetZoom, engine::Vector2(screenPoint.x / w, screenPoint.y / h), under);
  if (CameraViewBounds && !CameraViewBounds->Contains(target)) target = CameraViewBounds->ClosestPoint(target);
  target.y = 0.0f;
  _targetPosition = target;
}

// ---- ICameraController -----------------------------------------------------------------------------

void IdleCameraController::FocusAt(const Vector3& position, Api::CameraCallback) {
  RememberViewBeforeFocus();
  Vector3 forward = _mainCamera ? _mainCamera->transform()->forward() : Vector3::forward();
  forward.y = 0.0f;
  forward = forward.normalized();
  Vector3 target = position + forward * position.y;
  _focusGround = Vector3(target.x, 0.0f, target.z);
  _targetPosition = _focusGround;
  _framing = IsPerspective();
  _frameSize = engine::Vector2(0.0f, 0.0f);
}

void IdleCameraController::FrameGround(const Vector3& centre, engine::Vector2 size, Api::CameraCallback onFramed) {
  FocusAt(centre, Api::CameraCallback{});
  if (IsPerspective() && size.x > 0.0f && size.y > 0.0f) {
    _frameCentre = Vector3(centre.x, 0.0f, centre.z);
    _frameSize = size;
  }
  if (onFramed) onFramed();
}

void IdleCameraController::FocusAt(const Vector3& position, float duration, Api::CameraCallback onFocused) {
  FocusAt(position, Api::CameraCallback{});
  if (!onFocused) return;
  // The duration only times the callback; the spring sets the pace of the glide. With no time to
  // wait, or on an inactive object, the callback runs inside this call.
  if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
    onFocused();
    return;
  }
  // A later focus does not stop this routine, so its callback still comes.
  StartRoutine(CallAfter(duration, std::move(onFocused)));
}

void IdleCameraController::ZoomTo(float zoomValue, Api::CameraCallback) {
  RememberViewBeforeFocus();
  _targetZoom = zoomValue;
}

// ---- spring ----------------------------------------------------------------------------------------

float IdleCameraController::SpringFactor(float smoothness, float deltaTime, float timeScale) {
  return smoothness * deltaTime / timeScale;
}

float IdleCameraController::SpringStep(float value, float target, float& velocity, float omega, float dt) {
  // From rest a step covers (omega·dt / (1 + omega·dt))² of the distance, less than all of it, so
  // it cannot pass the target however long the frame. Value 10, target 0, omega 14, dt 0.02:
  // velocity -39.2 / 1.6384 = -23.93, new value 9.52.
  float damping = 1.0f + omega * dt;
  velocity = (velocity - (value - target) * omega * omega * dt) / (damping * damping);
  return value + velocity * dt;
}

void IdleCameraController::Update() {
  // A pinch (fingers, wheel or trackpad) shows where it took the zoom once the fingers are lifted.
  if (_pinched && engine::Input::touchCount() == 0) {
    _pinched = false;
    LogState("pinch ended");
  }
  // A turned phone (or a resized window): a zoom chosen for the old shape may lie past the new
  // shape's zoom-out limit (a portrait view is much wider than a landscape one), so it is brought
  // back inside, also the one the window will return to.
  if (_mainCamera && IsPerspective()) {
    const float aspect = _mainCamera->aspect();
    if (_lastAspect > 0.0f && std::abs(aspect - _lastAspect) > 1e-3f) {
      const float limit = ZoomOutLimit();
      _targetZoom = std::clamp(_targetZoom, _zoomOutMinMax.x, limit);
      if (_zoomBeforeBlockers > 0.0f) _zoomBeforeBlockers = std::clamp(_zoomBeforeBlockers, _zoomOutMinMax.x, limit);
    }
    _lastAspect = aspect;
  }
  float dt = engine::Time::deltaTime();
  float scale = engine::Time::timeScale();
  // A paused game (time scale 0) has nothing to step, and the factor would divide by zero.
  if (dt <= 0.0f || scale <= 0.0f) return;

  // 1. position; a focus is framed anew each frame in the part of the screen left free (the
  // window may still be sliding in, or the zoom target may have changed since)
  if (_framing && _frameSize.x > 0.0f) {
    const CameraPose pose = Pose();
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    const engine::Rect area = FreeViewportRect(Api::CameraViewBlocker::BlockedScreenRect(), screen);
    const engine::Vector2 half = _frameSize * 0.5f;
    const engine::Vector2 min(_frameCentre.x - half.x, _frameCentre.z - half.y), max(_frameCentre.x + half.x, _frameCentre.z + half.y);
    _targetZoom = std::max(FovFraming(pose, min, max, area), _zoomOutMinMax.x);
    _targetPosition = RigShowing(pose, _targetZoom, engine::Vector2(area.x + area.width * 0.5f, area.y + area.height * 0.5f), _frameCentre);
  } else if (_framing) {
    const CameraPose pose = Pose();
    const Vector3 shown = _focusGround + GroundUnder(pose, _targetZoom, engine::Vector2(0.5f, 0.5f));
    _targetPosition = RigShowing(pose, _targetZoom, FocusViewportPoint(), shown);
  }
  Vector3 position = transform()->position();
  if (Vector3(position - _targetPosition).sqrMagnitude() > kPositionRestSqr) {
    float omega = SpringFactor(_movementSmoothness, dt, scale);
    for (int i = 0; i < 3; ++i) position[i] = SpringStep(position[i], _targetPosition[i], _movementVelocity[i], omega, dt);
    transform()->set_position(position);
  }

  // 2. zoom
  float current = zoom();
  if (_mainCamera && std::fabs(current - _targetZoom) > kZoomRest) {
    float omega = SpringFactor(_zoomSmoothness, dt, scale);
    SetZoom(SpringStep(current, _targetZoom, _zoomVelocity, omega, dt));
  }
}

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
