// The physics module: bodies under gravity, queries with their filters, explosions, trigger and
// collision notifications, scene-side changes seen at once, and colliders read from scene JSON.
#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Physics.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine::testing {

namespace {

/// Records the physics notifications its object receives, as "Enter:Other" and the like.
class ContactLog : public Component {
 public:
  // Names are stored rather than collider pointers, so the log can still be compared after the
  // other object has been destroyed.
  std::vector<std::string> events;
  void OnTriggerEnter(Collider* other) override { events.push_back("Enter:" + other->name()); }
  // Stays are counted and not logged, so `events` holds just the beginnings and ends, which the
  // tests compare as exact lists.
  void OnTriggerStay(Collider* other) override { ++stays; }
  void OnTriggerExit(Collider* other) override { events.push_back("Exit:" + other->name()); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("Hit:" + c.collider->name());
    lastNormal = c.normal;
  }
  void OnCollisionExit(const Collision& c) override { events.push_back("Left:" + c.collider->name()); }
  int stays = 0;
  Vector3 lastNormal;
};

// Shares its name with the engine's Object class. Object::Destroy still compiles in the tests
// because the lookup of a name before "::" ignores functions.
GameObject* Object(const std::string& name, const Vector3& position, int32_t layer = 0) {
  GameObject* go = GameObject::Create(name);
  go->transform()->set_position(position);
  go->set_layer(layer);
  return go;
}

// The position is the box's centre, so a unit box at z = 5 has its near face at 4.5; the expected
// distances in the tests follow from this. Without a Rigidbody the collider is static until Body()
// is called on it.
BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one(),
                 int32_t layer = 0, bool trigger = false) {
  auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

// Makes the collider's object a moving body. Kinematic without gravity, as the tests use for cars
// and props, means it stays put until it is moved or switched over.
Rigidbody* Body(Collider* c, bool kinematic = false, bool gravity = true) {
  auto* rb = c->gameObject()->AddComponent<Rigidbody>();
  rb->isKinematic = kinematic;
  rb->useGravity = gravity;
  return rb;
}

// A hit without a collider is a miss and reads "none", so hits and misses can be compared in the
// same way.
std::string NameOf(const RaycastHit& h) { return h.collider ? h.collider->name() : "none"; }

class PhysicsTest : public ::testing::Test {
 protected:
  // rt is a member and so already exists when the scene is created. The test framework builds a
  // new fixture for each test, so no colliders carry over.
  void SetUp() override {
    RegisterEngineTypes();
    rt.CreateScene("Physics");
  }
  Runtime rt;  // simulated 60 fps, fixed step 0.02 s
};

}  // namespace

TEST_F(PhysicsTest, FallingBodyLandsOnStaticBoxRestsAndReportsTheContactOnce) {
  // Centre at -0.5 and height 1 put the top face at y = 0, so a unit crate lying on it has its
  // centre at 0.5.
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  BoxCollider* crate = Box("Crate", {0, 5, 0});
  Rigidbody* rb = Body(crate);
  auto* log = crate->gameObject()->AddComponent<ContactLog>();
  auto* groundLog = GameObject::Find("Ground")->AddComponent<ContactLog>();

  // Half a second gives a fall of 0.5 * 9.81 * 0.25 = 1.23 m, well short of the 4.5 m between the
  // crate and the ground. The tolerance leaves room for the fixed steps, which do not follow the
  // exact curve.
  rt.RunSeconds(0.5);
  float fallen = 5.0f - crate->transform()->position().y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.15f) << "free fall under the default gravity";
  EXPECT_LT(rb->velocity().y, -4.0f);

  rt.RunSeconds(2.5);
  Vector3 p = crate->transform()->position();
  EXPECT_NEAR(p.y, 0.5f, 0.03f) << "resting on the ground's top face";
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_LT(rb->velocity().magnitude(), 0.05f);
  // The crate has been lying there for about two seconds, so one entry proves that a lasting
  // contact is not reported again with each step.
  EXPECT_EQ(log->events, std::vector<std::string>{"Hit:Ground"});
  EXPECT_EQ(groundLog->events, std::vector<std::string>{"Hit:Crate"}) << "a static collider's object hears it too";
  EXPECT_GT(log->lastNormal.y, 0.9f) << "the normal points from the ground towards the crate";

  // Lifted off by its Transform: the body is teleported, and the contact ends once.
  crate->transform()->set_position({0, 3, 0});
  // Clears any speed left over, so the crate falls from rest. Three frames are 0.05 s, in which it
  // drops a few centimetres at most and stays above 2.9.
  rb->set_velocity(Vector3::zero());
  rt.RunFrames(3);
  EXPECT_GT(crate->transform()->position().y, 2.9f);
  EXPECT_EQ(log->events, (std::vector<std::string>{"Hit:Ground", "Left:Ground"}));

  // Landed again, then the ground goes: the contact ends once and the crate falls on.
  rt.RunSeconds(1.5);
  // From y = 3 the crate needs about 0.7 s to land, so the second "Hit:Ground" is logged before
  // the ground goes. The crate must then be told of the end although the other collider no longer
  // exists.
  Object::Destroy(GameObject::Find("Ground"));
  rt.RunSeconds(0.5);
  EXPECT_EQ(log->events, (std::vector<std::string>{"Hit:Ground", "Left:Ground", "Hit:Ground", "Left:Ground"}));
  EXPECT_LT(crate->transform()->position().y, 0.0f);
}

