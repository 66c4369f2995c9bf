#include "game/UI/UpgradeWindowView.h"

#include "Snackora.Economy/Api/RestaurantIncome.h"
#include "Tramwick.Upgrades/Api/UpgradableMediator.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Tramwick::UI {

int UpgradeWindowView::IndexOf(const Mediator& m) const {
  for (size_t i = 0; i < Upgradables.size(); ++i)
    if (Upgradables[i].get() == &m) return static_cast<int>(i);
  return -1;
}

void UpgradeWindowView::Initilize(const std::string& header, const std::vector<engine::Ref<Mediator>>& mediators,
                                  std::shared_ptr<Tramwick::Economics::ICurrency> currency) {
  if (_isOpen) return;
  _isOpen = true;
  _currency = std::move(currency);
  SetCurrency("soft", _currency, 0);
  if (_headerText) _headerText->set_text(header);
  Upgradables = mediators;
  if (_defaultTab) _defaultTab->TurnOn(true);

  if (!_upgradeObserver) _upgradeObserver = ::ZarvoApp::Utils::MakeObserver<Mediator&>([this](Mediator& m) { OnUpgrade(m); });
  SetUpButtons();
  for (auto& m : Upgradables)
    if (m) {
      m->OnUpgrade().Add(_upgradeObserver);
      _subscribedMediators.push_back(m);
    }

  if (_progressbar) {
    float max = 0.0f;
    for (auto& m : Upgradables)
      if (m) max += static_cast<float>(m->MaxLevel());
    _progressbar->MaxValue = max;
  }
  UpdateProgressbar();
}

void UpgradeWindowView::SetCurrency(const std::string& currencyId, std::shared_ptr<Tramwick::Economics::ICurrency> currency,
                                    int32_t spriteIndex) {
  _currencies[currencyId] = {std::move(currency), spriteIndex};
}

void UpgradeWindowView::ShowPrice(Mediator& m) {
  if (!_panel) return;
  std::vector<PurchaseButtonView::PriceEntry> price;
  for (const auto& entry : m.PriceEntries()) {
    auto it = _currencies.find(entry.currencyId);
    if (it == _currencies.end() || !it->second.currency) {
      // Without its currency the entry can never be covered: the button stays greyed.
      if (std::find(_unknownCurrencies.begin(), _unknownCurrencies.end(), entry.currencyId) == _unknownCurrencies.end()) {
        _unknownCurrencies.push_back(entry.currencyId);
        engine::Debug::LogWarning(std::string(kShortName) + ".ShowPrice: no currency \"" + entry.currencyId + "\" to pay " +
                                  m.Name() + " with; it cannot be bought.");
      }
      price.push_back({nullptr, entry.amount, 0});
      continue;
    }
    price.push_back({it->second.currency, entry.amount, it->second.spriteIndex});
  }
  _panel->SetPurchaseButton(std::move(price), [&m] { m.Upgrade(); });
  _panel->SetPurchaseLabel(m.CurrentLevel() == 0);
  _panel->ShowWait(m.CurrentLevel() < m.MaxLevel() ? m.UnlockWait() : 0.0);
  ShowTimeLeft(m);
}

void UpgradeWindowView::ShowTimeLeft(Mediator& m) {
  if (!_panel) return;
  const bool unlocking = m.IsUnlocking();
  const std::optional<double> left = unlocking ? std::optional<double>(m.TimeToUnlock()) : std::nullopt;
  _panel->ShowUnlockTime(left);
  _panel->ShowPurchaseTimeLeft(left);
}

void UpgradeWindowView::SetUpButtons() {
  if (!_selectedObserver)
    _selectedObserver = ::ZarvoApp::Utils::MakeObserver<UpgradeButtonView&>([this](UpgradeButtonView& b) { SetPanel(b); });
  for (size_t i = 0; i < _buttons.size(); ++i) {
    UpgradeButtonView* button = _buttons[i].get();
    if (!button) continue;
    Mediator* m = i < Upgradables.size() ? Upgradables[i].get() : nullptr;
    if (m) {
      button->SetIcon(m->Sprite());
      button->SetLevel(m->CurrentLevel());
      button->SetDefaultState();
      button->OnSelected().Add(_selectedObserver);
      _subscribedButtons.push_back(button);
      button->ActivatePlusSign(m->CurrentLevel() == 0);
    } else {
      button->SetLockedState();
      button->ActivatePlusSign(false);
    }
  }
  if (!_buttons.empty() && _buttons[0] && !Upgradables.empty() && Upgradables[0]) _buttons[0]->SetActiveState();
  ShowAdvice();
}

