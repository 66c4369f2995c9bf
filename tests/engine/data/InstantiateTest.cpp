// Instantiate: copies through the field descriptions, with references inside the copied tree
// pointing into the copy and references to anything outside kept.
#include "engine/core/TestProbe.h"

#include "engine/core/Debug.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

using namespace engine;
using coretest::CallsOf;
using coretest::Probe;

namespace {

// The Runtime is a member, so each test gets a new one before SetUp runs. The call record is
// reached through a function and outlives a test, which is why it is cleared here.
class Instantiating : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::RegisterTestTypes();
    coretest::Calls().clear();
  }
  Runtime rt;
};

TEST_F(Instantiating, ReferencesInsideTheCopyAreRemappedAndOutsideOnesKept) {
  GameObject* world = GameObject::Create("World");
  GameObject* turret = GameObject::Create("Turret");
  GameObject* barrel = GameObject::Create("Barrel");
  barrel->transform()->SetParent(turret->transform());
  barrel->transform()->set_localPosition({0, 1, 0});
  Probe* turretProbe = turret->AddComponent<Probe>();
  Probe* barrelProbe = barrel->AddComponent<Probe>();
  turretProbe->label = "Turret";
  turretProbe->speed = 3.25f;
  turretProbe->target = barrel;        // inside
  turretProbe->other = barrelProbe;    // inside
  barrelProbe->label = "Barrel";
  barrelProbe->target = world;         // outside
  // Closes a ring between the two probes: whichever is filled first refers to one whose copy may
  // not be filled or even made yet, so the order of copying must not matter to the result.
  barrelProbe->other = turretProbe;    // inside, up the tree
  // The copies carry the same labels as the originals, so the calls the originals made on being
  // added must go first, or CallsOf would mix the two.
  coretest::Calls().clear();

  GameObject* copy = Instantiate(turret);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Turret(Clone)");
  EXPECT_EQ(copy->scene(), &rt.activeScene());
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copyBarrel = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copyBarrel->name(), "Barrel") << "only the root is renamed";
  EXPECT_FLOAT_EQ(copyBarrel->transform()->localPosition().y, 1.0f);

  Probe* cp = copy->GetComponent<Probe>();
  Probe* cbp = copyBarrel->GetComponent<Probe>();
  ASSERT_TRUE(cp && cbp);
  EXPECT_NE(cp, turretProbe);
  EXPECT_FLOAT_EQ(cp->speed, 3.25f);
  // Both links of the root and the barrel's link back up were inside the copied tree and now lead
  // to copies. Only the link to World, which was not copied, still names the original.
  EXPECT_EQ(cp->target.get(), copyBarrel);
  EXPECT_EQ(cp->other.get(), cbp);
  EXPECT_EQ(cbp->target.get(), world);
  EXPECT_EQ(cbp->other.get(), cp);
  EXPECT_EQ(turretProbe->other.get(), barrelProbe) << "the original is untouched";
  EXPECT_EQ(CallsOf("Turret"), "Awake OnEnable") << "an active copy wakes before Instantiate returns";
  EXPECT_EQ(CallsOf("Barrel"), "Awake OnEnable");

  // The component form returns the copy's matching component.
  Probe* again = Instantiate(barrelProbe);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->gameObject()->name(), "Barrel(Clone)");
  EXPECT_EQ(again->other.get(), turretProbe) << "the parent was not copied: the reference stays";
  // Barrel has a parent, but without a parent argument its copy becomes a root.
  EXPECT_EQ(again->transform()->parent(), nullptr);
}

TEST_F(Instantiating, PlacementAndParent) {
  GameObject* parentGo = GameObject::Create("Parent");
  Transform* parent = parentGo->transform();
  parent->set_position({10, 0, 0});
  GameObject* original = GameObject::Create("Thing");
  original->transform()->set_position({1, 2, 3});

  // The original has no parent, so its local x is 1. Kept under a parent at x 10, that puts the
  // copy at world x 11.
  GameObject* local = Instantiate(original, parent);
  EXPECT_EQ(local->transform()->parent(), parent);
  EXPECT_FLOAT_EQ(local->transform()->localPosition().x, 1.0f) << "local values kept under the new parent";
  // With the flag set the world x stays 1, which under the same parent means a local x of -9.
  GameObject* world = Instantiate(original, parent, true);
  EXPECT_FLOAT_EQ(world->transform()->position().x, 1.0f) << "world placement kept";

  Quaternion rot = Quaternion::Euler(0, 90, 0);
  // Position and rotation are taken as world values even with a parent given: x 4 in the world is
  // -6 relative to the parent at 10.
  GameObject* placed = Instantiate(original, Vector3(4, 5, 6), rot, parent);
  EXPECT_FLOAT_EQ(placed->transform()->position().x, 4.0f);
  EXPECT_FLOAT_EQ(placed->transform()->position().z, 6.0f);
  EXPECT_NEAR(Quaternion::Angle(placed->transform()->rotation(), rot), 0.0f, 1e-3f);

  // Under an inactive parent the copy waits; an inactive original gives an inactive copy.
  parentGo->SetActive(false);
  original->AddComponent<Probe>()->label = "Thing";
  GameObject* sleeping = Instantiate(original, parent);
  EXPECT_FALSE(sleeping->activeInHierarchy());
  original->SetActive(false);
  // Drops what the original's own probe recorded, so the checks below see the copies alone.
  coretest::Calls().clear();
  GameObject* off = Instantiate(original);
  EXPECT_FALSE(off->activeSelf());
  EXPECT_EQ(CallsOf("Thing"), "");
  // Wakes only `sleeping`. The copies made earlier under this parent date from before the probe
  // was added, and `off` is inactive itself and has no parent, so exactly one Awake and one
  // OnEnable are expected.
  parentGo->SetActive(true);
  EXPECT_EQ(CallsOf("Thing"), "Awake OnEnable");

  ScopedLogCapture log;
  // The cast gives the null pointer a type, which the choice of overload needs.
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Instantiate: the object to copy is absent."));
}