TEST(PhysicsWorldTest, EachRuntimeStartsAFreshWorldAndRunsReplayExactly) {
  // Everything is built inside the lambda's own Runtime, which ends on return; the returned
  // numbers are all that passes from one run to another.
  auto run = [](bool noGravity) {
    Runtime rt;
    rt.CreateScene("Replay");
    EXPECT_FLOAT_EQ(Physics::gravity().y, -9.81f) << "settings start from the defaults";
    if (noGravity) Physics::set_gravity(Vector3::zero());
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    for (int i = 0; i < 5; ++i) {
      // The crates are staggered sideways and each spins differently, so they tumble against each
      // other. That makes the outcome sensitive to any change in the order in which the solver
      // handles them.
      Rigidbody* rb = Body(Box("Crate" + std::to_string(i), {0.3f * i, 1.0f + 1.5f * i, 0.1f * i}));
      rb->set_angularVelocity({0.5f, 0.2f * i, 0});
    }
    rt.RunSeconds(2.0);
    // Five crates and the ground. Colliders left over from an earlier run would raise the count.
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 100.0f).size(), 6u) << "only this run's colliders";
    std::vector<float> out;
    for (int i = 0; i < 5; ++i) {
      Transform* t = GameObject::Find("Crate" + std::to_string(i))->transform();
      // Four numbers per crate: x, y, z and the rotation's w. floating[1] below is therefore the
      // first crate's height.
      out.insert(out.end(), {t->position().x, t->position().y, t->position().z, t->rotation().w});
    }
    return out;
  };
  std::vector<float> first = run(false);
  // Compared without a tolerance: the runs have to agree in every bit of these floats, not just
  // nearly.
  EXPECT_EQ(run(false), first) << "the same scene on the simulated clock gives the same placements";
  std::vector<float> floating = run(true);
  // The crate still spins. A unit box turning about x reaches at most 0.71 from its centre, so at
  // height 1 it stays clear of the ground's top at 0.
  EXPECT_NEAR(floating[1], 1.0f, 1e-4f) << "without gravity the first crate stays where it was";
}

