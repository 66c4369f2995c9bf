// SpawnManager and Spawner: place pooled objects at random points of their areas at start, then
// every `_interval` seconds top the number of active ones back up (the spawn manager in its
// respawn area). A customer that walks home deactivates itself, which makes room for the next
// respawn. A spawn manager given an arrival rate (SetArrivalsPerMinute, the restaurant's
// customers a minute) instead sends one object into its respawn area at each arrival, evenly
// spaced, for as long as its pool has one. Character gives a pooled body a random look. Main
// thread only.
#pragma once

#include "Snackora.Area/Api/WaypointArea.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/Spawner/ObjectPool.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Spawner {

struct SpawnArea {
  ENGINE_CLASS_NAME("Spawner.SpawnArea")
  engine::Ref<Crowd::WaypointArea> Area;
  int32_t Amount = 0;
  /// Used only for the placement at the start, never for arrivals: an area on screen (the
  /// sidewalk by the door) fills a new restaurant at once without customers appearing from
  /// nowhere later.
  bool AtStartOnly = false;
};

class SpawnManager : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Spawner.SpawnManager")

  std::vector<SpawnArea> _spawnAreas;
  engine::Ref<Crowd::WaypointArea> _respawnArea;
  std::shared_ptr<ObjectPool> _pool;
  float _interval = 7.0f;  ///< [Units: s]

  int32_t TotalAmount() const;
  /// Activates up to `amount` pooled objects at random points of `area`; the number placed.
  int32_t SpawnObjects(const Crowd::WaypointArea* area, int32_t amount);

  /// Arrivals a minute from now on; 0 or less goes back to topping up to TotalAmount.
  void SetArrivalsPerMinute(double perMinute);
  double arrivalsPerMinute() const { return _arrivalsPerMinute; }
  /// Arrivals the pool had no object for (the restaurant is busier than the pool allows).
  int64_t missedArrivals() const { return _missedArrivals; }

  void Start() override;
  void Update() override;

 private:
  engine::Routine Respawn();
  engine::WaitForSeconds _wait;
  bool _warnedEmpty = false;
  double _arrivalsPerMinute = 0.0;
  double _arrivalsDue = 0.0;  ///< arrivals owed, the fraction of the next one included
  int64_t _missedArrivals = 0;
  int64_t _arrivals = 0;
  /// The area the next arrival comes from: the arrival areas in turn, the respawn area when
  /// there are none.
  const Crowd::WaypointArea* NextArrivalArea();
};

class Spawner : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Spawner.Spawner")

  engine::Ref<Crowd::WaypointArea> _area;
  int32_t _amount = 0;
  std::shared_ptr<ObjectPool> _pool;
  float _interval = 7.0f;

  int32_t SpawnObjects(int32_t amount);

  void Start() override;

 private:
  engine::Routine Respawn();
  engine::WaitForSeconds _wait;
};

/// Places a random look from `_templates` under its object when created; the stand-in body
/// (`_standIn`) is hidden once a look is there.
class Character : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Spawner.Character")

  std::shared_ptr<TemplatesCollection> _templates;
  engine::Ref<engine::GameObject> _standIn;

  void Awake() override;
};

/// Activates up to `amount` objects of `pool` at random points of `area`; the number placed.
int32_t PlaceFromPool(ObjectPool& pool, const Crowd::WaypointArea* area, int32_t amount, const engine::Component& owner,
                      bool& warnedEmpty);

}  // namespace Spawner
