/*
 * Makes the relay known to the engine's type registry as a component type, with no fields listed
 * for it.
 */
#include "ZarvoApp.EngineBridge/EngineBridgeTypes.h"

#include "ZarvoApp.EngineBridge/Impl/EngineEventRelay.h"
#include "engine/data/TypeFields.h"

namespace ZarvoApp::EngineBridge {

void RegisterEngineBridgeTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<Impl::EngineEventRelay>();
}

}  // namespace ZarvoApp::EngineBridge
