// The people, cars and fire of resources/ (written by tools/make_characters.py): every look loads
// with the children the simulation finds by name, every animator parameter plays a pose of its
// own, the carry layer brings the hands to the tray, and the props, cars and fire are in place.
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/EngineTypes.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// The contract with the simulation: these names exactly.
const std::vector<std::string> kParameters = {"isWalking", "isEating",      "isBuying",   "isInteracting", "isTexting",
                                              "isOnPhone", "isUsingTablet", "isStanding", "isAngry",       "isBored",
                                              "inBathroom", "isPanicking",  "isCooking",  "FightingFire"};

// The name is appended to "Characters/Looks/" to form the template path, and its prefix also
// steers the tests: "Seated" looks skip the height checks and only "Child" looks enter the running
// test. A look renamed out of its prefix therefore leaves a test silently instead of failing it.
struct LookCase {
  const char* name;
  float minHeight, maxHeight;  // to the top of the hair, cap or chef's hat
};
const std::vector<LookCase> kWalkingLooks = {
    {"Customer0", 1.5f, 1.95f}, {"Customer1", 1.5f, 1.95f}, {"Customer2", 1.5f, 1.95f}, {"Customer3", 1.5f, 1.95f},
    {"Customer4", 1.5f, 1.95f}, {"Customer5", 1.5f, 1.95f}, {"Staff0", 1.5f, 2.05f},    {"Staff1", 1.5f, 2.05f},
    {"Staff2", 1.5f, 2.05f},    {"Child0", 0.85f, 1.3f},    {"Child1", 0.85f, 1.3f},    {"Child2", 0.85f, 1.3f},
    {"Child3", 0.85f, 1.3f}};
const std::vector<LookCase> kSeatedLooks = {
    {"Seated0", 1.5f, 1.95f}, {"Seated1", 1.5f, 1.95f}, {"Seated2", 1.5f, 1.95f}, {"Seated3", 1.5f, 1.95f}};

/// One transform's local placement.
struct Placement {
  Quaternion rotation;
  Vector3 position, scale;
};
using Pose = std::vector<Placement>;

// Walks the hierarchy depth first, each parent before its children, so index i stands for the same
// joint in any two poses taken from rigs of the same shape. The values are local: moving or
// turning a parent changes the parent's own entry and leaves its children's entries alone.
void Collect(Transform* t, Pose& out) {
  out.push_back({t->localRotation(), t->localPosition(), t->localScale()});
  for (int32_t i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}

/// How far apart two poses of the same rig are: the largest joint turn in degrees, with a prop
/// appearing or vanishing (scale 0 against 1) or a joint moving 10 cm counted as 90 degrees.
float Difference(const Pose& a, const Pose& b) {
  float worst = 0.0f;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    worst = std::max(worst, Quaternion::Angle(a[i].rotation, b[i].rotation));
    // A prop growing from (0, 0, 0) to (1, 1, 1) covers a distance of about 1.73 and so scores
    // about 156, well over the 25 that the tests use for a clear change of pose.
    worst = std::max(worst, Vector3::Distance(a[i].scale, b[i].scale) * 90.0f);
    // Positions are weighted so that small shifts stay minor: 1 cm scores 9, and a joint has to
    // move almost 3 cm to pass 25 on its own.
    worst = std::max(worst, Vector3::Distance(a[i].position, b[i].position) * 900.0f);
  }
  return worst;
}

// A missing child gives NaN instead of a null dereference. Every ordered comparison with NaN is
// false, so an EXPECT_GT on the result fails as it would for a child that is too low.
float WorldTop(GameObject* root, const char* name) {
  Transform* t = root->transform()->Find(name);
  return t ? t->position().y : std::numeric_limits<float>::quiet_NaN();
}

