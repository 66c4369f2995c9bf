// The audio system over the silent sink: what reaches the sink for volumes, mute, placement,
// pause and focus, missing clips and crowds of sounds; settings kept across a restart; the
// placed-sound and listener components.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PlacedSound.h"
#include "engine/core/TestProbe.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

constexpr const char* kClick = "Audio/ButtonClick";  // 0.04 s
constexpr const char* kLoop = "Audio/KitchenSizzle";

// Runs each test with preferences in a temporary folder and a runtime of its own. Tests reach the
// audio system and its silent sink through the accessors below and read there what would have been
// played.
class AudioSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path has to be set before the reload, which then takes its values from the temporary
    // folder and not from the one used before.
    Application::SetPersistentDataPath((dir.path() / "data").string());
    PlayerPrefs::Reload();
    Restart();
  }
  void TearDown() override {
    // The runtime goes first, while the temporary folder is still the data path. Focus and pause
    // are set on Application and not on the runtime, so they are put back by hand for the tests
    // that follow.
    rt.reset();
    Application::SetFocused(true);
    Application::SetPaused(false);
    Application::SetPersistentDataPath("");
    PlayerPrefs::Reload();
  }
  /// A new run: a new Runtime (and audio system) that reads the preferences file again.
  void Restart() {
    // Reset first, because assigning the new runtime directly would build it while the old one
    // still lives, and AudioSystem::Get has no argument to tell two systems apart.
    rt.reset();
    PlayerPrefs::Reload();
    rt = std::make_unique<Runtime>();
    rt->CreateScene("Audio");
  }
  // Looked up on each call: a reference kept from before Restart would point into the destroyed
  // runtime.
  AudioSystem& audio() { return AudioSystem::Get(); }
  SilentAudioSink& sink() { return *audio().silentSink(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Tick();
  }
  // `yaw` is in degrees about the vertical axis; at 0 the listener looks along +Z with +X to its
  // right.
  Transform* Listener(Vector3 at, float yaw = 0.0f) {
    GameObject* go = GameObject::Create("Listener");
    go->transform()->set_position(at);
    go->transform()->set_rotation(Quaternion::Euler(0, yaw, 0));
    go->AddComponent<AudioListener>();
    return go->transform();
  }

  // Declared before the runtime, so it is destroyed after it.
  coretest::TempDir dir;
  std::unique_ptr<Runtime> rt;
};

TEST_F(AudioSystemTest, VolumesMultiplyAndEitherMuteSilences) {
  struct Case {
    const char* name;
    float master, effects, ambience;
    bool muted, sessionMute;
    AudioGroup group;
    float expected;
  } cases[] = {
      {"all at full", 1, 1, 1, false, false, AudioGroup::Effects, 0.5f},
      {"master and group multiply", 0.5f, 0.4f, 1, false, false, AudioGroup::Effects, 0.1f},
      {"the other group's volume does not matter", 1, 0.2f, 1, false, false, AudioGroup::Ambience, 0.5f},
      {"ambience has its own volume", 1, 1, 0.3f, false, false, AudioGroup::Ambience, 0.15f},
      {"the saved mute", 1, 1, 1, true, false, AudioGroup::Effects, 0.0f},
      {"the mute of this run", 1, 1, 1, false, true, AudioGroup::Ambience, 0.0f},
  };
  // The loop is started at volume 0.5, so the second case expects 0.5 * 0.4 * 0.5 = 0.1. Volumes
  // and the saved mute outlive Restart, which is why each case sets all five settings, also those
  // it leaves at their defaults.
  for (const Case& c : cases) {
    Restart();
    audio().SetMasterVolume(c.master);
    audio().SetGroupVolume(AudioGroup::Effects, c.effects);
    audio().SetGroupVolume(AudioGroup::Ambience, c.ambience);
    audio().SetMuted(c.muted);
    audio().SetSessionMute(c.sessionMute);
    uint32_t voice = audio().PlayLoop(kLoop, c.group, 0.5f);
    ASSERT_NE(voice, 0u) << c.name;
    // No frame runs before this, so it checks the mix the voice was started with; the very first
    // sound must already have the right volume. Without a placement both ears get the same gain.
    EXPECT_NEAR(sink().played.back().mix.gainLeft, c.expected, 1e-5f) << c.name;
    EXPECT_NEAR(sink().played.back().mix.gainRight, c.expected, 1e-5f) << c.name;
  }
}

