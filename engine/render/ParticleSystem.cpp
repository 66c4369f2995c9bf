/*
 * Emits particles in bursts and at a steady rate, then moves, fades, resizes and removes them on
 * the CPU. Play resets the clock and fires the first burst; each Update then runs Simulate, which
 * ages the live particles before adding new ones through Emit. Stopping only blocks new emission,
 * so the system counts as playing until its last particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

namespace {
/// Calls `f` on every particle system on the objects below `self` (inactive ones too).
template <class F>
void ForChildSystems(ParticleSystem& self, F f) {
  for (ParticleSystem* ps : self.gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (ps != &self) f(*ps);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
  _playing = true;
  _stopped = false;
  _time = 0.0f;
  _emitDebt = 0.0f;
  Emit(burstCount);
  // Passing false matters: the list already holds deeper descendants, so recursing would fire
  // their bursts more than once.
  if (withChildren) ForChildSystems(*this, [](ParticleSystem& ps) { ps.Play(false); });
}

void ParticleSystem::Stop(bool withChildren) {
  _stopped = true;
  if (withChildren) ForChildSystems(*this, [](ParticleSystem& ps) { ps.Stop(false); });
}

void ParticleSystem::Clear(bool withChildren) {
  _particles.clear();
  if (withChildren) ForChildSystems(*this, [](ParticleSystem& ps) { ps.Clear(false); });
}

void ParticleSystem::Emit(int32_t count) {
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  Vector3 origin = transform()->position();
  Quaternion rot = transform()->rotation();
  for (int32_t i = 0; i < count && static_cast<int32_t>(_particles.size()) < maxParticles; ++i) {
    // A direction inside the cone around up, and a start point inside the shape's sphere.
    float az = u(_rng) * 6.2831853f;
    // The square root spreads directions evenly over the cone instead of crowding its axis: with a
    // 35 degree spread, a draw of 0.25 tilts 17.5 degrees.
    float tilt = glm::radians(spreadAngle) * std::sqrt(u(_rng));
    Vector3 dir(std::sin(tilt) * std::cos(az), std::cos(tilt), std::sin(tilt) * std::sin(az));
    Vector3 offset(u(_rng) * 2 - 1, u(_rng) * 2 - 1, u(_rng) * 2 - 1);
    Particle p;
    p.position = origin + rot * Vector3(offset * shapeRadius);
    p.velocity = (rot * dir) * (startSpeed * (0.75f + 0.5f * u(_rng)));
    p.lifetime = std::max(0.05f, startLifetime * (0.8f + 0.4f * u(_rng)));
    p.size = p.startSize = startSize * (0.7f + 0.6f * u(_rng));
    p.color = startColor;
    _particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const Vector3 g(0.0f, -9.81f * gravityModifier, 0.0f);
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity = p.velocity + g * dt;
    p.position = p.position + p.velocity * dt;
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Colour follows the system's current settings, so editing them recolours live particles; size
    // scales from each particle's own start size.
    p.color = Color::Lerp(startColor, endColor, t);
    p.size = p.startSize * (1.0f + (std::max(0.0f, endSizeScale) - 1.0f) * t);
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!_playing) return;
  if (!_stopped) {
    _time += dt;
    _emitDebt += rateOverTime * dt;
    int32_t n = static_cast<int32_t>(_emitDebt);
    // The fraction carries over, so slow rates still emit: 10 per second over 0.25 s owes 2.5,
    // emits 2 and keeps 0.5.
    _emitDebt -= static_cast<float>(n);
    if (n > 0) Emit(n);
    if (_time >= duration) {
      if (loop) {
        // Keeps the overshoot, so 1.25 s into a 1 s loop resumes at 0.25; the floor avoids a zero
        // divisor.
        _time = std::fmod(_time, std::max(duration, 0.001f));
        Emit(burstCount);
      } else _stopped = true;
    }
  }
  if (_stopped && _particles.empty()) _playing = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

Bounds ParticleSystem::bounds() const {
  Bounds b(transform()->position(), Vector3::zero());
  for (auto& p : _particles) b.Encapsulate(p.position);
  b.extents = b.extents + Vector3(startSize, startSize, startSize);
  return b;
}

}  // namespace engine