TEST_F(PhysicsTest, RaycastFollowsLayerMasksAndTheTriggerSettings) {
  const int32_t ground = 8, characters = 9;
  // Three unit boxes in line along z, with near faces at 1.5, 4.5 and 7.5. The nearest is a
  // trigger, so whether triggers count decides what the ray meets first.
  Box("Trigger", {0, 0, 2}, Vector3::one(), 0, true);
  Box("Wall", {0, 0, 5}, Vector3::one(), ground);
  Box("Far", {0, 0, 8}, Vector3::one(), characters);
  const Ray ray({0, 0, 0}, {0, 0, 1});
  using Q = QueryTriggerInteraction;
  struct Case {
    int32_t mask;
    Q triggers;
    // Matters to UseGlobal alone: with it false, UseGlobal passes through to the wall at 4.5,
    // while Collide still stops at the trigger at 1.5.
    bool global;
    float maxDistance;
    const char* expected;
    float distance;
  };
  // The row expecting "none" at unlimited range masks out the layers of all three boxes. The last
  // two rows bracket the wall's face at 4.5: a range of 4.4 misses it and 4.6 reaches it.
  const Case cases[] = {
      {Physics::AllLayers, Q::UseGlobal, true, Mathf::Infinity, "Trigger", 1.5f},
      {Physics::AllLayers, Q::UseGlobal, false, Mathf::Infinity, "Wall", 4.5f},
      {Physics::AllLayers, Q::Ignore, true, Mathf::Infinity, "Wall", 4.5f},
      {Physics::AllLayers, Q::Collide, false, Mathf::Infinity, "Trigger", 1.5f},
      {1 << characters, Q::Collide, true, Mathf::Infinity, "Far", 7.5f},
      {(1 << ground) | (1 << characters), Q::UseGlobal, true, Mathf::Infinity, "Wall", 4.5f},
      {~((1 << 0) | (1 << ground) | (1 << characters)), Q::Collide, true, Mathf::Infinity, "none", 0},
      {Physics::AllLayers, Q::Ignore, true, 4.4f, "none", 0},
      {Physics::AllLayers, Q::Ignore, true, 4.6f, "Wall", 4.5f},
  };
  for (const Case& c : cases) {
    Physics::set_queriesHitTriggers(c.global);
    // A new hit for each case, so that a miss finds no collider left over from the row before.
    RaycastHit hit;
    bool any = Physics::Raycast(ray, hit, c.maxDistance, c.mask, c.triggers);
    std::string label = std::string(c.expected) + " mask " + std::to_string(c.mask) + " triggers " +
                        std::to_string(static_cast<int>(c.triggers)) + " global " + std::to_string(c.global);
    EXPECT_EQ(any, std::string(c.expected) != "none") << label;
    EXPECT_EQ(NameOf(hit), c.expected) << label;
    // A miss has no distance, point or normal to check, so the 0 in those rows is a filler.
    if (!any) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << label;
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << label;
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << label;
    EXPECT_EQ(hit.transform(), hit.collider->transform()) << label;
  }
  // The setting belongs to the whole world, and the RaycastAll below expects the trigger among its
  // results. Setting it here keeps that independent of the table's last row.
  Physics::set_queriesHitTriggers(true);

  std::vector<std::string> all;
  for (const RaycastHit& h : Physics::RaycastAll(ray)) all.push_back(NameOf(h));
  EXPECT_EQ(all, (std::vector<std::string>{"Trigger", "Wall", "Far"})) << "nearest first";

  RaycastHit inside;
  // The origin is the wall's own centre, so the wall is left out and the next box along the ray is
  // reported.
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, inside));
  EXPECT_EQ(NameOf(inside), "Far") << "a ray that starts inside a collider does not hit it";
  EXPECT_FALSE(Physics::Raycast({0, 0, 9}, {0, 0, 1})) << "nothing behind";
}

