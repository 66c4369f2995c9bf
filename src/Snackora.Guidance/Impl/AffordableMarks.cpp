#include "Snackora.Guidance/Impl/AffordableMarks.h"

#include "Snackora.Guidance/Api/Affordability.h"
#include "Snackora.UI/Api/CloudBubble.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace Snackora::Guidance {

namespace {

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
      _buttonMarks.emplace_back();
      continue;
    }
    auto* mark = engine::RectTransform::Create("AffordableMark", button);
    const engine::Vector2 half = button->rect().size() * 0.5f;
    mark->set_sizeDelta(engine::Vector2(_buttonMarkSize, _buttonMarkSize));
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
  _started = true;
  Check();
}

void AffordableMarks::OnDestroy() {
  if (OpenWindowSignal && _listener >= 0) OpenWindowSignal->RemoveListener(_listener);
  ExtendedView::OnDestroy();
}

void AffordableMarks::Update() {
  if (!_started) return;
  const bool open = WindowOpen();
  if (_windowWasOpen && !open) {
    _windowObjects.clear();
    _untilCheck = 0.0f;
  }
  _windowWasOpen = open;
  _untilCheck -= engine::Time::unscaledDeltaTime();
  if (_untilCheck <= 0.0f) {
    _untilCheck = CHECK_INTERVAL;
    Check();
  }
  // The pulse: every shown mark grows and shrinks together.
  const float pulse = 1.0f + PULSE_SCALE * std::sin(engine::Time::unscaledTime() * PULSE_RATE * 6.2831853f);
  for (auto& m : _areaMarks)
    if (m.mark && m.mark->activeSelf())
      m.mark->transform()->set_localScale(engine::Vector3::one() * (_areaMarkSize / 100.0f * pulse));
  for (auto& m : _buttonMarks)
    if (m && m->activeSelf()) m->transform()->set_localScale(engine::Vector3::one() * pulse);
}

void AffordableMarks::Check() {
  if (!Balance) return;
  auto& balance = *Balance;
  const bool open = WindowOpen();
  for (auto& m : _areaMarks) {
    bool any = false;
    if (m.area && !open)
      for (auto& mediator : m.area->_upgradables)
        if (mediator && CanAffordNextLevel(*mediator, balance)) {
          any = true;
          break;
        }
    if (m.mark && m.mark->activeSelf() != any) m.mark->SetActive(any);
  }
  for (size_t i = 0; i < _buttonMarks.size(); ++i) {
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
