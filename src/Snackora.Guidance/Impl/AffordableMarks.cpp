/*
 * Builds hidden marks once, then only toggles, scales and moves them. Check decides which marks
 * are active from the balance and the window's state; it runs at the end of the start, then from
 * Update on a countdown that opening or closing the window resets to zero. Update runs it before
 * the pulse and the placement, so a mark that has just appeared is scaled and placed in the same
 * frame. Button marks, buttons and window objects are matched purely by index.
 */
#include "Snackora.Guidance/Impl/AffordableMarks.h"

#include "Snackora.Guidance/Api/Affordability.h"
#include "Snackora.UI/Api/CloudBubble.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/data/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Snackora::Guidance {

namespace {

// The picture takes no raycasts, so a mark lying over a button does not catch the taps meant for
// it.
engine::Image* AddPicture(engine::RectTransform* rect, const std::string& sprite) {
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->sprite = engine::Resources::Load<engine::Sprite>(sprite);
  image->raycastTarget = false;
  return image;
}

}  // namespace

void AffordableMarks::ExtendedStart() {
  // One world-space picture over each area, facing the camera.
  for (auto* area : SceneAreas()) {
    auto* mark = engine::RectTransform::Create("AffordableMark");
    auto* canvas = mark->gameObject()->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    mark->set_sizeDelta(engine::Vector2(100.0f, 100.0f));
    mark->set_position(area->transform()->position() + engine::Vector3(0.0f, _areaMarkHeight, 0.0f));
    // The canvas is 100 units wide, so dividing by 100 gives metres: a size of 2.2 becomes a scale
    // of 0.022 and a mark 2.2 m wide.
    mark->set_localScale(engine::Vector3::one() * (_areaMarkSize / 100.0f));
    auto* picture = engine::RectTransform::Create("Picture", mark);
    picture->set_anchorMin(engine::Vector2(0, 0));
    picture->set_anchorMax(engine::Vector2(1, 1));
    picture->set_sizeDelta(engine::Vector2(0, 0));
    AddPicture(picture, _markSprite);
    mark->gameObject()->AddComponent<::UI::CloudBubble>();
    mark->gameObject()->SetActive(false);
    _areaMarks.push_back({engine::Ref<::Upgrades::UnitUpgradeArea>(area), engine::Ref<engine::GameObject>(mark->gameObject())});
  }
  // One image in the top left corner of each object button.
  for (auto& buttonObject : _buttons) {
    auto* button = buttonObject ? dynamic_cast<engine::RectTransform*>(buttonObject->transform()) : nullptr;
    if (!button) {
      // An empty entry keeps later marks at the same index as their buttons and objects.
      _buttonMarks.emplace_back();
      continue;
    }
    auto* mark = engine::RectTransform::Create("AffordableMark", button);
    const engine::Vector2 half = button->rect().size() * 0.5f;
    mark->set_sizeDelta(engine::Vector2(_buttonMarkSize, _buttonMarkSize));
    // Offsets run from the button's centre: a 54-unit mark is centred 18.9 units in from the left
    // and top edges, so its half width of 27 overhangs them by 8.1.
    mark->set_anchoredPosition(engine::Vector2(-half.x + _buttonMarkSize * 0.35f, half.y - _buttonMarkSize * 0.35f));
    AddPicture(mark, _markSprite);
    mark->gameObject()->SetActive(false);
    _buttonMarks.emplace_back(mark->gameObject());
  }
  if (OpenWindowSignal)
    _listener = OpenWindowSignal->AddListener([this](Tramwick::Upgrades::AreaUpgradeData data) {
      // The window ignores a second area while it is open; so do its marks.
      if (_windowWasOpen) return;
      _windowObjects = data.Mediators;
      _windowWasOpen = true;
      _untilCheck = 0.0f;
    });
  if (engine::GameObject* canvas = engine::GameObject::Find(_hudCanvas))
    for (const std::string& path : _hud)
      if (engine::Transform* t = canvas->transform()->Find(path)) _hudObjects.emplace_back(t->gameObject());
  _started = true;
  Check();
}

void AffordableMarks::OnDestroy() {
  // _listener stays at -1 when no signal was there to subscribe to.
  if (OpenWindowSignal && _listener >= 0) OpenWindowSignal->RemoveListener(_listener);
  ExtendedView::OnDestroy();
}

