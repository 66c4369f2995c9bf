#include "ZarvoApp.Utils/UtilsTypes.h"

#include "ZarvoApp.Utils/DebugView.h"
#include "engine/data/TypeRegistry.h"

namespace ZarvoApp::Utils {

void RegisterUtilsTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<DebugView>();
}

}  // namespace ZarvoApp::Utils
