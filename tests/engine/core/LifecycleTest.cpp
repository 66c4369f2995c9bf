// Component lifecycle order, activation propagation, deferred destruction and the find functions.
#include "engine/core/TestProbe.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace engine;
using coretest::CallsOf;
using coretest::Probe;

namespace {

// Each test gets a new fixture, and so a new Runtime, but the recorded calls sit in one list
// shared by the whole program. GoogleTest constructs the fixture, rt included, before it runs
// SetUp. The clear there therefore drops both what an earlier test's Runtime recorded while it was
// torn down and what this one recorded while it was built.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { coretest::Calls().clear(); }
  // Adds a Probe whose calls can be told apart by label. On an active object Awake and OnEnable
  // have already run before the label is set, so CallsOf(label) begins with Start. On an inactive
  // object the label is in place before the first call, and Awake and OnEnable appear under it.
  Probe* AddProbe(GameObject* go, const std::string& label) {
    // The label is known only after AddComponent, so the first calls go to "P".
    auto* p = go->AddComponent<Probe>();
    p->label = label;
    return p;
  }
  // GameObject::Create needs a living Runtime, so it is a member and outlasts the raw object
  // pointers held in the test bodies.
  Runtime rt;
};

// One unlabelled Probe goes through its whole life. The list is cleared between stages, so each
// expected string holds just the calls of its own stage.
TEST_F(Lifecycle, OrderFromCreationThroughDisableEnableToDestroy) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Probe>();
  EXPECT_EQ(CallsOf("P"), "Awake OnEnable") << "Awake and OnEnable run inside AddComponent on an active object";

  rt.Tick();
  EXPECT_EQ(CallsOf("P"), "Awake OnEnable Start Update LateUpdate");
  coretest::Calls().clear();

  go->SetActive(false);
  // The repeated call with the same value is deliberate: a second OnDisable in the expected string
  // would mean that SetActive acts without a change.
  go->SetActive(false);
  rt.Tick();
  EXPECT_EQ(CallsOf("P"), "OnDisable") << "one OnDisable per change, no updates while inactive";
  coretest::Calls().clear();

  go->SetActive(true);
  go->SetActive(true);
  EXPECT_EQ(CallsOf("P"), "OnEnable") << "no second Awake or Start";
  rt.Tick();
  EXPECT_EQ(CallsOf("P"), "OnEnable Update LateUpdate");
  coretest::Calls().clear();

  // The Refs are taken before Destroy because they turn false once their object is gone. The raw
  // pointer go can't tell, and must not be used after the Tick that carries the destruction out.
  Ref<GameObject> ref = go;
  Ref<Probe> probeRef = go->GetComponent<Probe>();
  Object::Destroy(go);
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  EXPECT_EQ(CallsOf("P"), "");
  rt.Tick();
  // The object waiting for destruction still gets its full last frame. OnDisable comes before
  // OnDestroy because the component was enabled when it went.
  EXPECT_EQ(CallsOf("P"), "Update LateUpdate OnDisable OnDestroy");
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probeRef);
  EXPECT_TRUE(ref == nullptr);
  Object::Destroy(ref.get());  // destroying an absent object is harmless
  // One more frame runs so that anything left over from destroying null would show up here.
  rt.Tick();
}