/// The lowest and highest points of the look's visible meshes.
std::pair<float, float> VerticalExtent(GameObject* root) {
  // The range starts inside out, so the first visible mesh sets both ends. With no visible mesh it
  // stays that way, and a check that the lowest point is near 0 fails.
  float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
    // Pose props are hidden by a scale near zero while their renderers stay in the list, so they
    // have to be dropped here or their place in the hand could stretch the range.
    if (r->transform()->lossyScale().x < 1e-4f) continue;  // a pose prop, hidden
    Bounds b = r->bounds();
    lo = std::min(lo, b.min().y);
    hi = std::max(hi, b.max().y);
  }
  return {lo, hi};
}

/// The eating state names the simulation's behaviour; where the simulation's types are not
/// registered in this test run, a stand-in that does nothing takes the name (registering the
/// real type later replaces it).
constexpr const char* kEatBehaviour = "AI.EatStateBehaviour";
class StandInBehaviour : public StateMachineBehaviour {};

// Each test gets a fresh Runtime with one empty scene. The types are registered before anything is
// loaded, because templates and controllers name their components and behaviours and those names
// must resolve by then.
class CharacterLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    if (!StateMachineBehaviour::Create(kEatBehaviour))
      StateMachineBehaviour::RegisterFactory(kEatBehaviour, [] { return std::make_unique<StandInBehaviour>(); });
    rt = std::make_unique<Runtime>();
    rt->CreateScene("Looks");
  }
  void TearDown() override { rt.reset(); }

  // Returns null after recording a failure when the template does not load. It uses EXPECT because
  // a fatal gtest assertion cannot be used in a function that returns a value, so a caller that
  // needs the object has to assert on the result itself.
  GameObject* Make(const std::string& path, const Vector3& at = Vector3()) {
    GameObject* tpl = Resources::Load<GameObject>(path);
    EXPECT_TRUE(tpl) << path;
    if (!tpl) return nullptr;
    GameObject* go = Instantiate(tpl);
    go->transform()->set_position(at);
    return go;
  }
  /// Advances the animator in frame-sized steps.
  static void Play(Animator* a, float seconds) {
    // Evaluates this one animator directly: the runtime is not ticked, so particles and other
    // objects stand still meanwhile. Time is rounded up to whole steps, and two animators played
    // for the same seconds take the same number of steps and stay comparable.
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) a->Evaluate(1.0f / 60.0f);
  }

  std::unique_ptr<Runtime> rt;
};

TEST_F(CharacterLooksTest, EveryLookLoadsStandingOnTheGroundWithTheChildrenTheSimulationFinds) {
  std::vector<LookCase> all = kWalkingLooks;
  all.insert(all.end(), kSeatedLooks.begin(), kSeatedLooks.end());
  for (const LookCase& c : all) {
    SCOPED_TRACE(c.name);
    // Opened before the look is made, so that messages from loading it are caught as well as those
    // from its first animation steps.
    ScopedLogCapture log;
    GameObject* look = Make(std::string("Characters/Looks/") + c.name);
    ASSERT_TRUE(look);
    auto* animator = look->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    ASSERT_TRUE(animator->controller);
    // Half a second of playing comes before every check below: it makes the clips bind, which is
    // when a path that does not fit this look would be logged, and it puts the body in its
    // standing pose before the height is measured.
    Play(animator, 0.5f);
    EXPECT_TRUE(log->lines.empty()) << "binding the clips to this look: " << log->Dump();

    // Tray and bag are direct children, hidden until the simulation shows them; the burger
    // eaten at the table waits in the right hand.
    for (const char* child : {"Tray", "BurgerPack", "MoodAnchor"}) {
      Transform* t = look->transform()->Find(child);
      ASSERT_TRUE(t) << child;
      // The right side is true for MoodAnchor alone, so the anchor must start active and the other
      // two inactive. activeSelf reads the child's own flag, whatever its parents' state.
      EXPECT_EQ(t->gameObject()->activeSelf(), std::string(child) == "MoodAnchor") << child;
    }
    // The full path is part of the check: a bone renamed or moved anywhere along it makes Find
    // return null here.
    Transform* burger = look->transform()->Find("Model/Hips/Torso/ArmR/ElbowR/HandR/Burger");
    ASSERT_TRUE(burger);
    EXPECT_FALSE(burger->gameObject()->activeSelf());

    if (std::string(c.name).rfind("Seated", 0) == 0) continue;  // they sit: no standing height
    auto [lo, hi] = VerticalExtent(look);
    EXPECT_NEAR(lo, 0.0f, 0.03f) << "feet on the ground";
    EXPECT_GE(hi, c.minHeight);
    EXPECT_LE(hi, c.maxHeight);
    EXPECT_GT(WorldTop(look, "MoodAnchor"), hi + 0.2f) << "the mood bubble floats clear of the head";
  }
}

