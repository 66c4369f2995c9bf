// Event data of the UI event system and the handler interfaces components implement to receive
// pointer and selection events. A handler is found on the object hit or its parents (see
// ExecuteEvents); every enabled component of that object implementing the interface is called.
// Main thread only; event data passed to a handler is valid for the call only.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

#include <vector>

namespace engine {

class BaseRaycaster;
class Camera;
class EventSystem;

/// One hit of a ray cast, ordered by EventSystem::RaycastAll (topmost first).
struct RaycastResult {
  GameObject* gameObject = nullptr;
  BaseRaycaster* module = nullptr;
  float distance = 0.0f;
  int32_t sortingCategory = 0;  ///< 1 for screen-space overlay canvases (drawn last), else 0
  int32_t sortingOrder = 0;     ///< canvas sorting order
  int32_t rootOrder = 0;        ///< index of the sorting root in draw order (tie-break)
  int32_t depth = 0;            ///< draw index inside the sorting root
  Vector3 worldPosition;
  Vector2 screenPosition;
  bool isValid() const { return gameObject != nullptr && module != nullptr; }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* es) : eventSystem(es) {}
  virtual ~BaseEventData() = default;
  EventSystem* eventSystem;
  bool used = false;
  void Use() { used = true; }
  GameObject* selectedObject() const;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  using BaseEventData::BaseEventData;

  int32_t pointerId = 0;     ///< touches: finger id >= 0; mouse: -1
  InputButton button = InputButton::Left;
  Vector2 position;          ///< [Units: pixels] (0,0) bottom left
  Vector2 delta;             ///< since the previous event of this pointer
  Vector2 pressPosition;
  Vector2 scrollDelta;
  float clickTime = 0.0f;    ///< unscaled time of the last click
  int32_t clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool pressed = false;      ///< between down and up

  Ref<GameObject> pointerEnter;     ///< object under the pointer that received enter
  Ref<GameObject> pointerPress;     ///< object that received down (and may receive click)
  Ref<GameObject> rawPointerPress;  ///< object hit at press, handler or not
  Ref<GameObject> pointerDrag;      ///< object receiving drag events
  std::vector<Ref<GameObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;
  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

// ---- handler interfaces ----
struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
  virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
  virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
  virtual void OnSelect(BaseEventData& e) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
  virtual void OnDeselect(BaseEventData& e) = 0;
};
struct ISubmitHandler : virtual IEventSystemHandler {
  virtual void OnSubmit(BaseEventData& e) = 0;
};

/// Delivery of events to handler components.
namespace ExecuteEvents {

/// Calls `fn(handler)` on every enabled component of `go` implementing H. False when none does.
template <class H, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
  if (!go || !go->alive() || !go->activeInHierarchy()) return false;
  // Snapshot: a handler may add or remove components.
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  return !targets.empty();
}

template <class H>
bool CanHandle(const GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

/// The object itself or its nearest ancestor with an enabled H, or nullptr.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (GameObject* g = go; g;) {
    if (CanHandle<H>(g)) return g;
    Transform* p = g->transform()->parent();
    g = p ? p->gameObject() : nullptr;
  }
  return nullptr;
}

/// Executes on the first object from `go` upwards that handles H; returns it (or nullptr).
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, fn);
  return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