void UpgradeWindowView::ShowAdvice() {
  auto* income = engine::Object::FindObjectOfType<Snackora::Economy::RestaurantIncome>();
  const Snackora::Economy::IncomeAdvice advice = income ? income->Advice() : Snackora::Economy::IncomeAdvice{};
  _limitText = advice.limitText;
  if (_badgeColors.size() != _buttons.size()) {
    _badgeColors.clear();
    for (const auto& b : _buttons)
      _badgeColors.push_back(b && b->_levelTextBG ? b->_levelTextBG->color() : engine::Color::white());
  }
  // The best of this window's objects: the one whose next level adds the most to the coins paid
  // a minute, among those that pay at once (not a level that opens only after a wait, nor one
  // whose unlock already runs).
  _bestHere = nullptr;
  double bestGain = 0.0;
  for (const auto& m : Upgradables)
    if (m && !m->IsUnlocking() && m->UnlockWait() <= 0.0 && m->CurrentLevel() < m->MaxLevel() &&
        advice.GainOf(m->UnitId()) > bestGain + 1e-9) {
      bestGain = advice.GainOf(m->UnitId());
      _bestHere = m.get();
    }
  _bestGain = bestGain;
  static const engine::Color kBest{1.0f, 0.78f, 0.15f, 1.0f};
  for (size_t i = 0; i < _buttons.size(); ++i) {
    UpgradeButtonView* b = _buttons[i].get();
    if (!b || !b->_levelTextBG) continue;
    const Mediator* m = i < Upgradables.size() ? Upgradables[i].get() : nullptr;
    b->_levelTextBG->set_color(m && m == _bestHere ? kBest : _badgeColors[i]);
  }
  if (_panel && _currentSelectedObject) _panel->SetDescription(DescriptionOf(*_currentSelectedObject));
}

std::string UpgradeWindowView::DescriptionOf(Mediator& m) const {
  std::string text = m.Description();
  if (!_limitText.empty()) text += "\n" + _limitText;
  if (&m == _bestHere)
    text += engine::Str::Format("\nBest buy here: +{0} a minute", static_cast<int64_t>(std::llround(_bestGain)));
  return text;
}

void UpgradeWindowView::ShowLevel(Mediator& m) {
  if (!_panel) return;
  const int32_t level = m.CurrentLevel();
  _panel->SetLevel(level);
  _panel->ActivateLevelText(level > 0);
  _panel->ActivateLevelProgression(level > 0);
  const bool highest = level >= m.MaxLevel();
  // The maximum level: nothing more to buy ("Max level" where the purchase button was).
  _panel->ShowMaxLevel(highest);
  if (highest) {
    _panel->ActivateLevelProgression(false);
    _panel->ShowWait(0.0);
  }
}

std::string UpgradeWindowView::LevelAndPrice(const Mediator& m) {
  // A unit at its highest level has no next level, so no price to tell.
  if (m.CurrentLevel() >= m.MaxLevel())
    return engine::Str::Format("{0} shows level {1}, its highest.", m.Name(), m.CurrentLevel());
  return engine::Str::Format("{0} shows level {1}, price {2}.", m.Name(), m.CurrentLevel(), m.Price());
}