// Checks the data shared by the walking people: which bools exist, in which order, and what each
// layer is for. It reads the controller asset directly and needs no look or animator.
TEST_F(CharacterLooksTest, TheControllerHasTheAgreedBoolsAndTheCarryLayerSecond) {
  auto controller = Resources::Load<AnimatorController>("Characters/Animation/Character");
  ASSERT_TRUE(controller);
  std::vector<std::string> names;
  for (const auto& p : controller->parameters) {
    EXPECT_EQ(p.type, AnimatorControllerParameterType::Bool) << p.name;
    EXPECT_FALSE(p.defaultBool) << p.name;
    names.push_back(p.name);
  }
  // Vectors compare element by element, so a parameter that is missing, extra or merely in another
  // place fails here.
  EXPECT_EQ(names, kParameters);
  // Fatal, because the lines below index layers 0 and 1.
  ASSERT_EQ(controller->layers.size(), 2u);
  // A state that is not found gives a negative index. That has to be ruled out before the cast to
  // size_t, which would turn it into a huge one.
  int eatState = controller->FindState(0, Animator::StringToHash("Eat"));
  ASSERT_GE(eatState, 0);
  EXPECT_EQ(controller->layers[0].stateMachine.states[static_cast<size_t>(eatState)].behaviours,
            std::vector<std::string>{kEatBehaviour})
      << "the burger shows while eating";
  EXPECT_EQ(controller->layers[1].name, "Carry");
  EXPECT_EQ(controller->layers[1].defaultWeight, 0.0f) << "the simulation turns the carry pose on";
}

// Nothing drives a playground child's animator: left alone it runs, exactly as when walking is
// on, and it still answers the walking people's bools.
TEST_F(CharacterLooksTest, ChildrenRunWhenNothingDrivesThemAndAnswerTheSameBools) {
  auto controller = Resources::Load<AnimatorController>("Characters/Animation/Child");
  ASSERT_TRUE(controller);
  std::vector<std::string> names;
  for (const auto& p : controller->parameters) names.push_back(p.name);
  EXPECT_EQ(names, kParameters);
  ASSERT_EQ(controller->layers.size(), 2u);
  EXPECT_EQ(controller->layers[1].name, "Carry");

  for (const LookCase& c : kWalkingLooks) {
    if (std::string(c.name).rfind("Child", 0) != 0) continue;
    // Three copies of the same child run side by side: one with no bool set, one walking and one
    // eating. The first must match the second and differ from the third.
    SCOPED_TRACE(c.name);
    GameObject* alone = Make(std::string("Characters/Looks/") + c.name);
    GameObject* walking = Make(std::string("Characters/Looks/") + c.name, Vector3(2, 0, 0));
    GameObject* eating = Make(std::string("Characters/Looks/") + c.name, Vector3(4, 0, 0));
    auto* a = alone->GetComponent<Animator>();
    ASSERT_EQ(a->controller, controller);
    walking->GetComponent<Animator>()->SetBool("isWalking", true);
    walking->GetComponent<Animator>()->Play("Walk", 0);  // in step with the one left alone
    eating->GetComponent<Animator>()->SetBool("isEating", true);
    // These hold the largest difference seen over 30 samples, 1.5 seconds in all. Being under 1
    // therefore means the two agree in every sample, while being over 25 needs just one sample
    // that differs clearly.
    float runVsWalk = 0.0f, runVsEat = 0.0f, runMoved = 0.0f;
    Pose first;
    for (int s = 0; s < 30; ++s) {
      for (GameObject* g : {alone, walking, eating}) Play(g->GetComponent<Animator>(), 0.05f);
      Pose pa, pw, pe;
      // Collected from Model and not from the look's root. The three copies stand 2 units apart,
      // and the root's own position would add at least 2 * 900 = 1800 to every difference, hiding
      // the poses.
      Collect(alone->transform()->Find("Model"), pa);
      Collect(walking->transform()->Find("Model"), pw);
      Collect(eating->transform()->Find("Model"), pe);
      if (s == 0) first = pa;
      runVsWalk = std::max(runVsWalk, Difference(pa, pw));
      runVsEat = std::max(runVsEat, Difference(pa, pe));
      runMoved = std::max(runMoved, Difference(first, pa));
    }
    // The state's name is checked besides the pose: the child left alone has to be in a state
    // called Run, although its motion equals that of Walk.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_GT(runMoved, 25.0f) << "the legs swing";
    EXPECT_LT(runVsWalk, 1.0f) << "running alone is the walk";
    EXPECT_GT(runVsEat, 25.0f) << "a bool still changes the pose";
  }
}