void AffordableMarks::Update() {
  if (!_started) return;
  const bool open = WindowOpen();
  // The frame in which the window closes drops its objects and forces a check, so the area marks
  // return without waiting out the interval.
  if (_windowWasOpen && !open) {
    _windowObjects.clear();
    _untilCheck = 0.0f;
  }
  _windowWasOpen = open;
  // Unscaled time keeps the checks and the pulse running when game time is slowed or stopped.
  _untilCheck -= engine::Time::unscaledDeltaTime();
  if (_untilCheck <= 0.0f) {
    _untilCheck = CHECK_INTERVAL;
    Check();
  }
  // The pulse: every shown mark grows and shrinks together.
  const float pulse = 1.0f + PULSE_SCALE * std::sin(engine::Time::unscaledTime() * PULSE_RATE * 6.2831853f);
  PlaceAreaMarks(pulse);
  for (auto& m : _buttonMarks)
    if (m && m->activeSelf()) m->transform()->set_localScale(engine::Vector3::one() * pulse);
}

// Recomputed every frame from the area's own position, so a shifted mark returns home as soon as
// the camera leaves room for it.
void AffordableMarks::PlaceAreaMarks(float pulse) {
  const engine::Camera* camera = engine::Camera::main();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // The HUD's rectangles on the screen (pixels, bottom left origin).
  std::vector<engine::Rect> hud;
  for (const auto& object : _hudObjects) {
    auto* rect = object && object->activeInHierarchy() ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
    if (!rect) continue;
    // Corners 0 and 2 are the bottom left and top right ones, used directly as screen pixels.
    const auto c = rect->GetWorldCorners();
    hud.push_back(engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
  }
  for (auto& m : _areaMarks) {
    if (!m.mark || !m.mark->activeSelf() || !m.area) continue;
    engine::Transform* t = m.mark->transform();
    t->set_localScale(engine::Vector3::one() * (_areaMarkSize / 100.0f * pulse));
    const engine::Vector3 home = m.area->transform()->position() + engine::Vector3(0.0f, _areaMarkHeight, 0.0f);
    t->set_position(home);
    if (!camera || w <= 0.0f || h <= 0.0f) continue;
    const engine::Vector3 p = camera->WorldToScreenPoint(home);
    // A point behind the camera has no usable screen position, so the mark stays at home.
    if (p.z <= 0.0f) continue;
    // Half the mark's width on the screen, at its largest in the pulse.
    const engine::Vector3 side = camera->WorldToScreenPoint(home + camera->transform()->right() * (_areaMarkSize * (0.5f + PULSE_SCALE * 0.5f)));
    const float r = std::fabs(side.x - p.x) + _screenMargin;
    // The w * 0.5 terms keep the lower bound from passing the upper one, which std::clamp
    // requires. With w = 1000, r = 60 gives 60 to 940, while r = 600 gives 500 for both.
    float x = std::clamp(p.x, std::min(r, w * 0.5f), std::max(w - r, w * 0.5f));
    float y = std::clamp(p.y, std::min(r, h * 0.5f), std::max(h - r, h * 0.5f));
    // Under a HUD element: down below it (the HUD hangs from the top), twice for stacked ones.
    for (int pass = 0; pass < 2; ++pass)
      for (const engine::Rect& b : hud)
        if (x + r > b.xMin() && x - r < b.xMax() && y + r > b.yMin() && y - r < b.yMax()) y = std::max(b.yMin() - r, r);
    // Reusing p.z keeps the mark at its original depth while it shifts across the screen.
    if (x != p.x || y != p.y) t->set_position(camera->ScreenToWorldPoint(engine::Vector3(x, y, p.z)));
  }
}

void AffordableMarks::Check() {
  // Without a balance the marks keep their current state, which is hidden after the start.
  if (!Balance) return;
  auto& balance = *Balance;
  const bool open = WindowOpen();
  for (auto& m : _areaMarks) {
    bool any = false;
    // An open window leaves this false, which hides the area marks while the button marks take
    // over.
    if (m.area && !open)
      for (auto& mediator : m.area->_upgradables)
        if (mediator && CanAffordNextLevel(*mediator, balance)) {
          any = true;
          break;
        }
    if (m.mark && m.mark->activeSelf() != any) m.mark->SetActive(any);
  }
  for (size_t i = 0; i < _buttonMarks.size(); ++i) {
    // Buttons beyond the area's objects stay unmarked: with three buttons and two objects, the
    // third shows nothing.
    const bool show = open && i < _windowObjects.size() && _windowObjects[i] && CanAffordNextLevel(*_windowObjects[i], balance);
    if (_buttonMarks[i] && _buttonMarks[i]->activeSelf() != show) _buttonMarks[i]->SetActive(show);
  }
}

int32_t AffordableMarks::ShownAreaMarks() const {
  int32_t n = 0;
  for (auto& m : _areaMarks) n += (m.mark && m.mark->activeSelf()) ? 1 : 0;
  return n;
}

int32_t AffordableMarks::ShownButtonMarks() const {
  int32_t n = 0;
  for (auto& m : _buttonMarks) n += (m && m->activeSelf()) ? 1 : 0;
  return n;
}

}  // namespace Snackora::Guidance