// One second at a fixed step of 0.02 s gives 1 / 0.02 = 50 steps, however many frames that second
// is divided into.
TEST_F(Lifecycle, FixedUpdateRunsFiftyTimesASecondBeforeUpdate) {
  GameObject::Create("A")->AddComponent<Probe>();
  rt.RunSeconds(1.0);
  // The second argument asks for the FixedUpdate calls as well, which the loops below count and
  // order.
  auto all = CallsOf("P", true);
  int fixed = 0;
  for (size_t at = all.find("FixedUpdate"); at != std::string::npos; at = all.find("FixedUpdate", at + 1)) ++fixed;
  EXPECT_EQ(fixed, 50);
  // Frame by frame (a frame ends with LateUpdate): every fixed step comes before the Update.
  std::istringstream calls(all);
  // The list is split into whole words, since "Update" is also the tail of FixedUpdate and
  // LateUpdate and a plain text search would match all three. The flag is set from a frame's
  // Update until its LateUpdate, and a fixed step seen in between breaks the order.
  bool updated = false;
  int framesWithFixedThenUpdate = 0, fixedInFrame = 0;
  for (std::string call; calls >> call;) {
    if (call == "FixedUpdate") {
      EXPECT_FALSE(updated) << "a fixed step ran after the frame's Update: " << all;
      ++fixedInFrame;
    } else if (call == "Update") {
      updated = true;
      if (fixedInFrame > 0) ++framesWithFixedThenUpdate;
    } else if (call == "LateUpdate") {
      updated = false;
      fixedInFrame = 0;
    }
  }
  // Keeps the order check from passing on nothing: at least one frame must have held both a fixed
  // step and an Update.
  EXPECT_GT(framesWithFixedThenUpdate, 0) << "no frame ran a fixed step and then Update: " << all;
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// An object is active in the hierarchy when it and its ancestors are all active themselves.
// Components are called when that combined state changes, not whenever one of the flags does.
TEST_F(Lifecycle, ActivationPropagatesDownAndCallsEachComponentOncePerChange) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  GameObject* grandchild = GameObject::Create("Grandchild");
  child->transform()->SetParent(parent->transform());
  grandchild->transform()->SetParent(child->transform());
  // Switched off before its Probe is added, so that Probe has not been woken yet and its later
  // Awake is recorded under "Grandchild" instead of "P".
  grandchild->SetActive(false);
  AddProbe(parent, "Parent");
  AddProbe(child, "Child");
  AddProbe(grandchild, "Grandchild");
  coretest::Calls().clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  child->SetActive(false);  // already inactive in the hierarchy: no call
  // The parent returns, but the child's own flag was cleared meanwhile, so the child stays off.
  // That is why it shows a lone OnDisable until its own SetActive(true).
  parent->SetActive(true);
  EXPECT_EQ(CallsOf("Parent"), "OnDisable OnEnable");
  EXPECT_EQ(CallsOf("Child"), "OnDisable");
  child->SetActive(true);
  EXPECT_EQ(CallsOf("Child"), "OnDisable OnEnable");
  EXPECT_EQ(CallsOf("Grandchild"), "") << "self-inactive: never woken";

  grandchild->SetActive(true);
  EXPECT_EQ(CallsOf("Grandchild"), "Awake OnEnable");

  // A disabled component stays quiet through its object's activation changes.
  Probe* cp = child->GetComponent<Probe>();
  coretest::Calls().clear();
  // This gives the single OnDisable expected below. The parent going off and on adds nothing, and
  // OnEnable comes only with set_enabled(true).
  cp->set_enabled(false);
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(CallsOf("Child"), "OnDisable");
  cp->set_enabled(true);
  EXPECT_EQ(CallsOf("Child"), "OnDisable OnEnable");
  EXPECT_TRUE(cp->isActiveAndEnabled());
}

// Attaching to an inactive object records nothing, even across a frame. Awake is put off until the
// first activation, and Start until the frame after that.
TEST_F(Lifecycle, ComponentAddedToInactiveObjectWakesOnActivation) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Probe>();
  rt.Tick();
  EXPECT_EQ(CallsOf("P"), "");
  go->SetActive(true);
  EXPECT_EQ(CallsOf("P"), "Awake OnEnable");
  rt.Tick();
  EXPECT_EQ(CallsOf("P"), "Awake OnEnable Start Update LateUpdate");
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsAndUpdatesNextFrame) {
  Probe* spawner = AddProbe(GameObject::Create("Spawner"), "Spawner");
  GameObject* spawned = nullptr;
  // The hook runs in each of the spawner's Updates, so the check on spawned keeps it to one
  // object. The variable is captured by reference and has to outlive the ticks.
  spawner->onUpdate = [&spawned](Probe& self) {
    if (spawned) return;
    spawned = GameObject::Create("Spawned");
    spawned->AddComponent<Probe>()->label = "Spawned";  // Awake/OnEnable recorded as "P"
  };
  coretest::Calls().clear();
  rt.Tick();
  EXPECT_EQ(CallsOf("P"), "Awake OnEnable") << "at once, inside the spawner's Update";
  EXPECT_EQ(CallsOf("Spawned"), "") << "not started yet: no update of any kind in this frame";
  coretest::Calls().clear();
  rt.Tick();
  EXPECT_EQ(CallsOf("Spawned"), "Start Update LateUpdate");
}