void UpgradeWindowView::SetPanel(UpgradeButtonView& button) {
  if (_currentSelectedObject) _currentSelectedObject->Deselect();
  int index = -1;
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (_buttons[i].get() == &button) index = static_cast<int>(i);
  if (index < 0 || index >= static_cast<int>(Upgradables.size()) || !Upgradables[index]) return;
  Mediator& m = *Upgradables[index];
  _currentSelectedObject = &m;
  engine::Debug::Log(std::string(kShortName) + ".SetPanel: " + LevelAndPrice(m));
  if (_panel) {
    _panel->ActivateLevelProgression(true);
    _panel->SetIcon(m.Sprite());
    _panel->SetTitle(m.Name());
    _panel->SetDescription(DescriptionOf(m));
    _panel->ShowMaxLevel(false);
    ShowPrice(m);
  }
  m.Select();
  ShowLevel(m);
  _wasUnlocking = m.IsUnlocking();
}

void UpgradeWindowView::OnUpgrade(Mediator& m) {
  engine::Debug::Log(std::string(kShortName) + ".OnUpgrade: " + LevelAndPrice(m));
  // Everything shown follows the unit's level as it is now: a purchase the unit refused leaves
  // the label, the plus sign and the level texts as they were.
  const int index = IndexOf(m);
  if (index >= 0 && index < static_cast<int>(_buttons.size()) && _buttons[index]) {
    _buttons[index]->SetLevel(m.CurrentLevel());
    _buttons[index]->ActivatePlusSign(m.CurrentLevel() == 0);
  }
  // The panel's texts follow the chosen object (the one whose button was pressed).
  ShowAdvice();
  if (Mediator* chosen = _currentSelectedObject.get()) {
    if (_panel) _panel->SetDescription(DescriptionOf(*chosen));
    ShowPrice(*chosen);
    _wasUnlocking = chosen->IsUnlocking();
  }
  UpdateProgressbar();
  if (_currentSelectedObject) ShowLevel(*_currentSelectedObject);
}

void UpgradeWindowView::FitToScreen() {
  // The layout is made for 9:16; a narrower phone (most of today's, 9:19.5) leaves the canvas less
  // wide than the window, which then ran off the left edge: shrink it to the width there is.
  auto* window = dynamic_cast<engine::RectTransform*>(transform());
  auto* canvas = window ? dynamic_cast<engine::RectTransform*>(window->parent()) : nullptr;
  if (!canvas || window->sizeDelta().x <= 0.0f) return;
  const float room = canvas->rect().width - 2.0f * std::abs(window->anchoredPosition().x);
  const float scale = std::clamp(room / window->sizeDelta().x, 0.5f, 1.0f);
  if (std::abs(window->localScale().x - scale) > 1e-4f) window->set_localScale(engine::Vector3(scale, scale, 1.0f));
}

void UpgradeWindowView::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    // Esc closes the window the way its close control does (the chosen object is deselected).
    gameObject()->SetActive(false);
    return;
  }
  FitToScreen();
  Mediator* m = _currentSelectedObject.get();
  if (!m || !_panel) return;
  const bool unlocking = m->IsUnlocking();
  if (_wasUnlocking && !unlocking) {
    _wasUnlocking = false;
    OnUpgrade(*m);  // the unlock ended: the level has moved on
    return;
  }
  ShowTimeLeft(*m);
  _wasUnlocking = unlocking;
}

void UpgradeWindowView::UpdateProgressbar() {
  if (!_progressbar) return;
  float sum = 0.0f;
  for (auto& m : Upgradables)
    if (m) sum += static_cast<float>(m->CurrentLevel());
  _progressbar->SetValue(sum);
}

void UpgradeWindowView::Unsubscribe() {
  for (auto& b : _subscribedButtons)
    if (b) b->OnSelected().Remove(_selectedObserver);
  for (auto& m : _subscribedMediators)
    if (m) m->OnUpgrade().Remove(_upgradeObserver);
  _subscribedButtons.clear();
  _subscribedMediators.clear();
}

void UpgradeWindowView::OnDisable() {
  if (_currentSelectedObject) _currentSelectedObject->Deselect();
  _currentSelectedObject = nullptr;
  // The next area subscribes afresh: handlers of an earlier opening would run twice.
  Unsubscribe();
  _isOpen = false;
}

void UpgradeWindowView::OnDestroy() {
  // Finds empty lists and does nothing if OnDisable ran first.
  Unsubscribe();
  View::OnDestroy();
}

}  // namespace Tramwick::UI