TEST_F(PhysicsTest, SphereCastAlongALaneHitsTheNearestBoxAtTheRightDistance) {
  // The car's own collider surrounds the cast's origin; it must not stop the car.
  BoxCollider* car = Box("Car", {0, 0.5f, 0}, {1.5f, 1, 3});
  Body(car, true, false);
  // Created before "First" though it is farther away, so the result cannot come from creation
  // order. Straight ahead, it would stop the sphere after 9 m.
  Box("Second", {0, 0.5f, 10});
  Box("First", {0.8f, 0.5f, 6});  // off the lane's centre by 0.8: grazed by the 0.5 sphere
  // A trigger across the lane with its near face at 2.75. The first cast has to pass through it,
  // and the second has to stop there.
  Box("Window", {0, 0.5f, 3}, {2, 2, 0.5f}, 0, true);

  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0.5f, 0}, 0.5f, {0, 0, 1}, hit, 20.0f, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(NameOf(hit), "First");
  // The sphere meets the box's near edge where its centre is sqrt(0.5^2 - 0.3^2) = 0.4 short of it
  // (Bullet rounds box edges by the collision margin, 1 cm).
  EXPECT_NEAR(hit.distance, 5.5f - 0.4f, 0.01f);
  EXPECT_NEAR(hit.point.z, 5.5f, 0.01f);
  EXPECT_NEAR(hit.point.x, 0.3f, 0.01f);

  ASSERT_TRUE(Physics::SphereCast(Ray({0, 0.5f, 0}, {0, 0, 1}), 0.5f, hit, 20.0f));
  EXPECT_EQ(NameOf(hit), "Window") << "triggers count by default: the caller decides what a trigger means";
  EXPECT_TRUE(hit.collider->isTrigger);
  // The distance is how far the sphere's centre travels: it stops one radius short of the face, at
  // 2.75 - 0.5 = 2.25. That is also why the cast limited to 2.0 finds nothing.
  EXPECT_NEAR(hit.distance, 2.75f - 0.5f, 2e-3f);

  EXPECT_FALSE(Physics::SphereCast({0, 0.5f, 0}, 0.5f, {0, 0, 1}, hit, 2.0f)) << "the window is beyond 2 m";
  // The rear half of the car lies in this direction, so a miss also shows that the collider around
  // the origin is skipped whichever way the cast goes.
  EXPECT_FALSE(Physics::SphereCast({0, 0.5f, 0}, 0.5f, {0, 0, -1}, hit, 20.0f)) << "nothing behind the car";
}

TEST_F(PhysicsTest, OverlapSphereFindsExactlyTheCollidersInside) {
  auto* ball = Object("Ball", {2.4f, 0, 0})->AddComponent<SphereCollider>();  // reaches 1.9 from the centre
  ball->radius = 0.5f;
  Box("Beyond", {0, 0, 2.6f});  // near face at 2.1
  auto* capsule = Object("Capsule", {0, 0, -2.8f})->AddComponent<CapsuleCollider>();
  capsule->direction = 2;  // along Z: its near end is at -2.8 + 1 = -1.8
  // The query sphere touches none of its faces, so this fails if only surfaces are tested instead
  // of the solid.
  Box("Room", Vector3::zero(), {20, 20, 20});  // the sphere is wholly inside
  Box("Sensor", {0, 1, 0}, Vector3::one(), 0, true);
  Box("Hidden", {-1, 0, 0}, Vector3::one(), 9);
  auto* sideways = Object("Sideways", {0, 0, 2.8f})->AddComponent<CapsuleCollider>();
  sideways->direction = 0;  // along X: only its radius faces the centre, near side at 2.3

  // Keeps the order of the query's result, so the comparisons below check the order as well as the
  // contents.
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3::zero(), 2.0f)),
            (std::vector<std::string>{"Ball", "Capsule", "Room", "Sensor", "Hidden"}))
      << "registration order";
  // The mask removes "Hidden" on layer 9, and Ignore removes "Sensor"; the rest keep their order.
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3::zero(), 2.0f, ~(1 << 9), QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"Ball", "Capsule", "Room"}));
  // A small sphere at z = 2.6 lies within "Beyond" (2.1 to 3.1), the room, and "Sideways", whose
  // centre at 2.8 is less than its radius away.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 2.6f}, 0.1f)), (std::vector<std::string>{"Beyond", "Room", "Sideways"}));
}

