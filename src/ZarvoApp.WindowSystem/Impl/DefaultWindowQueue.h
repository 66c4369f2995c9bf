// DefaultWindowQueue: one ordered list of requests per layer and the request last accepted for
// each layer. The queue modes (what a request does to a free or a busy layer):
//
//   QueueType     layer free               layer busy
//   None          accept                   reject (dropped, no log)
//   Queued        accept                   append to the queue, reject
//   Force         empty queue, accept      empty queue, append it, accept
//   ForceQueued   accept                   put the active request, then this one, at the
//                                          front of the queue; accept
//
// An accepted request on a busy layer makes the service close the open window; the queue's
// first request then opens. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/IWindowQueue.h"

#include <deque>
#include <map>

namespace ZarvoApp::WindowSystem::Impl {

class DefaultWindowQueue final : public Api::IWindowQueue {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.WindowSystem.Impl.DefaultWindowQueue")
  /// Not supported: requests enter the queue only through ProcessWindowRequest. Logs an error
  /// and leaves the queue as it is.
  void Enqueue(std::shared_ptr<Api::OpenWindowRequest> request) override;
  std::shared_ptr<Api::OpenWindowRequest> Dequeue(Api::WindowLayers layer) override;
  bool ProcessWindowRequest(Api::WindowLayers layer, const std::shared_ptr<Api::OpenWindowRequest>& windowRequest,
                            bool isLayerBusy) override;

  /// The layer's queued requests, first to open first (for inspection).
  std::deque<std::shared_ptr<Api::OpenWindowRequest>> Queued(Api::WindowLayers layer) const;

 private:
  void AddRequestToQueue(const std::shared_ptr<Api::OpenWindowRequest>& request, Api::WindowLayers layer, bool addToEnd);
  bool Accept(Api::WindowLayers layer, const std::shared_ptr<Api::OpenWindowRequest>& request);

  std::map<Api::WindowLayers, std::deque<std::shared_ptr<Api::OpenWindowRequest>>> _queue;
  /// Overwritten on each acceptance, never cleared.
  std::map<Api::WindowLayers, std::shared_ptr<Api::OpenWindowRequest>> _activeRequests;
};

}  // namespace ZarvoApp::WindowSystem::Impl
