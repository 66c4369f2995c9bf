/*
 * Makes AppRoot known to the engine's type registry as a component.
 */
#include "ZarvoApp.Core/CoreTypes.h"

#include "ZarvoApp.Core/AppRoot.h"
#include "engine/data/TypeFields.h"

namespace ZarvoApp::Core {

void RegisterCoreTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<AppRoot>();
}

}  // namespace ZarvoApp::Core