TEST_F(PhysicsTest, ExplosionPushesBodiesAwayStrongerNearerAndNotBeyondItsRadius) {
  // As the tray's props: kinematic without gravity until the explosion switches them over.
  const Vector3 centre{0, 0, 0};
  std::vector<Rigidbody*> props;
  // Strength falls off from the nearest point of the collider, not from its centre. With radius
  // 0.25 those points are at 1.25, 2.25 and 3.75, so an explosion of radius 3 reaches the first
  // two with factors of 1 - 1.25/3 = 0.58 and 0.25, and misses the third.
  for (float x : {1.5f, 2.5f, 4.0f}) {
    auto* s = Object("Prop" + std::to_string(static_cast<int>(x * 10)), {x, 0, 0})->AddComponent<SphereCollider>();
    s->radius = 0.25f;
    props.push_back(Body(s, true, false));
  }
  // Stands at the centre's own height, so a plain explosion would push it along z only. A rise in
  // y must come from the upwards modifier, which the loop below gives to this prop alone.
  auto* above = Object("Above", {0, 0, -1.5f})->AddComponent<SphereCollider>();
  above->radius = 0.25f;
  props.push_back(Body(above, true, false));
  rt.RunFrames(2);

  // With gravity kept off, any velocity seen later comes from the explosion.
  for (Rigidbody* rb : props) {
    rb->isKinematic = false;
    rb->useGravity = false;
  }
  for (Collider* c : Physics::OverlapSphere(centre, 3.0f))
    if (Rigidbody* rb = c->attachedRigidbody()) rb->AddExplosionForce(100.0f, centre, 3.0f, rb == props[3] ? 3.0f : 0.0f);
  props[2]->AddExplosionForce(100.0f, centre, 3.0f);  // called directly, still out of reach
  // The default force mode takes effect during a fixed step, not at the call. Two frames last
  // 0.033 s, longer than the 0.02 s step.
  rt.RunFrames(2);  // one fixed step at least

  Vector3 v0 = props[0]->velocity(), v1 = props[1]->velocity();
  EXPECT_GT(v0.x, 0.0f) << "away from the centre";
  EXPECT_GT(v1.x, 0.0f);
  EXPECT_GT(v0.x, v1.x) << "stronger nearer";
  EXPECT_NEAR(v0.y, 0.0f, 1e-4f);
  EXPECT_EQ(props[2]->velocity(), Vector3::zero()) << "beyond the radius";
  EXPECT_LT(props[3]->velocity().z, 0.0f);
  EXPECT_GT(props[3]->velocity().y, 0.0f) << "the upwards modifier lifts";

  // An impulse gives the velocity directly: power times the fall-off, over the mass.
  Rigidbody* probe = props[2];
  // Still at x = 4, since no push reached it. Seen from x = 1 its centre is 3 away and its nearest
  // point 2.75, which gives 10 * 0.542 / 2 = 2.71 for a mass of 2.
  probe->set_velocity(Vector3::zero());
  probe->mass = 2.0f;
  probe->AddExplosionForce(10.0f, {1.0f, 0, 0}, 6.0f, 0.0f, ForceMode::Impulse);  // nearest point 2.75 away
  EXPECT_NEAR(probe->velocity().x, 10.0f * (1.0f - 2.75f / 6.0f) / 2.0f, 1e-3f);

  // Switched from kinematic and pushed at once, with no step or query in between: the push counts.
  auto* late = Object("Late", {0, 10, 0})->AddComponent<SphereCollider>();
  Rigidbody* lateBody = Body(late, true, false);
  rt.RunFrames(2);
  // isKinematic is a plain field, so the force call itself has to pick up the change; if it still
  // treated the body as kinematic, the push would be lost. With the default mass of 1 and no
  // gravity the impulse of 3 stays a speed of 3.
  lateBody->isKinematic = false;
  lateBody->AddForce({0, 0, 3}, ForceMode::Impulse);
  rt.RunFrames(2);
  EXPECT_NEAR(lateBody->velocity().z, 3.0f, 1e-4f);

  // A kinematic body is not pushed.
  props[0]->isKinematic = true;
  // Removes the speed left by the first explosion, so anything but zero would come from the push
  // below. An impulse would show at once, so no step is needed.
  props[0]->set_velocity(Vector3::zero());
  props[0]->AddExplosionForce(100.0f, centre, 3.0f, 0.0f, ForceMode::Impulse);
  EXPECT_EQ(props[0]->velocity(), Vector3::zero());
}

