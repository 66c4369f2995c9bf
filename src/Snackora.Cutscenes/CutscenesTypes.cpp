/*
 * Describes the gag's three components to the type registry, pairing each editable field with the
 * name it is known by. Values worked out at run time and fixed constants stay out of the lists.
 */
#include "Snackora.Cutscenes/CutscenesTypes.h"

#include "Snackora.Cutscenes/Api/ExplosionForce.h"
#include "Snackora.Cutscenes/Api/UnluckyCustomer.h"
#include "Snackora.Cutscenes/Api/UnluckyCustomerScene.h"
#include "engine/data/TypeFields.h"

namespace Cutscenes {

void RegisterCutscenesTypes() {
  using engine::TypeRegistry;
  using namespace Customer_Fall;
  // The recorded prop placements are left out because Awake rebuilds them from the bodies.
  TypeRegistry::Component<ExplosionForce>()
      .Field("_rigidbodies", &ExplosionForce::_rigidbodies)
      .Field("_explosionPos", &ExplosionForce::_explosionPos)
      .Field("_explosionRadius", &ExplosionForce::_explosionRadius)
      .Field("_power", &ExplosionForce::_power);
  TypeRegistry::Component<UnluckyCustomer>()
      .Field("_animator", &UnluckyCustomer::_animator)
      .Field("_agent", &UnluckyCustomer::_agent)
      .Field("_destination", &UnluckyCustomer::_destination)
      .Field("_explosion", &UnluckyCustomer::_explosion)
      .Field("_emoji", &UnluckyCustomer::_emoji)
      .Field("_emojiActivationDelay", &UnluckyCustomer::_emojiActivationDelay)
      .Field("_trayExplosionDelay", &UnluckyCustomer::_trayExplosionDelay)
      .Field("_lifeTime", &UnluckyCustomer::_lifeTime)
      .Field("_fallingParamName", &UnluckyCustomer::_fallingParamName);
  using Unlucky_Customer::UnluckyCustomerScene;
  // The two camera signals are missing here because they are injected. A new editable field needs
  // its own line in the matching list.
  TypeRegistry::Component<UnluckyCustomerScene>()
      .Field("_customer", &UnluckyCustomerScene::_customer)
      .Field("_focusPos", &UnluckyCustomerScene::_focusPos)
      .Field("_camerafocusOffset", &UnluckyCustomerScene::_camerafocusOffset)
      .Field("_walkway", &UnluckyCustomerScene::_walkway);
}

}  // namespace Cutscenes