// Only the root is destroyed by name; the child goes because it hangs below it. Refs to the
// child's Probe and Transform show that its components went too, and the scene's two lists must
// end up empty.
TEST_F(Lifecycle, DestroyingAnObjectTakesChildrenAndComponentsAtEndOfFrame) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  AddProbe(root, "Root");
  AddProbe(child, "Child");
  Ref<Probe> childProbe = child->GetComponent<Probe>();
  Ref<Transform> childTransform = child->transform();
  rt.Tick();
  coretest::Calls().clear();

  Object::Destroy(root);
  Object::Destroy(root);  // twice is harmless
  EXPECT_EQ(GameObject::Find("Child"), child) << "still there until the frame ends";
  rt.Tick();
  EXPECT_EQ(CallsOf("Root"), "Update LateUpdate OnDisable OnDestroy");
  EXPECT_EQ(CallsOf("Child"), "Update LateUpdate OnDisable OnDestroy");
  EXPECT_FALSE(childProbe);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  EXPECT_TRUE(rt.activeScene().allObjects().empty());
  EXPECT_TRUE(rt.activeScene().rootObjects().empty());
}

TEST_F(Lifecycle, AnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
  // Destroyed in the frame it was made (here: its parent, right after creation): no Start and no
  // Update, but OnDisable and OnDestroy still pair with its Awake and OnEnable.
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Probe>();
  Object::Destroy(parent);
  rt.Tick();
  EXPECT_EQ(CallsOf("P"), "Awake OnEnable OnDisable OnDestroy");
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("A");
  Probe* a = AddProbe(go, "First");
  AddProbe(go, "Second");
  Object::Destroy(a);
  // The first Probe is still attached here, as no frame has ended, but the lookup already passes
  // over it.
  EXPECT_EQ(go->GetComponent<Probe>()->label, "Second") << "a component waiting for destruction is not found";
  rt.Tick();
  EXPECT_EQ(go->components().size(), 2u);  // Transform and Second
  EXPECT_EQ(CallsOf("Second"), "Start Update LateUpdate");

  // The capture starts here, so it sees just what the attempt on the Transform logs. The request
  // is refused with an error and the object lives on.
  ScopedLogCapture log;
  Object::Destroy(go->transform());
  rt.Tick();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Can't destroy Transform component of 'A'. Destroy the GameObject instead."));
  EXPECT_TRUE(go->alive());
}

TEST_F(Lifecycle, DestroyImmediateInsideUpdateOfTheDestroyedComponent) {
  GameObject* go = GameObject::Create("A");
  Probe* p = AddProbe(go, "Self");
  // The component is removed while its own Update is still on the stack. The lambda touches
  // nothing of self after the call, and p is dangling from then on.
  p->onUpdate = [](Probe& self) { Object::DestroyImmediate(self.gameObject()); };
  AddProbe(GameObject::Create("B"), "Other");
  rt.Tick();
  rt.Tick();
  EXPECT_EQ(CallsOf("Self"), "Start Update OnDisable OnDestroy");
  // Other must get its complete first frame too, so removing Self in mid-walk neither skips nor
  // repeats the component after it.
  EXPECT_EQ(CallsOf("Other"), "Start Update LateUpdate Update LateUpdate");
}

// Covers the application-wide calls: they go to active components, and Quit stops the loop instead
// of tearing anything down at once.
TEST_F(Lifecycle, FocusPauseAndQuitReachActiveComponents) {
  Probe* p = AddProbe(GameObject::Create("A"), "A");
  GameObject* off = GameObject::Create("Off");
  AddProbe(off, "Off");
  off->SetActive(false);
  // Update sees frame count 4 when it asks to quit. That frame is finished and counted, so
  // RunFrames(100) returns with the count at 5. The pause sent earlier does not hold the frames
  // back.
  p->onUpdate = [](Probe&) {
    if (Time::frameCount() == 4) Application::Quit();
  };
  rt.SendApplicationFocus(false);
  rt.SendApplicationPause(true);
  EXPECT_FALSE(Application::isFocused());
  rt.RunFrames(100);
  EXPECT_EQ(Time::frameCount(), 5) << "the loop ends after the frame that asked to quit";
  coretest::Calls().clear();
  rt.Shutdown();
  // The second Shutdown must add no calls: the strings below hold a single Quit and a single
  // OnDestroy.
  rt.Shutdown();
  EXPECT_EQ(CallsOf("A"), "Quit OnDisable OnDestroy");
  // This Probe was woken before its object was switched off, so it is owed OnDestroy. Its
  // OnDisable came with the SetActive(false) and was cleared from the list, and an inactive
  // component is not told of the quit.
  EXPECT_EQ(CallsOf("Off"), "OnDestroy");
  // Nothing is left to receive this; the test passes by getting through it.
  rt.SendApplicationFocus(true);
}

