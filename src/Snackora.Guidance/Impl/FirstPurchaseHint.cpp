#include "Snackora.Guidance/Impl/FirstPurchaseHint.h"

#include "Snackora.Guidance/Api/Affordability.h"
#include "Snackora.Guidance/Impl/AffordableMarks.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace Snackora::Guidance {

namespace {
/// Where the hand touches a button of an overlay canvas, in screen pixels: towards its right end,
/// so the hand hanging below the tip leaves the button's label and price readable.
engine::Vector2 TouchPoint(const engine::GameObject& object) {
  auto* rect = dynamic_cast<const engine::RectTransform*>(object.transform());
  if (!rect) return engine::Vector2(object.transform()->position().x, object.transform()->position().y);
  const auto corners = rect->GetWorldCorners();
  return engine::Vector2(corners[0].x + (corners[2].x - corners[0].x) * 0.84f, corners[0].y + (corners[2].y - corners[0].y) * 0.4f);
}

/// The middle of what a player sees of an object: its shown renderers (the for-sale sign of an
/// object not built yet, the object itself once built), or its own place when nothing shows.
engine::Vector3 VisibleCentre(const engine::GameObject& object) {
  bool any = false;
  engine::Bounds all;
  for (const engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>()) {
    if (!r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
    const engine::Bounds b = r->bounds();
    if (b.size().sqrMagnitude() <= 0.0f) continue;
    if (any) all.Encapsulate(b);
    else all = b;
    any = true;
  }
  return any ? all.center : object.transform()->position();
}

/// What the hand may point at: a level the player can buy now, paid in soft currency only.
bool Suggested(const ::Upgrades::UpgradableMediator& mediator,
               ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCurrencyBalance& balance) {
  return PaidInSoftCurrencyOnly(mediator) && CanAffordNextLevel(mediator, balance);
}
}  // namespace

bool FirstPurchaseHint::Done() { return engine::PlayerPrefs::GetInt(DONE_KEY, 0) == 1; }

void FirstPurchaseHint::ExtendedStart() {
  if (_hand) _hand->SetActive(false);
  if (Done()) return;
  _active = true;
  for (auto* area : engine::Object::FindObjectsOfType<::Upgrades::UnitUpgradeArea>(true)) _areas.emplace_back(area);
  _watch.Start([this](::Upgrades::UpgradableMediator&) { Finish(); });
}

void FirstPurchaseHint::OnDestroy() {
  _watch.Stop();
  ExtendedView::OnDestroy();
}

void FirstPurchaseHint::Finish() {
  if (!_active) return;
  _active = false;
  _target.reset();
  _areas.clear();
  engine::PlayerPrefs::SetInt(DONE_KEY, 1);
  engine::PlayerPrefs::Save();
  if (_hand) _hand->SetActive(false);
  engine::Debug::Log(std::string(kShortName) + ".Finish: first purchase made, the hint is done");
}

std::optional<engine::Vector2> FirstPurchaseHint::FindTarget() const {
  if (!Balance) return std::nullopt;
  auto& balance = *Balance;
  if (_window && _window->activeInHierarchy()) {
    const auto& objects = _marks ? _marks->WindowObjects() : std::vector<engine::Ref<::Upgrades::UpgradableMediator>>{};
    for (const auto& m : objects)
      if (m && m->IsSelected() && Suggested(*m, balance) && _purchaseButton) return TouchPoint(*_purchaseButton);
    for (size_t i = 0; i < objects.size() && i < _buttons.size(); ++i)
      if (objects[i] && _buttons[i] && Suggested(*objects[i], balance)) return TouchPoint(*_buttons[i]);
    return std::nullopt;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  for (const auto& ref : _areas) {
    // The areas a scene search would give now: alive, active, not on their way out.
    auto* area = ref.get();
    if (!area || area->life()->pendingDestroy || area->gameObject()->life()->pendingDestroy ||
        !area->gameObject()->activeInHierarchy())
      continue;
    for (auto& m : area->_upgradables)
      if (m && Suggested(*m, balance)) {
        const engine::Vector3 p = camera->WorldToScreenPoint(VisibleCentre(*m->gameObject()));
        if (p.z <= 0.0f) continue;
        return engine::Vector2(p.x, p.y);
      }
  }
  return std::nullopt;
}

void FirstPurchaseHint::Update() {
  if (!_active) return;
  _untilRefresh -= engine::Time::unscaledDeltaTime();
  if (_untilRefresh <= 0.0f) {
    _untilRefresh = 0.1f;
    _target = FindTarget();
  }
  auto* hand = _hand ? dynamic_cast<engine::RectTransform*>(_hand->transform()) : nullptr;
  if (!hand) return;
  const bool show = _target.has_value();
  if (_hand->activeSelf() != show) _hand->SetActive(show);
  if (!show) return;
  // The hand's tip (the top of its picture) touches the target and bobs below it.
  const auto corners = hand->GetWorldCorners();
  const float height = corners[1].y - corners[0].y;
  const float bob = BOB_HEIGHT * (0.5f + 0.5f * std::sin(engine::Time::unscaledTime() * BOB_RATE * 6.2831853f));
  hand->set_position(engine::Vector3(_target->x + height * 0.12f, _target->y - height * 0.5f - bob, 0.0f));
}

}  // namespace Snackora::Guidance