// Each parameter on its own: a pose of its own, unlike standing idle and unlike every other.
TEST_F(CharacterLooksTest, EveryParameterPlaysAPoseOfItsOwn) {
  // The empty name at index 0 means that no bool is set. The same index is used for states,
  // animators and samples, so parameter k of the list is found at k + 1 in all three.
  std::vector<std::string> states = {""};  // idle first
  states.insert(states.end(), kParameters.begin(), kParameters.end());
  std::vector<Animator*> animators;
  for (size_t i = 0; i < states.size(); ++i) {
    GameObject* look = Make("Characters/Looks/Customer0", Vector3(static_cast<float>(i) * 2.0f, 0.0f, 0.0f));
    ASSERT_TRUE(look);
    auto* a = look->GetComponent<Animator>();
    if (!states[i].empty()) a->SetBool(states[i], true);
    animators.push_back(a);
  }
  // Past the cross-fade, then samples over a few seconds: every clip loops within that time.
  for (Animator* a : animators) Play(a, 0.5f);
  std::vector<std::vector<Pose>> samples(states.size());
  for (int s = 0; s < 40; ++s) {
    for (size_t i = 0; i < states.size(); ++i) {
      Play(animators[i], 0.1f);
      Pose p;
      Collect(animators[i]->transform(), p);
      samples[i].push_back(std::move(p));
    }
  }
  auto apart = [&](size_t i, size_t j) {
    float d = 0.0f;
    for (size_t s = 0; s < samples[i].size(); ++s) d = std::max(d, Difference(samples[i][s], samples[j][s]));
    return d;
  };
  for (size_t i = 1; i < states.size(); ++i) {
    EXPECT_GT(apart(i, 0), 25.0f) << states[i] << " hardly differs from standing idle";
    for (size_t j = i + 1; j < states.size(); ++j)
      EXPECT_GT(apart(i, j), 15.0f) << states[i] << " and " << states[j] << " look alike";
  }
  // A pose that stood still would not read as eating or panicking: each one moves over time.
  for (size_t i = 0; i < states.size(); ++i) {
    float moved = 0.0f;
    // Each sample is compared with the first and not with its neighbour, so a slow movement adds
    // up over the 4 seconds (40 samples, 0.1 seconds apart) instead of being judged by its small
    // steps.
    for (size_t s = 1; s < samples[i].size(); ++s) moved = std::max(moved, Difference(samples[i][0], samples[i][s]));
    EXPECT_GT(moved, 3.0f) << (states[i].empty() ? "idle" : states[i]) << " is frozen";
  }
}

