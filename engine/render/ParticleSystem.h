// ParticleSystem: a simple emitter simulated on the CPU each frame and drawn by the renderer as
// small lit cubes or camera-facing squares in the start colour. Play starts (or restarts) the
// emission: `burstCount` particles at once, then `rateOverTime` per second for `duration`
// seconds (repeating when `loop`). Stop ends the emission and lets live particles finish; Clear
// removes them. Like the mobile engine's, Play, Stop and Clear also reach the particle systems
// on the objects below (one effect made of several emitters, e.g. flames and smoke, starts and
// stops as one) unless `withChildren` is false. A particle's size goes from its start size to
// `endSizeScale` times that over its life (smoke billows, sparks shrink). Particles use their
// own random sequence so effects never change the game's random draws. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class ParticleSystem : public Renderer {
 public:
  ParticleSystem() : Renderer(Kind::Particles) {}
  struct Particle {
    Vector3 position;        ///< world space
    Vector3 velocity;        ///< [Units: m/s]
    float age = 0.0f;        ///< [Units: s]
    float lifetime = 1.0f;   ///< [Units: s]
    float size = 0.2f;       ///< [Units: m] now
    float startSize = 0.2f;  ///< [Units: m] when emitted
    Color color;
  };

  float duration = 1.0f;            ///< [Units: s]
  bool loop = false;
  bool playOnAwake = false;
  float startLifetime = 1.0f;       ///< [Units: s]
  float startSpeed = 3.0f;          ///< [Units: m/s]
  float startSize = 0.25f;          ///< [Units: m]
  float endSizeScale = 1.0f;        ///< [Limit: >= 0] size at the end of a particle's life, times its start size
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};       ///< colour at the end of a particle's life (faded)
  float gravityModifier = 1.0f;     ///< multiples of 9.81 m/s^2 downward
  float rateOverTime = 0.0f;        ///< [Units: particles/s]
  int32_t burstCount = 12;          ///< particles emitted when the emission starts
  int32_t maxParticles = 200;
  float shapeRadius = 0.2f;         ///< [Units: m] particles start inside this sphere
  float spreadAngle = 35.0f;        ///< [Units: degrees] cone around the object's up direction

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  /// Emits `count` particles now (also when not playing).
  void Emit(int32_t count);
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _playing && !_stopped; }
  int32_t particleCount() const { return static_cast<int32_t>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  /// Advances the simulation (Update calls it with the frame's delta).
  void Simulate(float dt);

  Bounds bounds() const override;

  void Start() override;
  void Update() override;
  ENGINE_CLASS_NAME("Engine.ParticleSystem")

 private:
  std::vector<Particle> _particles;
  std::minstd_rand _rng{12345u};
  bool _playing = false;
  bool _stopped = false;
  float _time = 0.0f;
  float _emitDebt = 0.0f;
};

}  // namespace engine