TEST_F(AudioSystemTest, ASettingChangedWhilePlayingReachesThePlayingVoices) {
  uint32_t loop = audio().PlayLoop(kLoop, AudioGroup::Ambience, 1.0f);
  Frames(1);
  audio().SetGroupVolume(AudioGroup::Ambience, 0.25f);
  Frames(1);
  EXPECT_NEAR(sink().LastMix(loop).gainLeft, 0.25f, 1e-5f);
  audio().ToggleMute();
  Frames(1);
  EXPECT_EQ(sink().LastMix(loop).gainLeft, 0.0f);
  audio().ToggleMute();
  Frames(1);
  // Back at 0.25 and not at 1: muting must not overwrite the group's volume.
  EXPECT_NEAR(sink().LastMix(loop).gainLeft, 0.25f, 1e-5f);
}

TEST_F(AudioSystemTest, VolumesAndMuteSurviveARestartButTheMuteOfARunDoesNot) {
  audio().SetMasterVolume(0.4f);
  audio().SetGroupVolume(AudioGroup::Effects, 0.7f);
  audio().SetGroupVolume(AudioGroup::Ambience, 0.2f);
  audio().SetMuted(true);
  Restart();
  EXPECT_FLOAT_EQ(audio().masterVolume(), 0.4f);
  EXPECT_FLOAT_EQ(audio().groupVolume(AudioGroup::Effects), 0.7f);
  EXPECT_FLOAT_EQ(audio().groupVolume(AudioGroup::Ambience), 0.2f);
  EXPECT_TRUE(audio().muted());

  // Clears the saved mute from the part above, so that the silence of this run comes from the
  // session mute alone and must be gone after the restart.
  audio().SetMuted(false);
  audio().SetSessionMute(true);  // --mute
  Restart();
  EXPECT_FALSE(audio().silent());

  // The mute key in a --mute run turns the sound on, and that is what the next run starts with.
  audio().SetSessionMute(true);
  // The first press lifts the mute of this run. The second silences the sound again, now as the
  // saved setting, so muted() holds after the restart although a session mute by itself would have
  // been dropped.
  audio().ToggleMute();
  EXPECT_FALSE(audio().silent());
  audio().ToggleMute();
  Restart();
  EXPECT_TRUE(audio().muted());
}