TEST_F(CharacterLooksTest, APosePropShowsExactlyWhileItsPosePlays) {
  const std::string hand = "Model/Hips/Torso/ArmR/ElbowR/HandR/", handL = "Model/Hips/Torso/ArmL/ElbowL/HandL/";
  struct Case {
    const char* parameter;
    std::vector<std::string> props;
  };
  const std::vector<Case> cases = {
      {"isTexting", {hand + "Phone"}},
      {"isOnPhone", {hand + "Phone"}},
      {"isUsingTablet", {handL + "Tablet"}},
      {"isBuying", {hand + "Money"}},
      {"isCooking", {handL + "Pan", hand + "Spatula"}},
      {"FightingFire", {hand + "Extinguisher", hand + "Extinguisher/Spray"}},
      {"isAngry", {"Model/Hips/Torso/Head/AngerMark"}},
  };
  // A prop used by two poses, such as the phone, is listed twice. That only repeats its check.
  std::vector<std::string> allProps;
  for (const Case& c : cases) allProps.insert(allProps.end(), c.props.begin(), c.props.end());
  // Visibility is read from the scale, since the poses show and hide their props that way. The
  // world scale is used so that a part vanishes with its parent, as the spray does with the
  // extinguisher. A wrong path is recorded as a failure and counts as not shown.
  auto shown = [](GameObject* look, const std::string& path) {
    Transform* t = look->transform()->Find(path);
    EXPECT_TRUE(t) << path;
    return t && t->lossyScale().x > 0.5f;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    GameObject* look = Make("Characters/Looks/Staff1");
    auto* a = look->GetComponent<Animator>();
    // The idle check comes first as a baseline: a prop that was visible from the start would
    // otherwise pass as shown by its pose.
    Play(a, 0.5f);
    for (const auto& p : allProps) EXPECT_FALSE(shown(look, p)) << p << " shows while idle";
    a->SetBool(c.parameter, true);
    Play(a, 0.5f);
    for (const auto& p : allProps) {
      // The expectation runs both ways: while texting the phone must show, and the tablet, money,
      // pan and every other prop in the list must not.
      bool mine = std::find(c.props.begin(), c.props.end(), p) != c.props.end();
      EXPECT_EQ(shown(look, p), mine) << p;
    }
    // Both bools change between two steps, so the look goes from the pose towards walking. The
    // pose's props must be hidden again half a second later, which fails if nothing brings their
    // scale back down.
    a->SetBool(c.parameter, false);
    a->SetBool("isWalking", true);
    Play(a, 0.5f);
    for (const auto& p : c.props) EXPECT_FALSE(shown(look, p)) << p << " is carried off into the walk";
  }
}

