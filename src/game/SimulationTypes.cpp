/*
 * Holds two separate things: the development overlay's behaviour and the registration of the
 * simulation's types. Each frame the overlay first checks which corner it belongs in, then, when
 * its timer runs out, formats the shared restaurant counts into its text. The registration ties
 * field names to members for the spawners, crowds, cars, playground, fire drill, customer flow and
 * the overlay itself.
 */
#include "Snackora.AI/Api/RestaurantStats.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/data/TypeFields.h"
#include "game/Cars/Car.h"
#include "game/Cars/DriveInTraffic.h"
#include "game/CustomerFlow.h"
#include "game/KitchenFireDrill.h"
#include "game/Playground/Playground.h"
#include "game/SimulationOverlay.h"
#include "game/Spawner/SpawnManager.h"
#include "game/Static_Crowd/Audience.h"

#include <cstdio>

namespace snackora {

// Deactivating the whole object, not just the text, also stops Update, so other runs pay nothing
// for placement or formatting.
void SimulationOverlay::Start() {
  if (!engine::Application::isDevelopmentBuild()) gameObject()->SetActive(false);
}

void SimulationOverlay::PlaceForScreen() {
  // A square screen counts as portrait, since the width has to be greater than the height.
  const int landscape = engine::Screen::width() > engine::Screen::height() ? 1 : 0;
  if (landscape == _placedFor || !_text) return;
  // The panel that moves is the text's parent, not the text. If that parent is no RectTransform,
  // _placedFor keeps its value and the placement is tried again next frame.
  auto* panel = dynamic_cast<engine::RectTransform*>(_text->transform()->parent());
  if (!panel) return;
  _placedFor = landscape;
  // Here (0, 0) is the bottom left and (1, 1) the top right. Using the same point for both anchors
  // and the pivot pins the panel's own corner to the screen's corner, so the offset below is the
  // gap between them.
  const engine::Vector2 corner = landscape ? engine::Vector2(0, 0) : engine::Vector2(1, 1);
  panel->set_anchorMin(corner);
  panel->set_anchorMax(corner);
  panel->set_pivot(corner);
  // The signs point into the screen: 20 right and 20 up from the bottom left, or 20 left and 120
  // down from the top right.
  panel->set_anchoredPosition(landscape ? engine::Vector2(20, 20) : engine::Vector2(-20, -120));
}

void SimulationOverlay::Update() {
  PlaceForScreen();
  // Unscaled time keeps the counts refreshing while the game's time is slowed or stopped.
  _untilRefresh -= engine::Time::unscaledDeltaTime();
  if (_untilRefresh > 0.0f || !_text) return;
  // The timer is set, not added to, so half a second is the shortest gap: with frames of 0.2 s the
  // text refreshes every third frame, after 0.6 s.
  _untilRefresh = 0.5f;
  const AI::RestaurantStats* stats = AI::RestaurantStats::Instance.get();
  // Without stats the text keeps what it last showed, and the next look comes after another half
  // second.
  if (!stats) return;
  const AI::RestaurantCounts& c = stats->counts();
  char buf[256];
  // The size limit cuts a longer text short and still ends it with a null. The casts make each
  // count match %lld whatever integer type the counter has.
  std::snprintf(buf, sizeof buf,
                "spawned %lld\nserved %lld\nate at a table %lld\nbag, no seat %lld\nbathroom %lld\nwent home %lld\n"
                "lost sales %lld\nlongest queue wait %.1f s",
                static_cast<long long>(c.spawned), static_cast<long long>(c.served), static_cast<long long>(c.ateAtTable),
                static_cast<long long>(c.tookBag), static_cast<long long>(c.usedBathroom), static_cast<long long>(c.wentHome),
                static_cast<long long>(c.lostSales), c.longestQueueWait);
  _text->set_text(buf);
}

// Only the listed members can be set by name from data; state that a type builds up while running
// is left out.
void RegisterSimulationTypes() {
  using engine::TypeRegistry;
  using namespace Spawner;
  TypeRegistry::AssetType<TemplatesCollection>().Field("_templates", &TemplatesCollection::_templates);
  // The pooled objects and the created flag are not listed, as Create makes them at run time.
  TypeRegistry::AssetType<ObjectPool>()
      .Field("_templates", &ObjectPool::_templates)
      .Field("_size", &ObjectPool::_size);
  TypeRegistry::Struct<SpawnArea>()
      .Field("Area", &SpawnArea::Area)
      .Field("Amount", &SpawnArea::Amount)
      .Field("AtStartOnly", &SpawnArea::AtStartOnly);
  // The arrival rate is not a field here: CustomerFlow sets it while the game runs, through
  // SetArrivalsPerMinute.
  TypeRegistry::Component<SpawnManager>()
      .Field("_spawnAreas", &SpawnManager::_spawnAreas)
      .Field("_respawnArea", &SpawnManager::_respawnArea)
      .Field("_pool", &SpawnManager::_pool)
      .Field("_interval", &SpawnManager::_interval);
  // The namespace and the class share the name Spawner, and the using directive above makes both
  // visible, so the plain name would be ambiguous. The full path from the global namespace settles
  // it.
  TypeRegistry::Component<::Spawner::Spawner>()
      .Field("_area", &::Spawner::Spawner::_area)
      .Field("_amount", &::Spawner::Spawner::_amount)
      .Field("_pool", &::Spawner::Spawner::_pool)
      .Field("_interval", &::Spawner::Spawner::_interval);
  TypeRegistry::Component<Character>()
      .Field("_templates", &Character::_templates)
      .Field("_standIn", &Character::_standIn);

  using namespace Static_Crowd;
  TypeRegistry::Component<AudienceManager>()
      .Field("_amount", &AudienceManager::_amount)
      .Field("_characters", &AudienceManager::_characters)
      .Field("_sphereRadius", &AudienceManager::_sphereRadius)
      .Field("_seats", &AudienceManager::_seats)
      .Field("_randomRotation", &AudienceManager::_randomRotation);
  TypeRegistry::Component<StaticSeat>()
      .Field("_foodPos", &StaticSeat::_foodPos)
      .Field("_templatesCollection", &StaticSeat::_templatesCollection);
  // This repeats the five field names of AudienceManager in a list of its own, so a change to one
  // list does not reach the other.
  TypeRegistry::Component<StaticCustomersManager>()
      .Field("_amount", &StaticCustomersManager::_amount)
      .Field("_characters", &StaticCustomersManager::_characters)
      .Field("_sphereRadius", &StaticCustomersManager::_sphereRadius)
      .Field("_seats", &StaticCustomersManager::_seats)
      .Field("_randomRotation", &StaticCustomersManager::_randomRotation);
  TypeRegistry::Component<AudienceCharacter>()
      .Field("_animator", &AudienceCharacter::_animator)
      .Field("_stateUpdateRange", &AudienceCharacter::_stateUpdateRange)
      .Field("_animParameters", &AudienceCharacter::_animParameters);
  TypeRegistry::Component<CullingGroupManager>()
      .Field("_trackedObjects", &CullingGroupManager::_trackedObjects)
      .Field("_sphereRadius", &CullingGroupManager::_sphereRadius)
      .Field("_verticalOffset", &CullingGroupManager::_verticalOffset);

  using namespace Cars;
  // Data can name the path type by these words. The numbers are written by hand and have to stay
  // equal to the enum's values.
  TypeRegistry::Enum<engine::PathType>({{"Linear", 0}, {"CatmullRom", 1}});
  TypeRegistry::Struct<CarPath>()
      .Field("waypoints", &CarPath::waypoints)
      .Field("pathType", &CarPath::pathType)
      .Field("lookAhead", &CarPath::lookAhead);
  TypeRegistry::Component<Car>()
      .Field("_path", &Car::_path)
      .Field("_duration", &Car::_duration)
      .Field("_initialTime", &Car::_initialTime)
      .Field("_rayOrigin", &Car::_rayOrigin)
      .Field("_raycastSphereRad", &Car::_raycastSphereRad)
      .Field("_stoppingDistance", &Car::_stoppingDistance)
      .Field("_breakCheckDistance", &Car::_breakCheckDistance)
      .Field("_breakSpeedRatio", &Car::_breakSpeedRatio)
      .Field("_mood", &Car::_mood);
  TypeRegistry::Component<DriveInCabin>()
      .Field("_loaderBar", &DriveInCabin::_loaderBar)
      .Field("_bucksVfx", &DriveInCabin::_bucksVfx)
      .Field("_foodBubble", &DriveInCabin::_foodBubble);
  TypeRegistry::Component<DriveInTraffic>()
      .Field("_cabin", &DriveInTraffic::_cabin)
      .Field("_cars", &DriveInTraffic::_cars)
      .Field("_unit", &DriveInTraffic::_unit)
      .Field("_serveShare", &DriveInTraffic::_serveShare)
      .Field("_minServeSeconds", &DriveInTraffic::_minServeSeconds)
      .Field("_maxServeSeconds", &DriveInTraffic::_maxServeSeconds)
      .Field("_maxSpeedTrim", &DriveInTraffic::_maxSpeedTrim)
      .Field("_joinClearance", &DriveInTraffic::_joinClearance)
      .Field("_carsWithoutIncome", &DriveInTraffic::_carsWithoutIncome);

  using namespace Playground;
  TypeRegistry::Component<Catcher>().Field("_agent", &Catcher::_agent).Field("_target", &Catcher::_target);
  // The current point and the destinations are the runner's running state and are not registered.
  TypeRegistry::Component<RunnerKid>().Field("_agent", &RunnerKid::_agent).Field("_area", &RunnerKid::_area);

  // No fields are needed, because Start finds the fire and the cooks in the scene.
  TypeRegistry::Component<KitchenFireDrill>();
  TypeRegistry::Struct<FlowTill>().Field("Shop", &FlowTill::Shop).Field("Unit", &FlowTill::Unit);
  // The income is not listed, since Start looks it up; the tills and cooks are lists of the
  // FlowTill and FlowCook structs registered beside it.
  TypeRegistry::Component<CustomerFlow>()
      .Field("_spawnManager", &CustomerFlow::_spawnManager)
      .Field("_tills", &CustomerFlow::_tills)
      .Field("_serviceSeconds", &CustomerFlow::_serviceSeconds)
      .Field("_minServiceSeconds", &CustomerFlow::_minServiceSeconds)
      .Field("_diners", &CustomerFlow::_diners)
      .Field("_chairSeconds", &CustomerFlow::_chairSeconds)
      .Field("_cooks", &CustomerFlow::_cooks);
  TypeRegistry::Struct<FlowCook>()
      .Field("Staff", &FlowCook::Staff)
      .Field("Unit", &FlowCook::Unit)
      .Field("BaseAbility", &FlowCook::BaseAbility);
  TypeRegistry::Component<SimulationOverlay>().Field("_text", &SimulationOverlay::_text);
}

}  // namespace snackora
