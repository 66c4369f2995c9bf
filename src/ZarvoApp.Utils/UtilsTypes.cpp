/*
 * Registers the DebugView component, which has no fields, with the engine's type registry.
 */
#include "ZarvoApp.Utils/UtilsTypes.h"

#include "ZarvoApp.Utils/DebugView.h"
#include "engine/data/TypeFields.h"

namespace ZarvoApp::Utils {

void RegisterUtilsTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<DebugView>();
}

}  // namespace ZarvoApp::Utils
