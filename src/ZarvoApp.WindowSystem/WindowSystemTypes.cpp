/*
 * Enters two enums and two components in the type registry in one plain call, pairing each enum
 * name with an explicit number.
 */
#include "ZarvoApp.WindowSystem/WindowSystemTypes.h"

#include "ZarvoApp.WindowSystem/Api/QueueTypes.h"
#include "ZarvoApp.WindowSystem/Api/Window/SimpleSlideWindowAnimation.h"
#include "ZarvoApp.WindowSystem/Api/WindowCloseButton.h"
#include "ZarvoApp.WindowSystem/Api/WindowLayers.h"

#include "engine/data/TypeFields.h"

namespace ZarvoApp::WindowSystem {

void RegisterWindowSystemTypes() {
  using namespace Api;
  using engine::TypeRegistry;
  // The pairs are written out by hand, so a value added to the enum or renumbered there has to be
  // changed here too.
  TypeRegistry::Enum<WindowLayers>(
      {{"None", 0}, {"All", 1}, {"Popup", 2}, {"Window", 3}, {"System", 4}});
  TypeRegistry::Enum<QueueTypes>({{"None", 0}, {"Queued", 1}, {"Force", 2}, {"ForceQueued", 3}});
  TypeRegistry::Component<Window::SimpleSlideWindowAnimation>()
      .Field("_duration", &Window::SimpleSlideWindowAnimation::_duration);
  TypeRegistry::Component<WindowCloseButton>();
}

}  // namespace ZarvoApp::WindowSystem