TEST_F(PhysicsTest, TriggerEnterAndExitComeOnceEachAlsoWhenTheBodyGoesWhileInside) {
  BoxCollider* window = Box("Window", {0, 0.5f, 5}, {2, 2, 2}, 0, true);
  auto* windowLog = window->gameObject()->AddComponent<ContactLog>();
  BoxCollider* car = Box("Car", {0, 0.5f, 0});
  Rigidbody* carBody = Body(car, true, false);
  auto* carLog = car->gameObject()->AddComponent<ContactLog>();
  // Follows the same path as the car. Without a body on either side the window must not notice it,
  // so the logs may not name it.
  BoxCollider* crate = Box("StaticCrate", {0, 0.5f, 0});  // no body: never triggers

  // Driven through by MovePosition, 0.1 m per step.
  for (int i = 1; i <= 100; ++i) {
    // The window spans z = 4 to 6 and the car reaches 0.5 each way, so they overlap for centres
    // from about 3.5 to 6.5. That is some thirty of these moves, enough for more than ten stays.
    carBody->MovePosition({0, 0.5f, 0.1f * i});
    crate->transform()->set_position({0, 0.5f, 0.1f * i});
    rt.RunFrames(2);
  }
  EXPECT_EQ(windowLog->events, (std::vector<std::string>{"Enter:Car", "Exit:Car"}));
  EXPECT_EQ(carLog->events, (std::vector<std::string>{"Enter:Window", "Exit:Window"}));
  EXPECT_GT(windowLog->stays, 10);
  EXPECT_NEAR(car->transform()->position().z, 10.0f, 1e-4f) << "the Transform follows MovePosition";

  // Back inside, then deactivated: one exit; active again: one enter.
  windowLog->events.clear();
  // A jump by the Transform instead of MovePosition: being placed inside counts as entering, just
  // as driving in does.
  car->transform()->set_position({0, 0.5f, 5});
  rt.RunFrames(3);
  car->gameObject()->SetActive(false);
  rt.RunFrames(3);
  car->gameObject()->SetActive(true);
  rt.RunFrames(3);
  EXPECT_EQ(windowLog->events, (std::vector<std::string>{"Enter:Car", "Exit:Car", "Enter:Car"}));

  // The collider alone disabled, then the whole object destroyed while inside.
  windowLog->events.clear();
  car->set_enabled(false);
  rt.RunFrames(3);
  car->set_enabled(true);
  rt.RunFrames(3);
  // The log reads the other collider's name when the exit arrives, so the collider has to be
  // readable still while its object is being destroyed.
  Object::Destroy(car->gameObject());
  rt.RunFrames(3);
  EXPECT_EQ(windowLog->events, (std::vector<std::string>{"Exit:Car", "Enter:Car", "Exit:Car"}));
  // The window is a trigger and is ignored, and the static crate has moved on to z = 10, so
  // anything found here would be the destroyed car's collider.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0.5f, 5}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore).empty());
}

TEST_F(PhysicsTest, QueriesSeeTransformAndColliderChangesBeforeTheNextStep) {
  BoxCollider* box = Box("Box", {0, 0, 5});
  rt.RunFrames(2);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

  box->transform()->set_position({10, 0, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1})) << "moved away, no step in between";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  // size is a plain field that announces nothing, so the query has to look at it again. A length
  // of 3 around z = 5 moves the near face to 3.5.
  box->size = {1, 1, 3};
  ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f) << "a changed size is read at the next query";
  // The scale multiplies the size: 3 * 2 = 6 along z, so the near face is at 5 - 3 = 2.
  box->transform()->set_localScale({1, 1, 2});
  ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f) << "and so is the Transform's scale";
  Bounds b = box->bounds();
  EXPECT_NEAR(b.size().z, 6.0f, 1e-3f);
  EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);

  // A child collider follows its parent.
  GameObject* parent = Object("Parent", {0, 0, 0});
  BoxCollider* child = Box("Child", {0, 0, 20});
  child->transform()->SetParent(parent->transform());
  ASSERT_TRUE(Physics::Raycast({0, 0, 15}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "Child");
  // Only the parent is moved, so the child's collider has to be updated through the hierarchy: it
  // leaves the ray at y = 0 and meets the one at y = 5.
  parent->transform()->set_position({0, 5, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0, 15}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({0, 5, 15}, {0, 0, 1}));

  // Turned into a trigger: ignored by a query that ignores triggers.
  child->isTrigger = true;
  EXPECT_FALSE(Physics::Raycast({0, 5, 15}, {0, 0, 1}, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));

  // Re-parented under a body, a collider belongs to it: a static trigger now notices it.
  BoxCollider* sensor = Box("Sensor", {30, 0, 0}, Vector3::one(), 0, true);
  auto* sensorLog = sensor->gameObject()->AddComponent<ContactLog>();
  BoxCollider* part = Box("Part", {30, 0, 0});
  // Its own box is 5 m above the sensor and does not touch it, so an enter event can come from
  // "Part" alone.
  Rigidbody* cart = Body(Box("Cart", {30, 5, 0}), true, false);
  rt.RunFrames(3);
  EXPECT_TRUE(sensorLog->events.empty()) << "static against static: nothing";
  // Re-parenting keeps the world position, so "Part" goes on overlapping the sensor. What changes
  // is that it now has a body above it in the hierarchy, and the event names the collider, not the
  // cart.
  part->transform()->SetParent(cart->transform());
  rt.RunFrames(3);
  EXPECT_EQ(part->attachedRigidbody(), cart);
  EXPECT_EQ(sensorLog->events, std::vector<std::string>{"Enter:Part"});
}

