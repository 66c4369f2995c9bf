// Math helpers: the conventions the game relies on and the edge cases that bite.
#include "engine/math/Geometry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  // The tolerance applies to the straight-line distance between the points, not to each component,
  // and a NaN distance fails because the comparison is then false.
  if (Vector3::Distance(a, b) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

// Each case turns one axis and states where it must land. The mixed case {30, 90, 0} fixes the
// order: pitch first tips forward to (0, -0.5, 0.866), then yaw swings the z part onto +x. Yaw
// first would leave (1, 0, 0), which the pitch about x could not tip.
TEST(Quaternion, EulerConventionIsLeftHandedYawPitchRoll) {
  struct Case {
    Vector3 euler, axis, expected;
  };
  for (Case c : {Case{{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw right
                 Case{{90, 0, 0}, Vector3::forward(), Vector3::down()},    // pitch down
                 Case{{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll
                 Case{{0, 180, 0}, Vector3::right(), Vector3::left()},
                 Case{{30, 90, 0}, Vector3::forward(), Vector3(std::cos(Mathf::Deg2Rad * 30), -0.5f, 0)}}) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.axis, c.expected)) << c.euler.ToString();
  }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  // Back to the same rotation, with each angle in [0, 360); gimbal lock (pitch +-90) included.
  for (Vector3 e : {Vector3(0, 0, 0), Vector3(10, 20, 30), Vector3(-10, -20, -30), Vector3(89, 45, 0),
                    Vector3(90, 30, 0), Vector3(-90, 0, 15), Vector3(0, 359.5f, 0), Vector3(45, 180, 270)}) {
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f) << e.ToString();
      EXPECT_LT(back[i], 360.0f) << e.ToString();
    }
    // Compares the rotations and not the angles, since different triples can name one rotation: at
    // pitch 90, yaw and roll turn about the same line and only their combination is fixed.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(back)), 0.0f, 0.05f) << e.ToString() << " -> " << back.ToString();
  }
  // Clear of gimbal lock the angles themselves are expected back, wrapped into range: -10 + 360 =
  // 350 and 370 - 360 = 10.
  EXPECT_TRUE(Near(Quaternion::Euler(-10, 370, 0).eulerAngles(), {350, 10, 0}, 1e-3f));
}

TEST(Quaternion, LookRotation) {
  // The list mixes unit and longer directions with straight up, straight down and almost up, where
  // the direction is parallel or nearly parallel to the default up vector.
  for (Vector3 dir : {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 1, 1), Vector3(-3, 0.5f, 2),
                      Vector3(0, 1, 0), Vector3(0, -1, 0), Vector3(0, 1, 0.0001f)}) {
    Quaternion q = Quaternion::LookRotation(dir);
    EXPECT_TRUE(Near(q * Vector3::forward(), dir.normalized())) << dir.ToString();
    // Checked apart from the direction because a quaternion that is not of unit length can also
    // scale what it rotates.
    EXPECT_NEAR(glm::length(glm::quat(q)), 1.0f, 1e-5f);
    // Close to vertical there is no clear level heading, so the upright checks are left out there;
    // the direction check above still covers those cases.
    if (std::fabs(dir.normalized().y) < 0.99f) {
      EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-4f) << "no roll: " << dir.ToString();
      EXPECT_GT((q * Vector3::up()).y, 0.0f) << dir.ToString();
    }
  }
  // A zero vector has no direction to normalise, so the expected answer is no rotation instead of
  // NaN.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  // The second argument chooses the roll: forward stays where it was, while up turns onto right.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right()));
  // LookRotation and Euler agree for a plain yaw.
  EXPECT_NEAR(Quaternion::LookRotation(Vector3::right()).eulerAngles().y, 90.0f, 1e-3f);
}

TEST(Quaternion, SlerpAndAngle) {
  Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 1e-2f);
  // Without the clamp, t = 2 would carry on to yaw 180, which is 90 degrees away from b.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0.0f, 1e-2f) << "t is clamped";
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(b, Quaternion(-glm::quat(b))), 0.0f, 1e-3f) << "q and -q are one rotation";
  // The angle lies between 0 and 180, so a yaw of 270 counts as 360 - 270 = 90.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-2f) << "the short way round";
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 180, 0)), 180.0f, 1e-2f);
  // Slerp across the double cover takes the short way: halfway to yaw 270 is yaw 315.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0)),
              0.0f, 1e-2f);
}

TEST(Mathf, RoundToIntSendsHalvesToEven) {
  struct Case {
    float v;
    int32_t expected;
  };
  // Rounding halves away from zero would give 1 for 0.5 and 3 for 2.5. The values just beside 2.5
  // show that only exact halves go to the even neighbour.
  for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0}, Case{-1.5f, -2},
                 Case{-2.5f, -2}, Case{2.4999f, 2}, Case{2.5001f, 3}, Case{-2.5001f, -3}, Case{0.0f, 0}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected) << c.v;
  }
}