TEST_F(CharacterLooksTest, WhenSeveralBoolsAreOnTheFirstOfThePriorityListPlays) {
  // A state that turns its own bool on before another's is off never flickers between the two.
  GameObject* look = Make("Characters/Looks/Customer0");
  auto* a = look->GetComponent<Animator>();
  a->SetBool("isWalking", true);
  a->SetBool("isPanicking", true);
  // A full second leaves time for the cross-fades, so what is read next is where the animator
  // settles and not a state it passes through.
  Play(a, 1.0f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Panic"));
  // Being in Panic is not enough: a controller that kept switching between the two could be caught
  // there by chance. No transition may be under way either.
  EXPECT_FALSE(a->IsInTransition(0));
  // isWalking has stayed on all along, so turning panic off is enough to bring the walk back
  // without setting anything new.
  a->SetBool("isPanicking", false);
  Play(a, 1.0f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  a->SetBool("isWalking", false);
  Play(a, 1.0f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(CharacterLooksTest, TheCarryLayerHoldsTheTrayInBothHandsForEveryLook) {
  for (const LookCase& c : kWalkingLooks) {
    SCOPED_TRACE(c.name);
    GameObject* look = Make(std::string("Characters/Looks/") + c.name);
    ASSERT_TRUE(look);
    auto* a = look->GetComponent<Animator>();
    // Walking is switched on because its arm swing is what the carry layer has to override. With
    // idle arms the test would prove less.
    a->SetBool("isWalking", true);
    look->transform()->Find("Tray")->gameObject()->SetActive(true);
    Transform* tray = look->transform()->Find("Tray/TrayModel");
    Transform* handL = look->transform()->Find("Model/Hips/Torso/ArmL/ElbowL/HandL");
    Transform* handR = look->transform()->Find("Model/Hips/Torso/ArmR/ElbowR/HandR");
    ASSERT_TRUE(tray && handL && handR);
    Play(a, 0.5f);
    // With the layer's weight still 0 the right hand must hang at least 10 cm below the tray. This
    // shows that the later match comes from the layer and not from the walk itself.
    EXPECT_LT(handR->position().y, tray->position().y - 0.1f) << "without the layer the arms swing low";

    a->SetLayerWeight(a->GetLayerIndex("Carry"), 1.0f);
    for (int s = 0; s < 6; ++s) {  // across a walking cycle
      Play(a, 0.1f);
      for (Transform* hand : {handL, handR}) {
        // In the tray's own units (a child's tray is smaller): the board is 0.62 by 0.42.
        Vector3 local = (hand->position() - tray->position()) / tray->lossyScale().x;
        // Dividing by the tray's scale makes one set of limits fit every size: a hand 0.14 from
        // the centre of a tray at half scale reads as 0.28. The offset is not rotated, so this
        // relies on the look facing +Z, as it does when made.
        EXPECT_NEAR(local.y, 0.03f, 0.08f) << hand->name() << " at the tray's edge, height";
        EXPECT_NEAR(local.z, 0.0f, 0.16f) << hand->name() << " beside the tray, depth";
        // Half the board's width is 0.31, so 0.28 lies just inside its edge. The absolute value
        // accepts either side, which is why a separate check below tells left from right.
        EXPECT_NEAR(std::abs(local.x), 0.28f, 0.08f) << hand->name() << " under the tray's side";
      }
      EXPECT_LT(handL->position().x, handR->position().x) << "left hand on the left";
    }
  }
}

TEST_F(CharacterLooksTest, TheTakeAwayBagSwingsWithTheRightHandWhileWalking) {
  for (const char* name : {"Customer0", "Customer2", "Child1"}) {
    SCOPED_TRACE(name);
    GameObject* look = Make(std::string("Characters/Looks/") + name);
    auto* a = look->GetComponent<Animator>();
    look->transform()->Find("BurgerPack")->gameObject()->SetActive(true);
    a->SetBool("isWalking", true);
    Transform* bag = look->transform()->Find("BurgerPack/BagModel");
    Transform* hand = look->transform()->Find("Model/Hips/Torso/ArmR/ElbowR/HandR");
    Play(a, 0.5f);
    // Starting values beyond any real position, so the first sample replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int s = 0; s < 12; ++s) {
      Play(a, 0.05f);
      // This and the swing check need each other: a bag hanging still by a still hand would pass
      // the distance alone, and a bag swinging by itself would pass the range alone.
      EXPECT_LT(Vector3::Distance(bag->position(), hand->position()), 0.14f) << "the bag's handle stays in the hand";
      lowest = std::min(lowest, bag->position().z);
      highest = std::max(highest, bag->position().z);
    }
    EXPECT_GT(highest - lowest, 0.2f) << "it swings";
  }
}

TEST_F(CharacterLooksTest, SeatedCrowdMembersSitAndPlayEachTriggerOnceBeforeSittingAgain) {
  auto controller = Resources::Load<AnimatorController>("Characters/Animation/Seated");
  ASSERT_TRUE(controller);
  for (const char* trigger : {"Talk", "Laugh", "Cheer", "Drink"}) {
    SCOPED_TRACE(trigger);
    GameObject* look = Make("Characters/Looks/Seated1");
    auto* a = look->GetComponent<Animator>();
    ASSERT_EQ(a->controller, controller);
    Play(a, 0.3f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
    // The hips' height tells sitting from standing independently of the state's name, which could
    // be right while the clip is wrong.
    EXPECT_LT(look->transform()->Find("Model/Hips")->position().y, 0.7f) << "on a seat, not standing";
    Pose sitting;
    Collect(look->transform(), sitting);
    // The trigger is set once and never reset here, so the return to Sit further down also shows
    // that it was used up by its transition.
    a->SetTrigger(trigger);
    float moved = 0.0f;
    for (int s = 0; s < 10; ++s) {
      Play(a, 0.1f);
      Pose p;
      Collect(look->transform(), p);
      // The maximum over one second is kept because a gesture may already be on its way back when
      // the last sample is taken.
      moved = std::max(moved, Difference(sitting, p));
    }
    EXPECT_GT(moved, 25.0f);
    // Together with the second above this gives each gesture 4 seconds to finish and blend back. A
    // longer clip would need a longer wait here.
    Play(a, 3.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Sit")) << "a gesture plays once";
  }
}

TEST_F(CharacterLooksTest, PropsAndCarsLoadWithTheirPartsInPlace) {
  for (const char* path : {"Props/Tray", "Props/BurgerPack", "Props/Burger", "Props/Drink", "Props/Fries"}) {
    GameObject* prop = Make(path);
    ASSERT_TRUE(prop) << path;
    // Loading alone could succeed with an empty object, so at least one renderer is required
    // somewhere below the root.
    EXPECT_FALSE(prop->GetComponentsInChildren<MeshRenderer>().empty()) << path;
  }
  for (const char* path : {"Vehicles/Car0", "Vehicles/Car1", "Vehicles/Car2"}) {
    SCOPED_TRACE(path);
    GameObject* car = Make(path);
    ASSERT_TRUE(car);
    auto [lo, hi] = VerticalExtent(car);
    EXPECT_NEAR(lo, 0.0f, 0.02f) << "wheels on the road";
    EXPECT_GT(hi, 1.2f);
    Transform* head = car->transform()->Find("HeadLightL");
    Transform* tail = car->transform()->Find("TailLightL");
    ASSERT_TRUE(head && tail);
    // The lights are compared by world z: the front pair has to lie more than 3 units ahead, so a
    // car modelled backwards fails even if all its parts exist.
    EXPECT_GT(head->position().z, tail->position().z + 3.0f) << "the front is +Z";
    EXPECT_TRUE(car->transform()->Find("MoodAnchor"));
  }
}

TEST_F(CharacterLooksTest, TheFireLookBurnsWithFlamesAndSmokeAndGoesOutAsOne) {
  GameObject* fire = Make("Kitchen/FireLook");
  ASSERT_TRUE(fire);
  auto* flames = fire->GetComponent<ParticleSystem>();
  ASSERT_TRUE(flames) << "the fire's own system is the flames";
  Transform* smokeT = fire->transform()->Find("Smoke");
  ASSERT_TRUE(smokeT);
  auto* smoke = smokeT->gameObject()->GetComponent<ParticleSystem>();
  ASSERT_TRUE(smoke);
  // Particles advance with the runtime, not with an animator, so this test runs the runtime
  // instead of using the Play helper.
  rt->RunSeconds(2.0);
  EXPECT_GT(flames->particleCount(), 15);
  EXPECT_GT(smoke->particleCount(), 10);
  // Starting at 0 means that a system without particles above the ground fails the height checks
  // below.
  float flameTop = 0.0f, smokeTop = 0.0f;
  for (const auto& p : flames->particles()) flameTop = std::max(flameTop, p.position.y);
  for (const auto& p : smoke->particles()) smokeTop = std::max(smokeTop, p.position.y);
  EXPECT_GT(flameTop, 0.4f) << "flames rise";
  EXPECT_GT(smokeTop, flameTop + 0.5f) << "smoke rises above them";

  // Only the system on the root is stopped, yet the smoke child has to die out too: whoever puts
  // out the fire holds just the one component. Four seconds let the particles already in the air
  // reach the end of their lives.
  flames->Stop();
  rt->RunSeconds(4.0);
  for (ParticleSystem* ps : fire->GetComponentsInChildren<ParticleSystem>())
    EXPECT_EQ(ps->particleCount(), 0) << ps->gameObject()->name() << " still burning";
  // Starting works the same way as stopping: the call on the root has to bring the child's smoke
  // back.
  flames->Play();
  rt->RunSeconds(0.5);
  EXPECT_GT(smoke->particleCount(), 0) << "lit again, smoke and all";
  EXPECT_TRUE(fire->GetComponentsInChildren<MeshRenderer>().empty()) << "nothing of the fire outlasts its flames";
}

// The kitchen on fire, shown for as long as it counts as burning: soot stays, a haze keeps rising
// after the flames are out.
TEST_F(CharacterLooksTest, TheKitchenOnFireShowsSootAndAHazeOfSmoke) {
  GameObject* look = Make("Kitchen/SmokeLook");
  ASSERT_TRUE(look);
  Transform* soot = look->transform()->Find("Soot");
  ASSERT_TRUE(soot);
  EXPECT_TRUE(soot->gameObject()->GetComponent<MeshRenderer>());
  Transform* haze = look->transform()->Find("Haze");
  ASSERT_TRUE(haze);
  auto* ps = haze->gameObject()->GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  // The haze starts empty and needs time both to fill and to climb before its count and height
  // mean anything.
  rt->RunSeconds(3.0);
  EXPECT_GT(ps->particleCount(), 5);
  float top = 0.0f;
  for (const auto& p : ps->particles()) top = std::max(top, p.position.y);
  EXPECT_GT(top, 1.0f) << "the haze rises";
}

TEST_F(CharacterLooksTest, ThePreviewScenesLoadEveryLookAndPoseWithoutComplaint) {
  for (const char* scene : {"LooksPreview", "LooksPreviewClose", "LooksInRestaurant"}) {
    SCOPED_TRACE(scene);
    // A new capture for each scene, so one scene's lines are not counted against the next.
    ScopedLogCapture log;
    ASSERT_TRUE(rt->LoadSceneNow(scene));
    rt->RunSeconds(1.0);
    // The restaurant the cast stands in also holds the game's own objects, whose types this
    // test leaves unregistered: their lines are the restaurant's, not the looks'.
    std::vector<std::string> complaints;
    // rfind with position 0 can match only at the start, so this drops lines beginning with that
    // prefix and keeps one that merely mentions it further on. The failure message still prints
    // the whole log.
    for (const auto& line : log->lines)
      if (line.text.rfind("Restaurant/Restaurant: ", 0) != 0) complaints.push_back(line.text);
    EXPECT_TRUE(complaints.empty()) << log->Dump();
    // Guards against a scene that loads empty and so has nothing to complain about.
    EXPECT_GE(Object::FindObjectsOfType<Animator>().size(), 30u);
  }
}

TEST_F(CharacterLooksTest, EveryMoodPictureLoadsAsASpriteWithATransparentSurround) {
  for (const char* name : {"Bubble", "Happy", "Love", "Angry", "Bored", "Waiting", "Burger", "Fries", "Drink", "Money",
                           "Star", "Exclamation"}) {
    SCOPED_TRACE(name);
    auto sprite = Resources::Load<Sprite>(std::string("Sprites/Moods/") + name);
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture);
    const Texture& t = *sprite->texture;
    // Bound only after both assertions above, since a sprite can load without its texture.
    EXPECT_EQ(t.width(), 128);
    EXPECT_EQ(t.height(), 128);
    // Alpha must be exactly 0 in all four corners: even a faint edge would draw a visible square
    // around the picture.
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}})
      EXPECT_EQ(t.GetPixel(x, y).a, 0.0f) << "corner " << x << "," << y;
    // Most of the middle third is painted: a picture, not a speck.
    int painted = 0;
    // Rows and columns 43 to 84 make 42 by 42 = 1764 pixels, and more than 588 of them have to be
    // over half opaque. Each comparison adds 1 or 0 to the count.
    for (int y = 43; y < 85; ++y)
      for (int x = 43; x < 85; ++x) painted += t.GetPixel(x, y).a > 0.5f;
    EXPECT_GT(painted, 42 * 42 / 3);
  }
}

}  // namespace
}  // namespace engine