TEST_F(PhysicsTest, SceneJsonPlacesBodiesAndCollidersWithTheirFields) {
  Json scene = Json::parse(R"({"objects": [
    {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "Engine.BoxCollider", "size": [10, 1, 10]}]},
    {"name": "Crate", "layer": "Characters", "transform": {"position": [0, 3, 0]},
     "components": [
       {"type": "Engine.Rigidbody", "mass": 2.5, "drag": 0.5, "angularDrag": 0.2, "useGravity": true,
        "isKinematic": false, "velocity": [1, 0, 0]},
       {"type": "Engine.BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 2], "isTrigger": false}]},
    {"name": "Sensor", "components": [
       {"type": "Engine.SphereCollider", "center": [1, 2, 3], "radius": 1.5, "isTrigger": true},
       {"type": "Engine.CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2}]}
  ]})");
  // Capturing starts before the load, so a message about an unknown type or field in the JSON
  // would make the next check fail.
  ScopedLogCapture log;
  ASSERT_TRUE(SceneLoader::LoadJsonInto(rt.activeScene(), scene, "inline"));
  EXPECT_TRUE(log->lines.empty()) << log->Dump();

  GameObject* crate = GameObject::Find("Crate");
  auto* rb = crate->GetComponent<Rigidbody>();
  auto* box = crate->GetComponent<BoxCollider>();
  // Stops the test here if a component is missing, before the pointers are used.
  ASSERT_TRUE(rb && box);
  EXPECT_FLOAT_EQ(rb->mass, 2.5f);
  EXPECT_FLOAT_EQ(rb->drag, 0.5f);
  EXPECT_FLOAT_EQ(rb->angularDrag, 0.2f);
  EXPECT_TRUE(rb->useGravity);
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_EQ(rb->velocity(), Vector3(1, 0, 0));
  EXPECT_EQ(box->center, Vector3(0, 0.5f, 0));
  EXPECT_EQ(box->size, Vector3(1, 1, 2));
  EXPECT_EQ(box->attachedRigidbody(), rb);
  auto* sphere = GameObject::Find("Sensor")->GetComponent<SphereCollider>();
  auto* capsule = GameObject::Find("Sensor")->GetComponent<CapsuleCollider>();
  ASSERT_TRUE(sphere && capsule);
  EXPECT_TRUE(sphere->isTrigger);
  EXPECT_EQ(sphere->center, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(sphere->radius, 1.5f);
  EXPECT_FLOAT_EQ(capsule->radius, 0.25f);
  EXPECT_FLOAT_EQ(capsule->height, 3.0f);
  EXPECT_EQ(capsule->direction, 2);
  EXPECT_NEAR(capsule->bounds().size().z, 3.0f, 1e-3f);

  // In the world as loaded: the crate's box (centre raised by 0.5) lands on the ground.
  rt.RunSeconds(3.0);
  // The box's centre sits 0.5 above the object's origin and its half height is 0.5, so its
  // underside is level with the origin and the object rests at y = 0. The starting speed of 1
  // along x carries it 3 m at most, short of the ground's edge at 5.
  EXPECT_NEAR(crate->transform()->position().y, 0.0f, 0.05f);
  RaycastHit hit;
  Vector3 above = crate->transform()->position() + Vector3(0, 5, 0);
  ASSERT_TRUE(Physics::Raycast(above, {0, -1, 0}, hit, 10.0f, 1 << crate->layer()));
  // The ray starts 5 above the origin and the box's top is 1 above it, which leaves 4.
  EXPECT_NEAR(hit.distance, 4.0f, 0.05f);
  EXPECT_FALSE(Physics::Raycast(above, {0, -1, 0}, hit, 10.0f, ~(1 << crate->layer()) & ~1)) << "other layers only";
  // The cast just before missed but was given the same `hit`. These checks therefore also require
  // that a miss leaves the earlier result untouched.
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_EQ(hit.transform(), crate->transform());

  // A copy carries the same values.
  GameObject* copy = Instantiate(crate);
  EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody>()->mass, 2.5f);
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->size, Vector3(1, 1, 2));
}

namespace {
/// Counts the taps (pointer down then up) it receives.
class Tappable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  // The order is part of what is tested: a click follows the up that completes it. The `events`
  // used on its own in the test below is the UI scene's event dispatcher, not this list.
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};
}  // namespace

