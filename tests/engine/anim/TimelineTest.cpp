// The timeline player: activation at clip edges, signals, wrap modes, Stop, bindings from scenes.
#include "engine/anim/AnimTestUtil.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::animtest {
namespace {

using Lines = std::vector<std::string>;

// The door is shown from 1 s to 2 s; signals at 0 ("Start"), 0.5 and 1.5 s; 3 s long.
const char* kDoorTimeline = R"({"$type": "Engine.TimelineAsset", "duration": 3,
  "tracks": [
    {"name": "Door", "type": "Activation", "clips": [{"start": 1, "duration": 1}]},
    {"name": "Cues", "type": "Signal", "signals": [{"time": 0, "name": "Start"}, {"time": 0.5, "name": "Knock"},
                                                  {"time": 1.5, "name": "Creak"}]},
    {"name": "Lid", "type": "Animation", "clips": [{"start": 2, "duration": 1, "clip": {"$type": "Engine.AnimationClip",
      "length": 1, "curves": [{"path": "", "property": "position", "axes": "y",
      "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]}}]}]})";

// Collects everything the director reports in one list, `events`, so the tests can check the order
// of signals against "played" and "stopped" as well as their number.
class TimelineTest : public AnimTest {
 protected:
  // The base set-up comes first, because it creates the runtime and the scene that the objects
  // below are made in.
  void SetUp() override {
    AnimTest::SetUp();
    door = GameObject::Create("Door");
    lid = GameObject::Create("Lid");
    director = GameObject::Create("Director")->AddComponent<PlayableDirector>();
    director->playableAsset = AssetFromJson<TimelineAsset>(kDoorTimeline);
    // Tracks are bound by name. "Cues" needs no binding, as its signals reach listeners through
    // signalRaised.
    director->SetGenericBinding("Door", door);
    director->SetGenericBinding("Lid", lid);
    director->signalRaised.AddListener([this](PlayableDirector*, const std::string& s) { events.push_back(s); });
    director->played.AddListener([this](PlayableDirector*) { events.push_back("played"); });
    // Writes the time in whole tenths of a second. "stopped at 0" therefore shows that the time
    // was already reset when the listeners were called; a stop reported at 2.9 s would read
    // "stopped at 29".
    director->stopped.AddListener([this](PlayableDirector* d) {
      events.push_back("stopped at " + std::to_string(static_cast<int>(d->time() * 10)));
    });
  }
  // Plain pointers into the scene, not to be used once TearDown has reset the runtime.
  GameObject* door = nullptr;
  GameObject* lid = nullptr;
  PlayableDirector* director = nullptr;
  Lines events;
};

TEST_F(TimelineTest, ActivationFollowsTheClipEdgesSignalsComeOnceAndTheEndStopsTheDirector) {
  ASSERT_DOUBLE_EQ(director->duration(), 3.0);
  EXPECT_EQ(director->state(), PlayState::Paused);
  director->Play();
  EXPECT_EQ(director->state(), PlayState::Playing);
  // Play applies the tracks at time 0 straight away; no frame has run yet.
  EXPECT_FALSE(door->activeSelf()) << "before its clip the door is hidden at once";
  struct Step {
    double until;
    bool doorActive;
    Lines events;
  };
  // The expected events are running totals, so a signal that came twice would fail the next step
  // too.
  for (const Step& s : {Step{0.9, false, {"played", "Start", "Knock"}}, Step{1.1, true, {"played", "Start", "Knock"}},
                        Step{1.9, true, {"played", "Start", "Knock", "Creak"}},
                        Step{2.5, false, {"played", "Start", "Knock", "Creak"}}}) {
    // Running only the remaining time keeps the rounding to whole frames from adding up over the
    // steps.
    rt->RunSeconds(s.until - director->time());
    EXPECT_EQ(door->activeSelf(), s.doorActive) << "at " << director->time();
    EXPECT_EQ(events, s.events) << "at " << director->time();
  }
  // The lid's clip starts at 2 s and rises 1 per second, so at 2.5 s y is 0.5. The tolerance is a
  // little more than one frame of 1/60 s.
  EXPECT_NEAR(lid->transform()->localPosition().y, director->time() - 2.0, 0.02) << "the lid rises in its clip";
  rt->RunSeconds(1.0);
  EXPECT_EQ(events, (Lines{"played", "Start", "Knock", "Creak", "stopped at 0"}));
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
  // The time is back at 0, but the lid stays up: stopping does not apply the tracks at 0 again.
  EXPECT_NEAR(lid->transform()->localPosition().y, 1.0f, 1e-4f) << "the last frame was applied before stopping";
  rt->RunSeconds(1.0);
  EXPECT_EQ(events.size(), 5u) << "a stopped director stays quiet";
}

TEST_F(TimelineTest, StopResetsAndThePlayerStartsAfreshWhilePauseKeepsThePlace) {
  director->Play();
  rt->RunSeconds(1.5);
  director->Pause();
  double at = director->time();
  rt->RunSeconds(1.0);
  EXPECT_DOUBLE_EQ(director->time(), at);
  director->Resume();
  // Playback goes on from about 1.5 to 1.7 s, inside the door's clip from 1 to 2 s.
  rt->RunSeconds(0.2);
  EXPECT_GT(director->time(), at);
  EXPECT_TRUE(door->activeSelf());

  director->Stop();
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
  director->Stop();  // nothing left to stop
  // The second Stop found the director already stopped and notified nobody.
  EXPECT_EQ(std::count(events.begin(), events.end(), "stopped at 0"), 1);

  events.clear();
  director->Play();
  rt->RunSeconds(0.7);
  EXPECT_EQ(events, (Lines{"played", "Start", "Knock"})) << "signals come again in a new playback";
  EXPECT_FALSE(door->activeSelf());

  // Setting the time moves the tracks but raises nothing on the way.
  director->set_time(1.6);
  // 1.6 lies in the door's clip, so the door shows without a frame being run. The jump passes
  // "Creak" at 1.5, which must not be made up for by the frames that follow.
  EXPECT_TRUE(door->activeSelf());
  rt->RunSeconds(0.1);
  EXPECT_EQ(events, (Lines{"played", "Start", "Knock"}));
}

// Hold and Loop differ at the end of the 3 s: one stays playing at the end, the other begins
// again, and neither reports a stop.
TEST_F(TimelineTest, HoldKeepsTheLastFrameAndLoopStartsOverWithItsSignals) {
  director->extrapolationMode = DirectorWrapMode::Hold;
  director->Play();
  rt->RunSeconds(4.0);
  EXPECT_EQ(director->state(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(director->time(), 3.0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "stopped at 0"), 0);
  // A held director never stops by itself, so it is ended by hand before the next mode is tried.
  director->Stop();

  events.clear();
  director->extrapolationMode = DirectorWrapMode::Loop;
  director->Play();
  rt->RunSeconds(3.6);
  // 3.6 s is one full pass and 0.6 s of the second, enough for "Start" at 0 and "Knock" at 0.5
  // again. "played" is not repeated, as looping is still the same playback.
  EXPECT_EQ(events, (Lines{"played", "Start", "Knock", "Creak", "Start", "Knock"}));
  EXPECT_LT(director->time(), 1.0);
  EXPECT_EQ(director->state(), PlayState::Playing);
}

TEST_F(TimelineTest, UnscaledPlayersIgnoreTheTimeScaleAndManualOnesWaitToBeTold) {
  // The time scale is global, so it is put back on leaving the test by whatever path; a scale left
  // at 0 would freeze the tests that run later.
  struct RestoreScale {
    ~RestoreScale() { Time::set_timeScale(1.0f); }
  } restore;
  Time::set_timeScale(0.0f);
  director->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
  director->Play();
  // 0.67 s of unscaled time lies between "Knock" at 0.5 and "Creak" at 1.5.
  rt->RunFrames(40);  // 2/3 s at 60 frames per second
  EXPECT_EQ(events, (Lines{"played", "Start", "Knock"}));
  director->Stop();

  director->timeUpdateMode = DirectorUpdateMode::Manual;
  Time::set_timeScale(1.0f);
  director->Play();
  // 1.5 s of frames would have shown the door and raised signals in the other modes. A manual
  // director moves only when its time is set.
  rt->RunFrames(90);
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
  EXPECT_FALSE(door->activeSelf());
  director->set_time(1.5);
  EXPECT_TRUE(door->activeSelf());
}

// The nested Stop runs while the first is still notifying. The director must count as stopped
// before it calls its listeners, or this handler would call itself without end.
TEST_F(TimelineTest, AStoppedListenerCanStopTheDirectorAgainWithoutASecondNotification) {
  // The cutscene pattern: the stop handler tidies up and stops the player itself.
  director->stopped.AddListener([](PlayableDirector* d) { d->Stop(); });
  director->Play();
  rt->RunSeconds(3.5);
  EXPECT_EQ(std::count(events.begin(), events.end(), "stopped at 0"), 1);
}

TEST_F(AnimFileTest, ASceneDirectorPlaysItsTimelineFileOnTheBoundObject) {
  // Covers the load of the scene and of the timeline it names, which must both pass without a
  // message.
  ScopedLogCapture log;
  Json scene = Json::parse(R"({"objects": [
    {"name": "Props", "id": 1},
    {"name": "Director", "components": [{"type": "PlayableDirector", "playableAsset": "Anim/Cutscene",
      "playOnAwake": false, "wrapMode": "None", "bindings": [{"track": "Props", "object": 1}]}]}]})");
  ASSERT_TRUE(SceneLoader::LoadJsonInto(rt->activeScene(), scene, "inline"));
  EXPECT_TRUE(log->lines.empty()) << log->Dump();
  auto* director = GameObject::Find("Director")->GetComponent<PlayableDirector>();
  GameObject* props = GameObject::Find("Props");
  ASSERT_TRUE(director && director->playableAsset);
  // The binding in the JSON gives the object's id, which the loader has turned into the object
  // itself.
  EXPECT_EQ(director->GetGenericBinding("Props"), props);
  EXPECT_DOUBLE_EQ(director->duration(), 2.0);
  rt->RunSeconds(0.2);
  EXPECT_TRUE(props->activeSelf()) << "not played on awake: nothing touched the props";
  Lines signals;
  director->signalRaised.AddListener([&](PlayableDirector*, const std::string& s) { signals.push_back(s); });
  director->Play();
  // Play hides the props at once, as the door's test shows for a clip that has not begun.
  EXPECT_FALSE(props->activeSelf());
  rt->RunSeconds(1.1);
  EXPECT_TRUE(props->activeSelf());
  EXPECT_EQ(signals, (Lines{"Bang"}));
  // 1.1 + 1.0 is 2.1 s, past the 2 s duration. With wrap mode None the director stops there and
  // leaves the props hidden.
  rt->RunSeconds(1.0);
  EXPECT_FALSE(props->activeSelf());
  EXPECT_EQ(director->state(), PlayState::Paused);
}

}  // namespace
}  // namespace engine::animtest
