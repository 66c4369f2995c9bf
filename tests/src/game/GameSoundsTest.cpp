// The game's sounds in the real start sequence and scene data, heard through the silent sink:
// the ambience and the placed loops once the game runs, a coin for each payout, the till for a
// purchase, the fanfare when its timed unlock finishes.
#include "game/GameSounds.h"
#include "game/SoundToggle.h"

#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/SoftCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/IGameUnitRegister.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"
#include "Game.Core.Public/GameRoot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ZarvoApp::Balance;

class GameSoundsTest : public spine_test::GameStartTest {};

TEST_F(GameSoundsTest, TheRestaurantSoundsItsAmbienceItsPayoutsPurchasesAndUnlocks) {
  ASSERT_TRUE(StartGame()) << log->Dump();
  engine::SilentAudioSink& heard = *engine::AudioSystem::Get().silentSink();

  for (const char* loop : {"Audio/CustomerChatter", "Audio/KitchenSizzle", "Audio/DriveInEngine", "Audio/PlaygroundChildren"})
    EXPECT_EQ(heard.Count(loop), 1) << loop << " loops from the start\n" << log->Dump();
  EXPECT_EQ(heard.Count("Audio/FireAlarm"), 0) << "only while the kitchen burns";
  EXPECT_EQ(heard.Count("Audio/CoinPayout"), 0) << "loading the saved balance is no payout";

  rt.RunSeconds(6.5);  // the scene's income pays every 3 s
  EXPECT_EQ(heard.Count("Audio/CoinPayout"), 2);

  auto* root = engine::Object::FindObjectOfType<Game::Core::Public::GameRoot>();
  ASSERT_TRUE(root && root->context);
  auto& binder = root->context->injectionBinder();
  auto units = binder.GetInstance<Impl::Default::UnitModel::Register::IGameUnitRegister>();
  auto wallet = binder.GetInstance<UpgradeSystem::Api::Product::IUpgradeCurrencyBalance>();
  auto soft = binder.GetInstance<Currency::Api::ICurrencyBalance>()->GetCurrency<Impl::Default::Currency::SoftCurrency>();
  ASSERT_TRUE(units && wallet && soft);
  soft->SetAmount(10000);
  EXPECT_EQ(heard.Count("Audio/CoinPayout"), 3);

  // The second counter unlocks for 3000 soft over 60 s: the till now, the fanfare once it is done.
  auto counter = units->GetUnitById("counter_second");
  ASSERT_TRUE(counter);
  counter->TryBuy(wallet->GetUpgradeCurrencies());
  ASSERT_EQ(counter->LockStatus(), UpgradeSystem::Api::Unlockable::LockStatuses::InProgress) << log->Dump();
  EXPECT_EQ(heard.Count("Audio/Purchase"), 1);
  EXPECT_EQ(heard.Count("Audio/UnlockFinished"), 0);
  rt.RunSeconds(61.0);
  EXPECT_EQ(heard.Count("Audio/UnlockFinished"), 1);
  EXPECT_EQ(heard.Count("Audio/Purchase"), 1) << "income is no purchase";
  EXPECT_EQ(heard.Count("Audio/CustomerChatter"), 1) << "the ambience loops on, never restarted";

  // The kitchen's fire look carries its alarm.
  engine::GameObject* kitchen = engine::GameObject::FindWithTag("Kitchen");
  ASSERT_TRUE(kitchen);
  engine::Transform* fireState = kitchen->transform()->Find("FireState");
  ASSERT_TRUE(fireState);
  engine::GameObject* fire = fireState->gameObject();
  fire->SetActive(true);
  EXPECT_EQ(heard.Count("Audio/FireAlarm"), 1);
  fire->SetActive(false);
  EXPECT_FALSE(engine::AudioSystem::Get().IsPlaying(heard.played.back().voice));
}

// The sound button on the game canvas: a press mutes (kept in the preferences) and its speaker
// icon follows the state however it changed, also by the mute key.
TEST_F(GameSoundsTest, TheSoundButtonMutesAndItsIconFollowsTheState) {
  ASSERT_TRUE(StartGame()) << log->Dump();
  auto* toggle = engine::Object::FindObjectOfType<snackora::SoundToggle>();
  ASSERT_TRUE(toggle) << log->Dump();
  auto* button = toggle->GetComponent<engine::Button>();
  engine::Transform* iconObject = toggle->transform()->Find("Icon");
  auto* icon = iconObject ? iconObject->gameObject()->GetComponent<engine::Image>() : nullptr;
  ASSERT_TRUE(button && icon);
  auto shows = [&](const std::string& path) { return icon->sprite && icon->sprite == engine::Resources::Load<engine::Sprite>(path); };
  engine::AudioSystem& audio = engine::AudioSystem::Get();
  EXPECT_TRUE(shows(toggle->_onSprite));

  button->Press();
  EXPECT_TRUE(audio.silent());
  EXPECT_TRUE(shows(toggle->_offSprite));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(engine::AudioSystem::kMuteKey), 1);

  audio.ToggleMute();  // the desktop's M key
  rt.RunSeconds(0.1);
  EXPECT_FALSE(audio.silent());
  EXPECT_TRUE(shows(toggle->_onSprite));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(engine::AudioSystem::kMuteKey), 0);
}

}  // namespace