TEST_F(Lifecycle, FindFunctionsSeeLoadedScenesOnly) {
  GameObject* active = GameObject::Create("Active");
  GameObject* inactive = GameObject::Create("Inactive");
  inactive->SetActive(false);
  Probe* pa = AddProbe(active, "A");
  Probe* pi = AddProbe(inactive, "I");
  GameObject* kept = GameObject::Create("Kept");
  Probe* pk = AddProbe(kept, "K");
  kept->set_tag("Player");
  Object::DontDestroyOnLoad(kept);
  // A template in the asset scene is never found.
  GameObject* tpl = rt.assetScene().CreateObject("Template");
  // The template carries a Probe too, so the searches below would list it if they looked into the
  // asset scene. Even the one that includes inactive objects must not.
  tpl->AttachComponent(std::make_unique<Probe>(), false);

  EXPECT_EQ(Object::FindObjectOfType<Probe>(), pa);
  // The order matters in this comparison: the object kept across loads comes after those of the
  // active scene.
  EXPECT_EQ(Object::FindObjectsOfType<Probe>(), (std::vector<Probe*>{pa, pk}));
  EXPECT_EQ(Object::FindObjectsOfType<Probe>(true), (std::vector<Probe*>{pa, pi, pk}));
  EXPECT_EQ(Object::FindObjectOfType<coretest::Marker>(true), nullptr);
  EXPECT_EQ(Object::FindObjectOfType<GameObject>(), active);
  EXPECT_EQ(GameObject::FindWithTag("Player"), kept);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(GameObject::Find("Inactive"), nullptr);

  pa->set_enabled(false);
  EXPECT_EQ(Object::FindObjectOfType<Probe>(), pa) << "a disabled component on an active object is found";
  // No Tick follows, so the object still exists and is merely marked. The next match is pk,
  // because pi sits on an inactive object and this search leaves those out.
  Object::Destroy(active);
  EXPECT_EQ(Object::FindObjectOfType<Probe>(), pk) << "objects waiting for destruction are not found";

  ScopedLogCapture log;
  // An undefined tag is refused with an error and the old one stays in place.
  kept->set_tag("NoSuchTag");
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Tag: NoSuchTag is not defined."));
  EXPECT_EQ(kept->tag(), "Player");
}

TEST_F(Lifecycle, GetComponentInChildrenAndInParent) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid");
  GameObject* leaf = GameObject::Create("Leaf");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());
  Probe* leafProbe = AddProbe(leaf, "Leaf");
  // The Marker sits only on the root, so the search from the leaf has to climb two levels to reach
  // it.
  auto* marker = root->AddComponent<coretest::Marker>();

  EXPECT_EQ(root->GetComponentInChildren<Probe>(), leafProbe);
  EXPECT_EQ(leaf->GetComponentInParent<coretest::Marker>(), marker);
  EXPECT_EQ(leafProbe->GetComponentInParent<Probe>(), leafProbe) << "the object itself first";
  // Switching off the middle object makes the leaf inactive in the hierarchy though its own flag
  // is still set. The search then finds its Probe only when inactive objects are asked for.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), leafProbe);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 1u);
  // The path starts below the transform it is called on, so "Root" is not part of it.
  EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
  EXPECT_EQ(root->transform()->Find("Mid/Nope"), nullptr);
}

}  // namespace

namespace {

// Asks for 64-byte alignment, more than plain operator new usually guarantees, so component
// storage has to honour the type's own alignment.
struct alignas(64) WideComponent : engine::Component {
  float lanes[16] = {};
};

// Three rounds add 200 Markers, a Probe and a WideComponent each, then destroy the first two
// kinds. The wide ones are never put into refs, so they survive between freed neighbours and three
// remain at the end.
TEST(ComponentMemory, ComponentsOfEverySizeAndAlignmentComeBackUsable) {
  Runtime rt;
  GameObject* go = GameObject::Create("Many");
  std::vector<Ref<Component>> refs;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 200; ++i) refs.emplace_back(go->AddComponent<coretest::Marker>());
    refs.emplace_back(go->AddComponent<Probe>());
    auto* wide = go->AddComponent<WideComponent>();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    // refs keeps growing and still holds the dead entries of earlier rounds: the second round
    // walks 404 and skips the first 202. A reused slot must not make an old Ref read as alive
    // again.
    for (auto& r : refs)
      if (r) Object::Destroy(r.get());
    rt.Tick();
  }
  // Freed slots are reused; nothing left over reads as alive.
  for (auto& r : refs) EXPECT_FALSE(r);
  EXPECT_EQ(go->GetComponents<coretest::Marker>().size(), 0u);
  EXPECT_EQ(go->GetComponents<WideComponent>().size(), 3u);
}

}  // namespace
