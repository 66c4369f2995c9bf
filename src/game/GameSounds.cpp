/*
 * Compares each new currency amount with the last one and picks a sound from the direction of the
 * change. ExtendedStart takes the starting amounts and subscribes, the handlers keep them current,
 * and OnDestroy unsubscribes. The ambience loop follows the enabled state separately, with
 * _ambience holding its voice and 0 meaning none.
 */
#include "game/GameSounds.h"

#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace snackora {

using ZarvoApp::Balance::Currency::Api::ICurrency;

void GameSounds::ExtendedStart() {
  _currency = Balance ? ZarvoApp::Balance::Currency::Api::GetSoftCurrency(*Balance) : nullptr;
  if (_currency) {
    // Read before subscribing, so the balance already held is not heard as a payout.
    _lastAmount = _currency->Amount();
    _observer = ZarvoApp::Utils::MakeObserver<ICurrency&, double>([this](ICurrency&, double amount) { AmountChanged(amount); });
    _currency->OnAmountChange().Add(_observer);
  } else {
    engine::Debug::LogWarning(std::string(kShortName) + ".ExtendedStart: no soft currency registered, " + gameObject()->name() +
                              " plays no payout or till sounds.");
  }
  _gems = Balance ? ZarvoApp::Balance::Currency::Api::GetHardCurrency(*Balance) : nullptr;
  if (_gems) {
    _lastGems = _gems->Amount();
    _gemsObserver = ZarvoApp::Utils::MakeObserver<ICurrency&, double>([this](ICurrency&, double amount) { GemsChanged(amount); });
    _gems->OnAmountChange().Add(_gemsObserver);
  }
  _units = Units;
  if (_units) {
    _unlockObserver = ZarvoApp::Utils::MakeObserver<ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::IUnlockableUnit&>(
        [this](auto&) { engine::AudioSystem::Get().PlayOneShot(_unlockSound); });
    _units->OnUnitUnlockFinished().Add(_unlockObserver);
  }
  // OnEnable starts no loop before the extended start, so an object already enabled gets its loop
  // here; a disabled one waits for its next OnEnable.
  if (isActiveAndEnabled())
    _ambience = engine::AudioSystem::Get().PlayLoop(_ambienceSound, engine::AudioGroup::Ambience, _ambienceVolume, _ambienceFade);
}

void GameSounds::AmountChanged(double amount) {
  // The event carries the new total, not the change: 100 then 80 rings the till, 80 then 130 plays
  // the payout, and an equal amount is silent.
  double before = _lastAmount;
  _lastAmount = amount;
  if (amount > before) engine::AudioSystem::Get().PlayOneShot(_payoutSound);
  else if (amount < before) RingTill();
}

void GameSounds::GemsChanged(double amount) {
  const double before = _lastGems;
  _lastGems = amount;
  if (amount < before) RingTill();
}

void GameSounds::RingTill() {
  const int64_t frame = engine::Time::frameCount();
  if (frame == _tillFrame) return;
  _tillFrame = frame;
  engine::AudioSystem::Get().PlayOneShot(_purchaseSound);
}

void GameSounds::OnEnable() {
  ExtendedView::OnEnable();
  if (extendedStarted() && _ambience == 0)
    _ambience = engine::AudioSystem::Get().PlayLoop(_ambienceSound, engine::AudioGroup::Ambience, _ambienceVolume, _ambienceFade);
}

void GameSounds::OnDisable() {
  if (_ambience == 0) return;
  // Without an audio system only the voice is cleared, which still lets the next OnEnable start a
  // loop.
  if (engine::AudioSystem* audio = engine::AudioSystem::Find()) audio->Stop(_ambience, _ambienceFade);
  _ambience = 0;
}

void GameSounds::OnDestroy() {
  // The observers capture this, so they have to be removed before the object goes.
  if (_currency && _observer) _currency->OnAmountChange().Remove(_observer);
  _currency.reset();
  if (_gems && _gemsObserver) _gems->OnAmountChange().Remove(_gemsObserver);
  _gems.reset();
  if (_units && _unlockObserver) _units->OnUnitUnlockFinished().Remove(_unlockObserver);
  _units.reset();
  ExtendedView::OnDestroy();
}

}  // namespace snackora
