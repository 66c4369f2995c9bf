// GameSounds: the restaurant's sounds that answer the economy, and the room tone. Once the game
// state is ready it listens to the currencies: a rise of the soft currency (a payout) plays the
// coin, a fall of either (a purchase paid in coins, gems or both) rings the till once, a
// finished unlock plays its fanfare; and it fades in the customers' chatter as a
// quiet ambience loop, which fades out while the object is disabled. Sounds placed in the
// restaurant (the kitchen, the drive-in, the playground) are PlacedSound components there.
// A scene component under GameRoot. Main thread only.
#pragma once

#include "ZarvoApp.Balance/Api/Currency/ICurrency.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Register/IUnitUnlockEvents.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "engine/core/ClassName.h"

#include <memory>
#include <string>
#include <string_view>

namespace snackora {

class GameSounds : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Snackora.GameSounds")

  std::string _payoutSound = "Audio/CoinPayout";        ///< editable
  std::string _purchaseSound = "Audio/Purchase";        ///< editable
  std::string _unlockSound = "Audio/UnlockFinished";    ///< editable
  std::string _ambienceSound = "Audio/CustomerChatter"; ///< editable
  float _ambienceVolume = 1.0f;                         ///< editable [Limit: 0 to 1]
  float _ambienceFade = 2.0f;                           ///< editable [Units: s]

  engine::inject::Inject<ZarvoApp::Balance::Currency::Api::ICurrencyBalance> Balance{this};
  engine::inject::Inject<ZarvoApp::Balance::UpgradeSystem::Api::Register::IUnitUnlockEvents> Units{this};

  void ExtendedStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  uint32_t ambienceVoice() const { return _ambience; }

 private:
  void AmountChanged(double amount);
  void GemsChanged(double amount);
  /// The till, at most once a frame (a price in two currencies pays both in one press).
  void RingTill();

  std::shared_ptr<ZarvoApp::Balance::Currency::Api::ICurrency> _currency;
  ZarvoApp::Utils::Observer<ZarvoApp::Balance::Currency::Api::ICurrency&, double> _observer;
  std::shared_ptr<ZarvoApp::Balance::UpgradeSystem::Api::Register::IUnitUnlockEvents> _units;
  ZarvoApp::Utils::Observer<ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::IUnlockableUnit&> _unlockObserver;
  double _lastAmount = 0.0;
  std::shared_ptr<ZarvoApp::Balance::Currency::Api::ICurrency> _gems;
  ZarvoApp::Utils::Observer<ZarvoApp::Balance::Currency::Api::ICurrency&, double> _gemsObserver;
  double _lastGems = 0.0;
  int64_t _tillFrame = -1;
  uint32_t _ambience = 0;
};

}  // namespace snackora
