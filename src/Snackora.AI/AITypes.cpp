/*
 * Tells the type registry which character, seating, shop and kitchen components exist and which of
 * their members can be reached by name. Each chain starts with the component type and adds one key
 * and member pointer per exposed field. Members left out of a chain, such as the state machine
 * data of a character, are not exposed by this function.
 */
#include "Snackora.AI/AITypes.h"

#include "Snackora.AI/Api/Cafe.h"
#include "Snackora.AI/Api/Customer.h"
#include "Snackora.AI/Api/InteractionManager.h"
#include "Snackora.AI/Api/Kitchen.h"
#include "Snackora.AI/Api/RestaurantStats.h"
#include "Snackora.AI/Api/Seat.h"
#include "Snackora.AI/Api/Shop.h"
#include "engine/data/TypeFields.h"

namespace AI {

void RegisterAITypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<InteractionPoint>().Field("_furniture", &InteractionPoint::_furniture);
  TypeRegistry::Component<FurnitureSwitch>()
      .Field("_furniture", &FurnitureSwitch::_furniture)
      .Field("_targets", &FurnitureSwitch::_targets);
  TypeRegistry::Component<InteractionManager>()
      .Field("_points", &InteractionManager::_points)
      .Field("_loaderBars", &InteractionManager::_loaderBars);
  TypeRegistry::Component<Seat>()
      .Field("Destination", &Seat::Destination)
      .Field("_tray", &Seat::_tray)
      .Field("_chair", &Seat::_chair);
  // List order matters in both seat lists: the first free entry is handed out, so with seat 0
  // taken and seats 1 and 2 free, seat 1 goes next.
  TypeRegistry::Component<Cafe>().Field("_seats", &Cafe::_seats);
  TypeRegistry::Component<SeatsManager>().Field("_seats", &SeatsManager::_seats);
  // The first Shop is the namespace and the second the class, hence the doubled name in the member
  // pointers.
  TypeRegistry::Component<Shop::Shop>()
      .Field("_particle", &Shop::Shop::_particle)
      .Field("_loaderBar", &Shop::Shop::_loaderBar)
      .Field("_foodBubble", &Shop::Shop::_foodBubble)
      .Field("_queuePoints", &Shop::Shop::_queuePoints);
  TypeRegistry::Component<Shop::ShopManager>()
      .Field("_shops", &Shop::ShopManager::_shops)
      .Field("_maxWaiting", &Shop::ShopManager::_maxWaiting)
      .Field("_entrance", &Shop::ShopManager::_entrance)
      .Field("_exit", &Shop::ShopManager::_exit);
  TypeRegistry::Component<Customer>()
      .Field("_tray", &Customer::_tray)
      .Field("_burger", &Customer::_burger)
      .Field("_burgerPack", &Customer::_burgerPack)
      .Field("_cafe", &Customer::_cafe)
      .Field("_bathroom", &Customer::_bathroom);
  // Not a component: it is an animator state behaviour, so it registers through
  // StateMachineBehaviour instead of TypeRegistry::Component.
  engine::StateMachineBehaviour::Register<EatStateBehaviour>();
  TypeRegistry::Component<RestaurantStats>();

  using namespace Kitchen;
  // Spelled out in full because the using directive above makes a bare Kitchen ambiguous between
  // the namespace and the class inside it.
  TypeRegistry::Component<AI::Kitchen::Kitchen>()
      .Field("_defaultState", &AI::Kitchen::Kitchen::_defaultState)
      .Field("_fireState", &AI::Kitchen::Kitchen::_fireState);
  TypeRegistry::Component<KitchenStaff>()
      .Field("_point", &KitchenStaff::_point)
      .Field("_panicArea", &KitchenStaff::_panicArea)
      .Field("_panicPointsAmount", &KitchenStaff::_panicPointsAmount);
  TypeRegistry::Component<Fire>()
      .Field("_point", &Fire::_point)
      .Field("_fire", &Fire::_fire)
      .Field("_loaderBar", &Fire::_loaderBar);
  TypeRegistry::Component<Panic>()
      .Field("_agent", &Panic::_agent)
      .Field("_areas", &Panic::_areas)
      .Field("_speed", &Panic::_speed)
      .Field("_rotationSpeed", &Panic::_rotationSpeed)
      .Field("_pointsAmount", &Panic::_pointsAmount);
}

}  // namespace AI
