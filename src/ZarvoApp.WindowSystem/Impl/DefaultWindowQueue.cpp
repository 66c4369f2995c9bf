/*
 * Decides whether a window request may go ahead on its layer, and keeps the requests that must
 * wait. ProcessWindowRequest makes the decision from the request's mode and the caller's
 * isLayerBusy, and Dequeue later hands out the waiting ones from the front. A true result means
 * accepted, not open: on a busy layer an accepted request is also put in the queue, to be taken
 * from there.
 */
#include "ZarvoApp.WindowSystem/Impl/DefaultWindowQueue.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace ZarvoApp::WindowSystem::Impl {

using namespace Api;

void DefaultWindowQueue::Enqueue(std::shared_ptr<OpenWindowRequest>) {
  // Requests enter the queue through ProcessWindowRequest, which applies their queue mode; a bare
  // Enqueue would skip it. The service never calls this: a caller that does is told how to fix it.
  engine::Debug::LogError(engine::LogPrefix(DefaultWindowQueue::kShortName, "Enqueue") + "not supported, use ProcessWindowRequest!");
}

std::shared_ptr<OpenWindowRequest> DefaultWindowQueue::Dequeue(WindowLayers layer) {
  // A lookup with find leaves the map alone, where the index operator would add an empty list for
  // a layer never used.
  auto it = _queue.find(layer);
  if (it == _queue.end() || it->second.empty()) return nullptr;
  // The pointer is copied out first, because pop_front destroys the list's own one.
  auto request = it->second.front();
  it->second.pop_front();
  return request;
}

std::deque<std::shared_ptr<OpenWindowRequest>> DefaultWindowQueue::Queued(WindowLayers layer) const {
  auto it = _queue.find(layer);
  return it == _queue.end() ? std::deque<std::shared_ptr<OpenWindowRequest>>{} : it->second;
}

bool DefaultWindowQueue::Accept(WindowLayers layer, const std::shared_ptr<OpenWindowRequest>& request) {
  _activeRequests[layer] = request;
  return true;
}

bool DefaultWindowQueue::ProcessWindowRequest(WindowLayers layer, const std::shared_ptr<OpenWindowRequest>& request,
                                              bool isLayerBusy) {
  if (!request) {
    engine::Debug::LogError(engine::Str::Format("Window request cannot be null (layer: {0})", ToString(layer)));
    return false;
  }
  std::shared_ptr<OpenWindowRequest> active;
  if (auto it = _activeRequests.find(layer); it != _activeRequests.end()) active = it->second;

  switch (request->QueueType) {
    case QueueTypes::None:
      return isLayerBusy ? false : Accept(layer, request);
    case QueueTypes::Queued:
      if (!isLayerBusy) return Accept(layer, request);
      // The false result only says that the request may not open now; it stays in the queue.
      AddRequestToQueue(request, layer, true);
      return false;
    case QueueTypes::Force:
      // Clearing comes before the append, so the forced request ends up first. On a free layer
      // too, the waiting requests are dropped.
      _queue[layer].clear();
      if (isLayerBusy) AddRequestToQueue(request, layer, true);
      return Accept(layer, request);
    case QueueTypes::ForceQueued:
      if (!isLayerBusy) return Accept(layer, request);
      // The interrupted window comes back after the new one: both go to the front, new first.
      if (active) {
        active->QueueType = QueueTypes::None;
        AddRequestToQueue(active, layer, false);
      }
      request->QueueType = QueueTypes::None;
      // Pushed last, so it stands first: with A active and C waiting, a new B gives A, C and then
      // B, A, C.
      AddRequestToQueue(request, layer, false);
      return Accept(layer, request);
  }
  return false;
}

void DefaultWindowQueue::AddRequestToQueue(const std::shared_ptr<OpenWindowRequest>& request, WindowLayers layer,
                                           bool addToEnd) {
  if (!request) {
    engine::Debug::LogError(engine::Str::Format("Window request cannot be null (layer: {0})", ToString(layer)));
    return;
  }
  auto& list = _queue[layer];
  if (addToEnd) list.push_back(request);
  else list.push_front(request);
  // A waiting request has had its mode applied. With None it is simply accepted on a free layer
  // when it is processed again, and does not clear or reorder the queue a second time.
  request->QueueType = QueueTypes::None;
  size_t position = addToEnd ? list.size() - 1 : 0;
  engine::Debug::Log(engine::Str::Format("Registering window {0} (layer: {1}) in queue at position {2}, queue length: {3}",
                                         request->Type.Name(), ToString(layer), position, list.size()));
}

}  // namespace ZarvoApp::WindowSystem::Impl
