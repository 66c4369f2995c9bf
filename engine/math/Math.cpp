/*
 * Moves and measures vectors, builds and blends rotations, tests rays and boxes, eases a value
 * towards a target and draws random numbers. Angles are degrees at the interface and become
 * radians just around the trigonometry. RotateTowards turns a step in degrees into a fraction
 * through Angle and leaves the blend to Slerp, and the box methods work from the min and max
 * corners. The random draws share one generator behind State(), so the order of calls decides what
 * each one gets.
 */
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <random>

namespace engine {

// ---- Vectors ---------------------------------------------------------------------------------

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  Vector2 d = target - current;
  float dist = d.magnitude();
  // The zero test matters when the step is negative: without it, equal points would divide by
  // zero. From (0, 0) to (3, 4) with step 1 the distance is 5 and the result (0.6, 0.8).
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d / dist * maxDistanceDelta;
}

std::string Vector2::ToString() const {
  char buf[64];
  // snprintf cuts the text to fit the buffer, which takes coordinates of very many digits.
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
  return buf;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  float m = v.magnitude();
  // The m > 0 test keeps a zero vector from being divided when maxLength is negative. (0, 3, 4)
  // limited to 2.5 gives (0, 1.5, 2).
  return m > maxLength && m > 0.0f ? Vector3(v / m * maxLength) : v;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& n) {
  // Dividing by the squared length lets n have any length: v = (1, 2, 3) and n = (0, 2, 0) give 4
  // / 4 = 1, so (1, 0, 3). An n of almost no length names no plane, and v comes back unchanged.
  float sq = Dot(n, n);
  if (sq < 1e-12f) return v;
  return v - n * (Dot(v, n) / sq);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

std::string Vector3::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

// ---- Quaternion ------------------------------------------------------------------------------

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  // normalized() gives zero for an axis of length 1e-5 or less, so such an axis means no rotation.
  if (n.sqrMagnitude() == 0.0f) return identity();
  return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::vec3(n));
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  glm::quat qx = glm::angleAxis(x * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(y * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(z * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
  // The rightmost factor acts first. eulerAngles() undoes exactly this order, so the two must
  // change together. Euler(90, 0, 0) turns forward (0, 0, 1) to (0, -1, 0).
  return qy * qx * qz;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // A zero up ends here as well, since its cross product is zero.
  if (r.sqrMagnitude() < 1e-12f) {
    // Forward parallel to up: pick any perpendicular right so the result stays well defined.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f);
  }
  r = r.normalized();
  // Up is rebuilt from forward and right, so the three axes are perpendicular even when the given
  // up leans. Both factors are unit length and perpendicular, so u needs no normalising.
  Vector3 u = Vector3::Cross(f, r);
  glm::mat3 m{glm::vec3(r), glm::vec3(u), glm::vec3(f)};  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  glm::quat qb = b;
  if (glm::dot(glm::quat(a), qb) < 0.0f) qb = -qb;  // shortest way round
  return glm::normalize(glm::slerp(glm::quat(a), qb, t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  glm::quat qb = b;
  // q and -q are the same rotation; flipping one keeps the dot product at 0 or above. The straight
  // blend of two unit quaternions then never gets shorter than about 0.7, so it can be normalised.
  if (glm::dot(glm::quat(a), qb) < 0.0f) qb = -qb;
  glm::quat r(a.w + (qb.w - a.w) * t, a.x + (qb.x - a.x) * t, a.y + (qb.y - a.y) * t, a.z + (qb.z - a.z) * t);
  return glm::normalize(r);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(Dot(a, b));
  d = std::min(d, 1.0f);
  // Rotations less than about 0.16 degrees apart count as equal, and RotateTowards then jumps
  // straight to its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a step of 30, t is 1/3. A negative step gives a negative t, which
  // Slerp clamps to 0, so the rotation stays put.
  return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of R = Ry * Rx * Rz. From the rotation matrix m (column major, m[col][row]):
  // m[2][1] = -sin(x); yaw and roll follow from the remaining entries.
  glm::mat3 m = glm::mat3_cast(glm::normalize(glm::quat(*this)));
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  // asin yields -90..90 degrees, so a pitch beyond that returns as another triple for the same
  // rotation: Euler(120, 0, 0) reads back as (60, 180, 180).
  float ex = std::asin(sx);
  float ey, ez;
  // Within about 0.8 degrees of straight up or down cos(x) nearly vanishes, and both atan2 calls
  // would work on near-zero pairs.
  if (std::fabs(sx) < 0.9999f) {
    ey = std::atan2(m[2][0], m[2][2]);
    ez = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    ey = std::atan2(-m[0][2], m[0][0]);
    ez = 0.0f;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0.0f) deg += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, which would break the half-open
    // range.
    if (deg >= 360.0f - 1e-4f) deg = 0.0f;
    return deg;
  };
  return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

// ---- Geometry --------------------------------------------------------------------------------

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float vdot = Vector3::Dot(ray.direction, normal);
  // The origin's signed distance, negated. From 5 above a floor looking straight down, vdot is -1
  // and ndot -5, so enter is 5.
  float ndot = -Vector3::Dot(ray.origin, normal) - distance;
  if (std::fabs(vdot) < 1e-7f) {
    enter = 0.0f;
    return false;
  }
  enter = ndot / vdot;
  return enter > 0.0f;
}

bool Bounds::Contains(const Vector3& p) const {
  Vector3 mn = min(), mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const { return glm::clamp(glm::vec3(p), glm::vec3(min()), glm::vec3(max())); }

// A default Bounds is a point at the origin, so growing one also takes in (0, 0, 0); start from
// the first point instead.
void Bounds::Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& b) {
  Encapsulate(b.min());
  Encapsulate(b.max());
}

bool Bounds::Intersects(const Bounds& b) const {
  Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
  float tmin = -INFINITY, tmax = INFINITY;
  Vector3 mn = min(), mx = max();
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    // Along an axis the ray does not move on, division would give infinities or NaN; the origin
    // must already lie between the two faces.
    if (std::fabs(d) < 1e-9f) {
      if (o < mn[i] || o > mx[i]) return false;
      continue;
    }
    float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    // tmin is the last entry into a pair of faces and tmax the first exit; the ray misses once
    // entry comes after exit. From z = -5 along +Z, a box over z -1..1 gives 4 and 6.
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmax < 0.0f) return false;
  // A ray that starts inside the box reports distance 0.
  if (distance) *distance = tmin < 0.0f ? 0.0f : tmin;
  return true;
}

float Bounds::SqrDistance(const Vector3& p) const { return Vector3(ClosestPoint(p) - p).sqrMagnitude(); }

// ---- Mathf -----------------------------------------------------------------------------------

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the remaining distance limits the speed; target moves with it, so originalTo keeps
  // the real goal for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step has passed the goal from either side, and the result then stops on the
  // goal.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

// ---- Random ----------------------------------------------------------------------------------

namespace {
struct RandomState {
  // Kept beside the generator because mt19937 cannot report its seed; both start from the same
  // number so Seed() is right before any InitState.
  uint32_t seed = 5489u;
  std::mt19937 gen{5489u};
};
RandomState& State() {
  // Built on first use, so even a draw made during static initialisation finds a seeded generator.
  static RandomState s;
  return s;
}
}  // namespace

void Random::InitState(uint32_t seed) {
  State().seed = seed;
  State().gen.seed(seed);
}

uint32_t Random::Seed() { return State().seed; }

float Random::value() {
  // 24 bits of the generator give every float in [0, 1] on an even grid, both ends included.
  uint32_t bits = State().gen() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int32_t Random::Range(int32_t min, int32_t max) {
  // Returns without a draw, so an empty range does not shift the random sequence.
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
  return static_cast<int32_t>(dist(State().gen));
}

Vector2 Random::insideUnitCircle() {
  float angle = value() * 2.0f * Mathf::PI;
  // Area grows with the square of the radius, so the root spreads points evenly instead of
  // crowding the centre: a draw of 0.25 becomes radius 0.5.
  float r = std::sqrt(value());
  return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector3 Random::onUnitSphere() {
  // Slices of a sphere of equal height have equal area, so an even z with an even angle covers the
  // surface evenly.
  float z = Range(-1.0f, 1.0f);
  float angle = value() * 2.0f * Mathf::PI;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius, hence the cube root: 0.125 becomes 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