TEST(Vector3, MoveTowardsAndLerp) {
  // The points are 5 apart (a 3-4-5 triangle), so a step of 1 covers a fifth of the way: (0.6,
  // 0.8, 0).
  Vector3 from(0, 0, 0), to(3, 4, 0);
  EXPECT_TRUE(Near(Vector3::MoveTowards(from, to, 1.0f), {0.6f, 0.8f, 0}));
  EXPECT_EQ(Vector3::MoveTowards(from, to, 5.0f), to) << "exactly on the target";
  EXPECT_EQ(Vector3::MoveTowards(from, to, 100.0f), to) << "never overshoots";
  EXPECT_EQ(Vector3::MoveTowards(from, to, 0.0f), from);
  // Start and target coincide here, so dividing by the distance would divide by zero.
  EXPECT_EQ(Vector3::MoveTowards(to, to, 1.0f), to);
  EXPECT_TRUE(Near(Vector3::Lerp(from, to, 0.5f), {1.5f, 2, 0}));
  EXPECT_EQ(Vector3::Lerp(from, to, 1.5f), to);
  EXPECT_EQ(Vector3::Lerp(from, to, -1.0f), from);
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(from, to, 2.0f), {6, 8, 0}));
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 0.0f, 0.25f), 0.75f);
}

TEST(Geometry, PlaneRaycast) {
  Plane ground(Vector3::up(), Vector3::zero());
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float enter;
  };
  // The distance is measured along a unit direction: {1, -1, 0} from height 5 travels 5 * sqrt(2),
  // not 5. Only a positive distance is a hit, so a start on the plane is a miss.
  for (Case c : {Case{{0, 5, 0}, {0, -1, 0}, true, 5.0f},       // straight down
                 Case{{0, 5, 0}, {1, -1, 0}, true, 5.0f * std::sqrt(2.0f)},
                 Case{{0, 5, 0}, {1, 0, 0}, false, 0.0f},       // parallel
                 Case{{0, 5, 0}, {0, 1, 0}, false, -5.0f},      // plane behind the ray
                 Case{{0, -2, 0}, {0, 1, 0}, true, 2.0f},       // from below
                 Case{{3, 0, 3}, {0, -1, 0}, false, 0.0f}}) {   // starting on the plane
    // The odd starting value shows that a miss writes the distance too: 0 for a parallel ray, -5
    // for a plane behind.
    float enter = 123.0f;
    EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hit) << c.origin.ToString() << c.direction.ToString();
    EXPECT_NEAR(enter, c.enter, 1e-4f) << c.origin.ToString() << c.direction.ToString();
  }
  // The plane is y = 1. With the normal left at length 2, the point at y = 3 would measure 4 and
  // not 2.
  Plane raised(Vector3(0, 2, 0), Vector3(0, 1, 0));  // normal normalised
  float enter = 0;
  EXPECT_TRUE(raised.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
  EXPECT_NEAR(enter, 4.0f, 1e-5f);
  EXPECT_NEAR(raised.GetDistanceToPoint({0, 3, 0}), 2.0f, 1e-5f);
}

TEST(Geometry, BoundsContainsAndClosestPoint) {
  // The arguments are centre and full size, so the box reaches 1, 2 and 3 from the centre along x,
  // y and z.
  Bounds b({0, 0, 0}, {2, 4, 6});
  EXPECT_TRUE(b.Contains({1, 2, 3})) << "faces count as inside";
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  EXPECT_EQ(b.ClosestPoint({0.5f, 0.5f, 0.5f}), Vector3(0.5f, 0.5f, 0.5f));
  // Each axis is clamped on its own: 5 to 1, -9 to -2, while 1 is already inside.
  EXPECT_EQ(b.ClosestPoint({5, -9, 1}), Vector3(1, -2, 1));
  EXPECT_FLOAT_EQ(b.SqrDistance({3, 0, 0}), 4.0f);
  // Only the upper x bound grows, from 1 to 3. The ray below still enters at x = -1, which is 9
  // from its origin at x = -10.
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.max(), Vector3(3, 2, 3));
  float d = -1;
  EXPECT_TRUE(b.IntersectRay(Ray({-10, 0, 0}, {1, 0, 0}), &d));
  EXPECT_NEAR(d, 9.0f, 1e-5f);
  EXPECT_FALSE(b.IntersectRay(Ray({-10, 0, 0}, {-1, 0, 0})));
}

TEST(Random, RangesAndSeeding) {
  Random::InitState(1234);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::value());
  Random::InitState(1234);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::value(), first[static_cast<size_t>(i)]) << "same seed, same draws";
  // The five draws since seeding do not change the reported seed.
  EXPECT_EQ(Random::Seed(), 1234u);

  std::set<int32_t> ints;
  // With only three possible integers, 2000 draws leave practically no chance of missing one, so
  // the set below shows both which values occur and which do not.
  for (int i = 0; i < 2000; ++i) {
    int32_t n = Random::Range(-1, 2);
    ints.insert(n);
    float f = Random::Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
  }
  EXPECT_EQ(ints, (std::set<int32_t>{-1, 0, 1})) << "the upper bound of an int range is never drawn";
  // An empty or reversed int range returns its first argument, whereas reversed float bounds,
  // below, still give a value between the two.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
  float swapped = Random::Range(3.0f, 2.0f);
  EXPECT_GE(swapped, 2.0f);
  EXPECT_LE(swapped, 3.0f);
}

}  // namespace
