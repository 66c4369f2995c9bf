// OpenWindowRequest: what a sender asks the window service to show. Shared (std::shared_ptr)
// between the sender, the layer queues and the service's record of the active request; the
// queue resets QueueType to None when it stores a request, so a request triggers its queue mode
// only once.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/AnimationTypes.h"
#include "ZarvoApp.WindowSystem/Api/QueueTypes.h"
#include "ZarvoApp.WindowSystem/Api/WindowOptions.h"
#include "ZarvoApp.WindowSystem/Api/WindowType.h"

#include <memory>

namespace ZarvoApp::WindowSystem::Api {

class OpenWindowRequest {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.WindowSystem.Api.OpenWindowRequest")

  OpenWindowRequest() = default;
  explicit OpenWindowRequest(WindowType type, QueueTypes queueType = QueueTypes::None,
                             AnimationTypes animationType = AnimationTypes::None)
      : Type(std::move(type)), AnimationType(animationType), QueueType(queueType) {}

  WindowType Type;  ///< set by the sender
  std::shared_ptr<WindowOptions> Options = std::make_shared<WindowOptions>();
  AnimationTypes AnimationType = AnimationTypes::None;
  QueueTypes QueueType = QueueTypes::None;
};

}  // namespace ZarvoApp::WindowSystem::Api