TEST_F(AudioSystemTest, PreferencesOutOfRangeAreLoggedAndTheDefaultIsUsed) {
  struct Case {
    const char* key;
    int value;
    const char* warning;
  } cases[] = {
      {AudioSystem::kMasterKey, 250, "AudioSystem.LoadSettings: audio_master_volume is 250, not 0 to 100; using 100."},
      {AudioSystem::kEffectsKey, -1, "AudioSystem.LoadSettings: audio_effects_volume is -1, not 0 to 100; using 100."},
      {AudioSystem::kAmbienceKey, 101, "AudioSystem.LoadSettings: audio_ambience_volume is 101, not 0 to 100; using 100."},
      {AudioSystem::kMuteKey, 7, "AudioSystem.LoadSettings: audio_muted is 7, not 0 or 1; sound stays on."},
  };
  for (const Case& c : cases) {
    // Leaves one bad key per case. The bad value of the case before would otherwise add a second
    // warning and break the count of one.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(c.key, c.value);
    // The capture has to begin before Restart, since the settings are read and the warnings logged
    // while the new runtime starts.
    ScopedLogCapture log;
    Restart();
    AudioSystem& a = audio();
    ASSERT_EQ(log->lines.size(), 1u) << c.key << "\n" << log->Dump();
    EXPECT_EQ(log->lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log->lines[0].text, c.warning);
    // The saved 0 to 100 becomes 0 to 1 here. The case of -1 tells a default from a clamp:
    // clamping would give 0, the default gives 1. The other settings are checked too, as one bad
    // value must not disturb them.
    EXPECT_FLOAT_EQ(a.masterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(a.groupVolume(AudioGroup::Effects), 1.0f);
    EXPECT_FLOAT_EQ(a.groupVolume(AudioGroup::Ambience), 1.0f);
    EXPECT_FALSE(a.muted());
  }
}

TEST_F(AudioSystemTest, PlacedSoundsFadeWithDistanceToTheListenerAndPanAlongItsRight) {
  // minDistance 8, maxDistance 60 (the last 15 m fade out), full pan at 16 m to a side, at most 0.8.
  struct Case {
    const char* name;
    Vector3 source;
    // A yaw of 90 turns the listener's right from +X to -Z, so a source at z = -8 counts as 8 m to
    // its right and gets the gains of the second case.
    float listenerYaw;
    float left, right;
  } cases[] = {
      {"in front, near", {0, 0, 4}, 0, 1.0f, 1.0f},
      {"to the right", {8, 0, 0}, 0, 0.5f, 1.0f},
      {"far to the left: half as loud, never only in one ear", {-16, 0, 0}, 0, 0.5f, 0.1f},
      {"far in front, fading out", {0, 0, 50}, 0, 0.16f * 10.0f / 15.0f, 0.16f * 10.0f / 15.0f},
      {"beyond the maximum", {0, 0, 70}, 0, 0.0f, 0.0f},
      {"the listener turned: behind it is to its right", {0, 0, -8}, 90, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    Restart();
    Listener({0, 0, 0}, c.listenerYaw);
    GameObject* source = GameObject::Create("Source");
    source->transform()->set_position(c.source);
    uint32_t voice = audio().PlayLoopAt(kLoop, AudioGroup::Ambience, source->transform());
    Frames(1);
    VoiceMix mix = sink().LastMix(voice);
    EXPECT_NEAR(mix.gainLeft, c.left, 1e-4f) << c.name;
    EXPECT_NEAR(mix.gainRight, c.right, 1e-4f) << c.name;
  }
}

TEST_F(AudioSystemTest, APlacedSoundFollowsItsTransformAndStopsWhenItIsDestroyed) {
  Listener({0, 0, 0});
  GameObject* source = GameObject::Create("Source");
  source->transform()->set_position({0, 0, 4});
  uint32_t voice = audio().PlayLoopAt(kLoop, AudioGroup::Ambience, source->transform());
  Frames(1);
  source->transform()->set_position({0, 0, 16});
  Frames(1);
  // 8 / 16 = 0.5. The source stays straight ahead, so there is no pan and one ear is enough to
  // check.
  EXPECT_NEAR(sink().LastMix(voice).gainLeft, 0.5f, 1e-4f);
  // The test never stops the voice itself: losing the transform it follows has to end it, and with
  // a single stop sent to the sink.
  Object::Destroy(source);
  Frames(2);
  EXPECT_FALSE(audio().IsPlaying(voice));
  EXPECT_EQ(sink().stopped, std::vector<uint32_t>{voice});
}

TEST_F(AudioSystemTest, PausedOrInTheBackgroundEverythingHoldsAndComesBackOnFocus) {
  struct Case {
    const char* name;
    // The two calls have opposite senses: focus goes away with false, pause begins with true. Each
    // case therefore keeps its own value, and coming back sends the negation.
    void (Runtime::*away)(bool);
    bool awayValue;
  } cases[] = {{"focus lost", &Runtime::SendApplicationFocus, false}, {"paused", &Runtime::SendApplicationPause, true}};
  for (const Case& c : cases) {
    Restart();
    uint32_t click = audio().PlayOneShot(kClick);
    ((*rt).*(c.away))(c.awayValue);
    // 60 frames are one second, 25 times the length of the click, so a one-shot whose time ran on
    // during the suspension would be long finished.
    Frames(60);
    EXPECT_TRUE(sink().suspended) << c.name;
    EXPECT_TRUE(audio().IsPlaying(click)) << c.name << ": a suspended one-shot does not run out";
    ((*rt).*(c.away))(!c.awayValue);
    Frames(1);
    EXPECT_FALSE(sink().suspended) << c.name;
    // With the frame above this makes 0.1 s, more than the 0.04 s the click had left.
    Frames(5);
    EXPECT_FALSE(audio().IsPlaying(click)) << c.name;
  }
}

TEST_F(AudioSystemTest, AMissingClipIsOneWarningAndPlaysNothing) {
  ScopedLogCapture log;
  // 0 is the answer for "no voice". The clip is asked for twice, once in each way of playing, and
  // still just one warning may appear.
  EXPECT_EQ(audio().PlayOneShot("Audio/NoSuchSound"), 0u);
  EXPECT_EQ(audio().PlayLoop("Audio/NoSuchSound"), 0u);
  Frames(2);
  EXPECT_TRUE(sink().played.empty());
  ASSERT_EQ(log->lines.size(), 1u) << log->Dump();
  EXPECT_EQ(log->lines[0].level, LogLevel::Warning);
  // rfind with position 0 matches only at the start, so this is a prefix test; what follows the
  // bracket is left open.
  EXPECT_EQ(log->lines[0].text.rfind("AudioClip.Load: no sound Audio/NoSuchSound (", 0), 0u) << log->lines[0].text;
}

TEST_F(AudioSystemTest, ACrowdOfSoundsIsCappedButALoopStillFindsAPlace) {
  // No frame runs in this loop, so none of the clicks can end and free a voice; the last ten find
  // all places taken.
  for (int i = 0; i < AudioSystem::kMaxVoices + 10; ++i) audio().PlayOneShot(kClick);
  EXPECT_EQ(audio().playingCount(), AudioSystem::kMaxVoices);
  EXPECT_EQ(audio().PlayOneShot(kClick), 0u);
  // At the same full count a one-shot is refused but a loop is let in: it pushes out one one-shot,
  // and the count stays at the cap.
  uint32_t loop = audio().PlayLoop(kLoop);
  EXPECT_NE(loop, 0u);
  EXPECT_EQ(audio().playingCount(), AudioSystem::kMaxVoices);
  EXPECT_EQ(sink().stopped.size(), 1u) << "the oldest one-shot made room";
  // Ten frames are about 0.17 s, well past the 0.04 s of a click.
  Frames(10);
  EXPECT_EQ(audio().playingCount(), 1) << "the one-shots ran out, the loop goes on";
}

TEST_F(AudioSystemTest, APulseReachesOnlyADeviceWithHaptics) {
  EXPECT_FALSE(audio().Pulse(0.5f, 30));
  sink().hasHaptics = true;
  EXPECT_TRUE(audio().Pulse(0.5f, 30));
  // A pulse of zero length is refused even with haptics, so the sink has recorded one pulse from
  // the three calls.
  EXPECT_FALSE(audio().Pulse(0.5f, 0));
  ASSERT_EQ(sink().pulses.size(), 1u);
  EXPECT_EQ(sink().pulses[0].milliseconds, 30);
}

// ---- components ----------------------------------------------------------------------------

TEST_F(AudioSystemTest, APlacedLoopFadesInWhenEnabledAndOutWhenDisabled) {
  GameObject* go = GameObject::Create("Sizzle");
  // Inactive while the component is added and filled in: the sound starts on enabling, and on an
  // active object that would happen before the clip and the fade are set.
  go->SetActive(false);
  PlacedSound* s = go->AddComponent<PlacedSound>();
  s->clip = kLoop;
  s->fadeSeconds = 1.5f;
  go->SetActive(true);
  // No frame has run, so the loop was started within SetActive itself.
  ASSERT_EQ(sink().played.size(), 1u);
  EXPECT_TRUE(sink().played[0].loop);
  EXPECT_FLOAT_EQ(sink().played[0].fadeIn, 1.5f);
  EXPECT_EQ(sink().played[0].group, AudioGroup::Ambience);
  // Kept before disabling, to name the voice that has to stop.
  uint32_t voice = s->voice();
  go->SetActive(false);
  EXPECT_FALSE(audio().IsPlaying(voice));
  EXPECT_EQ(sink().stopped, std::vector<uint32_t>{voice});
  go->SetActive(true);
  EXPECT_EQ(sink().played.size(), 2u) << "enabled again, it plays again";
}

TEST_F(AudioSystemTest, ARepeatedOneShotPlaysWithinItsPausesAndPitchRange) {
  GameObject* go = GameObject::Create("Horn");
  go->SetActive(false);
  PlacedSound* s = go->AddComponent<PlacedSound>();
  s->clip = "Audio/CarHorn";
  s->loop = false;
  s->repeatMin = 2.0f;
  s->repeatMax = 4.0f;
  s->pitchVariation = 0.1f;
  go->SetActive(true);
  EXPECT_TRUE(sink().played.empty()) << "the first horn waits for its pause";
  // 2400 frames are 40 s. Pauses of 4 s at the longest give at least 40 / 4 = 10 horns, and of 2 s
  // at the shortest at most 40 / 2 = 20, so the bounds hold for whatever random pauses are drawn.
  Frames(60 * 40);
  int horns = sink().Count("Audio/CarHorn");
  EXPECT_GE(horns, 10);
  EXPECT_LE(horns, 20);
  // A variation of 0.1 allows pitches from 0.9 to 1.1, and each horn is a start of its own, not a
  // loop.
  for (const auto& p : sink().played) {
    EXPECT_GE(p.mix.pitch, 0.9f);
    EXPECT_LE(p.mix.pitch, 1.1f);
    EXPECT_FALSE(p.loop);
  }
}

}  // namespace

namespace {

TEST(SilentAudioSinkTest, ADayOfSoundsKeepsTheCountsButOnlyTheLatestCalls) {
  // A headless day starts sounds without end; what the sink keeps must not grow with them.
  engine::SilentAudioSink sink;
  engine::AudioClip chatter, coin;
  chatter.name = "Audio/CustomerChatter";
  coin.name = "Audio/CoinPayout";
  constexpr uint32_t kStarts = 200000;
  // Voices count from 1, as 0 means no voice. Every fourth start is a coin: 50000 coins and 150000
  // chatters, which the totals must show in full although the call lists are cut.
  for (uint32_t v = 1; v <= kStarts; ++v) {
    sink.Start(v, v % 4 == 0 ? coin : chatter, engine::AudioGroup::Effects, {1, 1, 1}, false, 0);
    sink.Stop(v, 0);
  }
  EXPECT_EQ(sink.Count("Audio/CoinPayout"), static_cast<int>(kStarts / 4));
  EXPECT_EQ(sink.Count("Audio/CustomerChatter"), static_cast<int>(kStarts - kStarts / 4));
  // Up to twice kRecent is allowed, so a list may run past kRecent before it is trimmed.
  EXPECT_LE(sink.played.size(), 2 * engine::SilentAudioSink::kRecent);
  EXPECT_LE(sink.stopped.size(), 2 * engine::SilentAudioSink::kRecent);
  EXPECT_LE(sink.mixes.size(), 2 * engine::SilentAudioSink::kRecent);
  EXPECT_EQ(sink.played.back().voice, kStarts) << "the latest calls are the ones kept";
  EXPECT_EQ(sink.stopped.back(), kStarts);
  // The last voice was already stopped, yet its mix can still be read.
  EXPECT_EQ(sink.LastMix(kStarts).gainLeft, 1.0f);
}

}  // namespace
