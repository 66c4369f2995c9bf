// IWindowQueue: per-layer queues of window requests and the queue-mode decision.
#pragma once

#include "ZarvoApp.WindowSystem/Api/OpenWindowRequest.h"
#include "ZarvoApp.WindowSystem/Api/WindowLayers.h"

#include <memory>

namespace ZarvoApp::WindowSystem::Api {

class IWindowQueue {
 public:
  virtual ~IWindowQueue() = default;
  virtual void Enqueue(std::shared_ptr<OpenWindowRequest> request) = 0;
  /// Removes and returns the layer's first request, or nullptr.
  virtual std::shared_ptr<OpenWindowRequest> Dequeue(WindowLayers layer) = 0;
  /// Applies the request's queue mode; true when it may be shown now (or after the current
  /// window has closed).
  virtual bool ProcessWindowRequest(WindowLayers layer, const std::shared_ptr<OpenWindowRequest>& windowRequest,
                                    bool isLayerBusy) = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