TEST_F(Instantiating, ACopyBelowItsOwnOriginalCopiesTheTreeAsItWas) {
  GameObject* root = GameObject::Create("Root");
  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(root->transform());
  arm->AddComponent<Probe>()->target = root;  // inside: the copy's points at the copy

  // Into the original's own child, twice: each copy holds the tree as it was before it.
  GameObject* first = Instantiate(root, arm->transform());
  ASSERT_TRUE(first);
  ASSERT_EQ(first->transform()->childCount(), 1);
  EXPECT_EQ(first->transform()->GetChild(0)->childCount(), 0) << "the copy does not hold itself";
  EXPECT_EQ(first->transform()->GetChild(0)->gameObject()->GetComponent<Probe>()->target.get(), first);
  GameObject* second = Instantiate(root, arm->transform());
  // Root now holds Arm, which holds the first copy, so the second copy's Arm has one child where
  // the first copy's had none.
  ASSERT_EQ(second->transform()->GetChild(0)->childCount(), 1) << "the first copy is part of the original now";
  EXPECT_EQ(arm->transform()->childCount(), 2);
}

TEST_F(Instantiating, FromATemplateLoadedByPath) {
  coretest::FixtureResources resources;
  ProjectSettings::Load();  // the fixture's tags
  GameObject* tpl = Resources::Load<GameObject>("Templates/Crate");
  ASSERT_TRUE(tpl);
  GameObject* a = Instantiate(tpl, Vector3(1, 0, 0), Quaternion::identity());
  GameObject* b = Instantiate(tpl);
  EXPECT_EQ(a->name(), "Crate(Clone)");
  EXPECT_EQ(a->tag(), "Crate");
  EXPECT_TRUE(a->activeInHierarchy());
  Probe* pa = a->GetComponent<Probe>();
  Probe* pb = b->GetComponent<Probe>();
  // The template's probe refers to itself, so each copy's probe has to refer to itself and not to
  // the template or to the other copy.
  EXPECT_EQ(pa->other.get(), pa);
  EXPECT_EQ(pb->other.get(), pb);
  EXPECT_EQ(pa->target->transform()->parent(), a->transform());
  // Two copies give two pairs of calls. The template has the same label, so a call from it would
  // show as a further entry.
  EXPECT_EQ(CallsOf("Crate"), "Awake OnEnable Awake OnEnable");
  EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 2u) << "the template is not among the scene's objects";
  rt.Tick();
  // The frame runs phase by phase over the objects: both Starts, then both Updates, then both
  // LateUpdates.
  EXPECT_EQ(CallsOf("Crate"), "Awake OnEnable Awake OnEnable Start Start Update Update LateUpdate LateUpdate");
}

TEST_F(Instantiating, WhatWaitsForDestructionIsNotCopied) {
  GameObject* root = GameObject::Create("Root");
  GameObject* doomed = GameObject::Create("Doomed");
  doomed->transform()->SetParent(root->transform());
  Probe* p = root->AddComponent<Probe>();
  p->target = doomed;
  // Destroy only marks the object. It stays in the tree until the frame ends, so the copy has to
  // look for the mark and not rely on the child being gone.
  Object::Destroy(doomed);
  ScopedLogCapture log;
  GameObject* copy = Instantiate(root);
  EXPECT_EQ(copy->transform()->childCount(), 0);
  // The child was left out, so there is no counterpart to point to and the reference is treated
  // like one to an outside object.
  EXPECT_EQ(copy->GetComponent<Probe>()->target.get(), doomed) << "still the original until the frame ends";
  EXPECT_TRUE(log->lines.empty()) << log->Dump();
  // The end of the frame destroys the child, and the copy's reference then reads as empty.
  rt.Tick();
  EXPECT_FALSE(copy->GetComponent<Probe>()->target);
}

TEST_F(Instantiating, UnregisteredComponentIsLeftOutWithAWarning) {
  struct Unlisted : Component {};
  GameObject* go = GameObject::Create("Odd");
  go->AddComponent<Unlisted>();
  go->AddComponent<coretest::Marker>()->value = 9;
  ScopedLogCapture log;
  GameObject* copy = Instantiate(go);
  // The Transform and the Marker; the original has the unregistered component as a third.
  EXPECT_EQ(copy->components().size(), 2u);
  EXPECT_EQ(copy->GetComponent<coretest::Marker>()->value, 9);
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_EQ(log->lines[0].level, LogLevel::Warning);
}

}  // namespace