using PhysicsRaycasterTest = UiTestScene;

TEST_F(PhysicsRaycasterTest, PointerEventsReachSceneObjectsThroughTheirCollidersUnderTheUi) {
  GameObject* camGo = Object("Camera", {0, 10, 0});
  camGo->transform()->set_rotation(Quaternion::Euler(90, 0, 0));  // looking straight down
  auto* cam = camGo->AddComponent<Camera>();
  auto* caster = camGo->AddComponent<PhysicsRaycaster>();
  // The top face is at 0.5 and the floor's at -0.5, so from a camera at height 10 the counter is
  // met first, after 9.5. The layers differ so that the masks can tell the two apart.
  BoxCollider* counter = Box("Counter", {0, 0, 0}, {2, 1, 2}, 10);
  Box("Floor", {0, -1, 0}, {50, 1, 50}, 8);
  auto* tap = counter->gameObject()->AddComponent<Tappable>();

  const Vector2 centre{400, 300};
  auto hits = events->RaycastAll(centre);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, counter->gameObject()) << "nearest first";
  EXPECT_NEAR(hits[0].distance, 9.5f - cam->nearClipPlane, 1e-3f) << "from the near plane";
  EXPECT_NEAR(hits[0].worldPosition.y, 0.5f, 1e-3f);

  // Hides the counter's layer 10 from the raycaster, so the floor behind it becomes the first hit.
  caster->eventMask = ~(1 << 10);
  EXPECT_EQ(events->RaycastAll(centre).front().gameObject->name(), "Floor") << "event mask";
  caster->eventMask = Physics::AllLayers;
  // Tests the camera's mask by itself: the event mask lets everything through again, and the
  // camera draws layer 8 alone.
  cam->cullingMask = 1 << 8;
  EXPECT_EQ(events->RaycastAll(centre).front().gameObject->name(), "Floor") << "only what the camera draws";
  // All bits set, so the taps below can reach the counter again.
  cam->cullingMask = -1;

  events->PointerDown(0, centre);
  events->PointerUp(0, centre);
  EXPECT_EQ(tap->events, (std::vector<std::string>{"down", "up", "click"}));

  tap->events.clear();
  // Covers the tapped point. The counter is still under the pointer, but the down goes to the
  // topmost hit, so the counter receives neither the down nor the up or click that would follow.
  Image* panel = MakeImage("Panel", canvas->transform(), centre, {100, 100});
  EXPECT_EQ(events->RaycastAll(centre).front().gameObject, panel->gameObject()) << "the UI is over the world";
  events->PointerDown(0, centre);
  events->PointerUp(0, centre);
  EXPECT_TRUE(tap->events.empty());
}
}  // namespace engine::testing
