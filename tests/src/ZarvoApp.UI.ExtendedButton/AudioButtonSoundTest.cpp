// The game's button sound, pressed by a scripted tap through input and the event system:
// heard through the silent sink of a headless run.
#include "ZarvoApp.UI.ExtendedButton/Api/ButtonExtended.h"
#include "ZarvoApp.UI.ExtendedButton/Impl/AudioButtonSound.h"
#include "engine/ui/UiTestScene.h"

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

using namespace ZarvoApp::UI::ExtendedButton;

class AudioButtonSoundTest : public engine::testing::UiTestScene {
 protected:
  // The base set-up comes first because it provides the canvas used on the next line. Attaching
  // input to the runtime lets the scripted taps arrive as frames run.
  void SetUp() override {
    UiTestScene::SetUp();
    engine::Image* image = MakeImage("Button", canvas->transform(), {400, 300}, {200, 80});
    button = image->gameObject()->AddComponent<Api::ButtonExtended>();
    button->targetGraphic = image;
    sound = image->gameObject()->AddComponent<Impl::AudioButtonSound>();
    engine::Input::Attach(rt);
  }
  // Playback is static state, so it is stopped here to keep a script from running on into the next
  // test.
  void TearDown() override { engine::ScriptedInput::Stop(); }

  /// Plays a scripted tap on the button and runs until it has ended.
  void Tap() {
    // The point is the button's centre on an 800x600 screen. The tap starts at 0.1 s, and the 0.5
    // s run leaves time for its release.
    auto script = engine::ParseInputScript("0.1 tap 400 300\n", {800, 600});
    ASSERT_TRUE(script.ok());
    engine::ScriptedInput::Play(std::move(script.actions));
    rt.RunSeconds(0.5);
  }
  // Usable only while the audio system has a silent sink, as the pointer is dereferenced directly.
  engine::SilentAudioSink& sink() { return *engine::AudioSystem::Get().silentSink(); }

  Api::ButtonExtended* button = nullptr;
  Impl::AudioButtonSound* sound = nullptr;
};

TEST_F(AudioButtonSoundTest, ATapOnAnInteractableButtonClicksOnce) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap();
  // Fatal, so that a tap that missed the button is not mistaken for a missing sound. The size
  // check further down also rules out any extra clip.
  ASSERT_EQ(clicks, 1) << "the tap reached the button";
  EXPECT_EQ(sink().Count("Audio/ButtonClick"), 1);
  EXPECT_EQ(sink().Count("Audio/ButtonThud"), 0);
  ASSERT_EQ(sink().played.size(), 1u);
  EXPECT_EQ(sink().played[0].group, engine::AudioGroup::Effects);
  EXPECT_FALSE(sink().played[0].loop);
}

TEST_F(AudioButtonSoundTest, ATapOnADisabledButtonThuds) {
  button->set_interactable(false);
  Tap();
  EXPECT_EQ(sink().Count("Audio/ButtonThud"), 1);
  EXPECT_EQ(sink().Count("Audio/ButtonClick"), 0);
}

// Three taps give two pulses, because the first comes before the sink has haptics. Pulse 0 is
// therefore the enabled button's and pulse 1 the disabled one's.
TEST_F(AudioButtonSoundTest, HapticsPulseOnlyWhereTheDeviceHasThemAndHarderForTheThud) {
  Tap();
  EXPECT_TRUE(sink().pulses.empty());
  sink().hasHaptics = true;
  Tap();
  button->set_interactable(false);
  Tap();
  ASSERT_EQ(sink().pulses.size(), 2u);
  EXPECT_FLOAT_EQ(sink().pulses[0].strength, sound->_interactableHaptic);
  EXPECT_EQ(sink().pulses[0].milliseconds, sound->_interactableHapticMs);
  EXPECT_GT(sink().pulses[1].strength, sink().pulses[0].strength);
}

// The script still plays in full, so the empty list shows that the tap found nothing to press.
TEST_F(AudioButtonSoundTest, AnInactiveButtonMakesNoSound) {
  button->gameObject()->SetActive(false);
  Tap();
  EXPECT_TRUE(sink().played.empty());
}

}  // namespace
