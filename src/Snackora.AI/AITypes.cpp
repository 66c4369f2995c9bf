#include "Snackora.AI/AITypes.h"

#include "Snackora.AI/Api/Cafe.h"
#include "Snackora.AI/Api/Customer.h"
#include "Snackora.AI/Api/InteractionManager.h"
#include "Snackora.AI/Api/Kitchen.h"
#include "Snackora.AI/Api/RestaurantStats.h"
#include "Snackora.AI/Api/Seat.h"
#include "Snackora.AI/Api/Shop.h"
#include "engine/data/TypeRegistry.h"

namespace AI {

void RegisterAITypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<InteractionPoint>(InteractionPoint::FULL_NAME).Field("_furniture", &InteractionPoint::_furniture);
  TypeRegistry::Component<FurnitureSwitch>(FurnitureSwitch::FULL_NAME)
      .Field("_furniture", &FurnitureSwitch::_furniture)
      .Field("_targets", &FurnitureSwitch::_targets);
  TypeRegistry::Component<InteractionManager>(InteractionManager::FULL_NAME)
      .Field("_points", &InteractionManager::_points)
      .Field("_loaderBars", &InteractionManager::_loaderBars);
  TypeRegistry::Component<Seat>(Seat::FULL_NAME)
      .Field("Destination", &Seat::Destination)
      .Field("_tray", &Seat::_tray)
      .Field("_chair", &Seat::_chair);
  TypeRegistry::Component<Cafe>(Cafe::FULL_NAME).Field("_seats", &Cafe::_seats);
  TypeRegistry::Component<SeatsManager>(SeatsManager::FULL_NAME).Field("_seats", &SeatsManager::_seats);
  TypeRegistry::Component<Shop::Shop>(Shop::Shop::FULL_NAME)
      .Field("_particle", &Shop::Shop::_particle)
      .Field("_loaderBar", &Shop::Shop::_loaderBar)
      .Field("_foodBubble", &Shop::Shop::_foodBubble)
      .Field("_queuePoints", &Shop::Shop::_queuePoints);
  TypeRegistry::Component<Shop::ShopManager>(Shop::ShopManager::FULL_NAME).Field("_shops", &Shop::ShopManager::_shops);
  TypeRegistry::Component<Customer>(Customer::FULL_NAME)
      .Field("_tray", &Customer::_tray)
      .Field("_burger", &Customer::_burger)
      .Field("_burgerPack", &Customer::_burgerPack)
      .Field("_cafe", &Customer::_cafe)
      .Field("_bathroom", &Customer::_bathroom);
  engine::StateMachineBehaviour::Register<EatStateBehaviour>(EatStateBehaviour::FULL_NAME);
  TypeRegistry::Component<RestaurantStats>(RestaurantStats::FULL_NAME);

  using namespace Kitchen;
  TypeRegistry::Component<AI::Kitchen::Kitchen>(AI::Kitchen::Kitchen::FULL_NAME)
      .Field("_defaultState", &AI::Kitchen::Kitchen::_defaultState)
      .Field("_fireState", &AI::Kitchen::Kitchen::_fireState);
  TypeRegistry::Component<KitchenStaff>(KitchenStaff::FULL_NAME)
      .Field("_point", &KitchenStaff::_point)
      .Field("_panicArea", &KitchenStaff::_panicArea)
      .Field("_panicPointsAmount", &KitchenStaff::_panicPointsAmount);
  TypeRegistry::Component<Fire>(Fire::FULL_NAME)
      .Field("_point", &Fire::_point)
      .Field("_fire", &Fire::_fire)
      .Field("_loaderBar", &Fire::_loaderBar);
  TypeRegistry::Component<Panic>(Panic::FULL_NAME)
      .Field("_agent", &Panic::_agent)
      .Field("_areas", &Panic::_areas)
      .Field("_speed", &Panic::_speed)
      .Field("_rotationSpeed", &Panic::_rotationSpeed)
      .Field("_pointsAmount", &Panic::_pointsAmount);
}

}  // namespace AI
