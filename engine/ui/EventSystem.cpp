/*
 * Turns input frames into pointer events and delivers them to handler components, with ray casters
 * deciding what lies under each pointer. Every pointer has a persistent record holding its
 * position, hit, press, drag and hover state. Down, move, up and scroll store the new position and
 * cast a ray before any handler runs, so handlers see the current hit. Down chooses the press and
 * drag targets, moves may turn the press into a drag, and Release closes both for up and cancel
 * alike.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PlatformInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <map>

namespace engine {

// ================================================================================================
// event data
// ================================================================================================

GameObject* BaseEventData::selectedObject() const {
  return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
  // The camera comes from the caster that made the hit, so no hit gives nullptr.
  return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}
Camera* PointerEventData::pressEventCamera() const {
  return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

// ================================================================================================
// ray casters
// ================================================================================================

namespace {
// Both lists are non-owning and in enable order; OnDisable takes entries out again.
std::vector<BaseRaycaster*> g_raycasters;
std::vector<EventSystem*> g_eventSystems;
}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::all() { return g_raycasters; }
void BaseRaycaster::OnEnable() { g_raycasters.push_back(this); }
void BaseRaycaster::OnDisable() { std::erase(g_raycasters, this); }

Camera* GraphicRaycaster::eventCamera() const {
  auto* canvas = GetComponent<Canvas>();
  return canvas ? canvas->eventCamera() : nullptr;
}

namespace {

// Gathers candidates parent first. Unlike the draw list of a sorting root, this enters nested
// canvases with overrideSorting unless they have an active caster of their own, so their graphics
// can still be hit from here.
void CollectRaycastGraphics(const GameObject* go, bool isStart, std::vector<Graphic*>& out) {
  if (!go->activeInHierarchy()) return;
  if (!isStart) {
    if (auto* c = go->GetComponent<Canvas>(); c && !c->enabled()) return;
    // A nested canvas with its own caster is that caster's.
    if (auto* r = go->GetComponent<GraphicRaycaster>(); r && r->isActiveAndEnabled() && go->GetComponent<Canvas>()) return;
  }
  for (auto& comp : go->components())
    if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled()) out.push_back(g);
  for (Transform* child : go->transform()->children()) CollectRaycastGraphics(child->gameObject(), false, out);
}

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  Transform* p = transform()->parent();
  // Climbs through all canvases above, since one disabled anywhere hides this one as well.
  for (Canvas* c = p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr; c;) {
    if (!c->enabled()) return;  // hidden with a disabled parent canvas
    Transform* pp = c->transform()->parent();
    c = pp ? pp->gameObject()->GetComponentInParent<Canvas>() : nullptr;
  }
  // Has to precede the hit tests, which would otherwise use rectangles from before a screen or
  // scale change.
  canvas->rootCanvas()->Refresh();
  Camera* cam = eventCamera();

  thread_local std::vector<Graphic*> graphics;
  graphics.clear();
  CollectRaycastGraphics(gameObject(), true, graphics);

  std::vector<Canvas*> roots;
  // Draw lists are built on the first hit in each sorting canvas and reused for further hits, so a
  // cast that hits nothing builds none.
  std::map<const Canvas*, std::vector<Graphic*>> drawLists;
  for (Graphic* g : graphics) {
    if (!g->raycastTarget) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    Vector3 graphicForward = rt->rotation() * Vector3::forward();
    float distance = 0.0f;
    if (cam) {
      // A graphic faces the camera when both forwards point the same way; a dot product of zero is
      // edge-on and is dropped too.
      if (ignoreReversedGraphics && Vector3::Dot(cam->transform()->forward(), graphicForward) <= 0.0f) continue;
      Ray ray = cam->ScreenPointToRay(e.position);
      // The distance is measured along the ray to the graphic's plane, and a ray that misses the
      // plane can't hit the graphic.
      Plane plane(graphicForward, rt->position());
      float enter = 0.0f;
      if (!plane.Raycast(ray, enter)) continue;
      distance = enter;
    } else if (ignoreReversedGraphics && graphicForward.z <= 0.0f) {
      continue;
    }
    if (!g->Raycast(e.position, cam)) continue;

    Canvas* gc = g->canvas();
    // A hit ranks by the canvas that orders its graphic, which may be a nested overriding one
    // rather than this caster's.
    Canvas* sc = gc ? gc->sortingCanvas() : canvas->sortingCanvas();
    if (roots.empty()) Canvas::CollectSortingRoots(roots);
    auto& list = drawLists[sc];
    if (list.empty()) sc->CollectGraphics(list);
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.module = this;
    r.distance = distance;
    r.sortingCategory = sc->rootCanvas()->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? 1 : 0;
    r.sortingOrder = sc->sortingOrder;
    r.rootOrder = static_cast<int32_t>(std::find(roots.begin(), roots.end(), sc) - roots.begin());
    // Later in the list means drawn later and so nearer the top. std::find gives the list's size
    // for an absent entry, ranking it above the listed ones.
    r.depth = static_cast<int32_t>(std::find(list.begin(), list.end(), g) - list.begin());
    r.screenPosition = e.position;
    // Under a screen-space root, world units are pixels, so the pointer position is itself the
    // world point.
    r.worldPosition = cam ? cam->ScreenPointToRay(e.position).GetPoint(distance) : Vector3(e.position.x, e.position.y, 0);
    results.push_back(r);
  }
}

// ================================================================================================
// EventSystem
// ================================================================================================

EventSystem* EventSystem::current() {
  // With several systems enabled, the one enabled first receives the input.
  for (EventSystem* es : g_eventSystems)
    if (es->isActiveAndEnabled()) return es;
  return nullptr;
}

namespace {
// The UI hears the same pointers as Input: touches by their finger id, the mouse's finger as the
// mouse (pointer -1), and the mouse's hovering and wheel. Runs at the end of Input::Update.
void ReadInputFrame(const InputFrame& frame) {
  EventSystem* es = EventSystem::current();
  if (!es) return;
  bool mouseFingerDown = false;
  for (const Touch& t : frame.touches) {
    bool isMouse = t.fingerId == PlatformInput::MOUSE_FINGER;
    mouseFingerDown |= isMouse;
    // Maps the mouse's finger to pointer -1 so that pressing and hovering share one record.
    int32_t pointer = isMouse ? -1 : t.fingerId;
    switch (t.phase) {
      case TouchPhase::Began: es->PointerDown(pointer, t.position); break;
      case TouchPhase::Moved: es->PointerMove(pointer, t.position); break;
      case TouchPhase::Ended: es->PointerUp(pointer, t.position); break;
      case TouchPhase::Canceled: es->PointerCancel(pointer); break;
      case TouchPhase::Stationary: break;
    }
  }
  // With the mouse's finger among the touches, its movement has already arrived above; sending it
  // here too would deliver the move twice.
  if (!mouseFingerDown && frame.mouse != frame.mouseBefore) es->PointerMove(-1, frame.mouse);
  if (frame.scroll != Vector2()) es->Scroll(-1, frame.mouse, frame.scroll);
}
}  // namespace

void EventSystem::OnEnable() {
  // The reader looks up the current system each frame, so it can stay installed after this one is
  // disabled and does nothing when none is left.
  Input::SetFrameReader(&ReadInputFrame);
  g_eventSystems.push_back(this);
}
void EventSystem::OnDisable() { std::erase(g_eventSystems, this); }

// Creates the record on first use and marks the pointer as the latest one. GetPointerData does
// neither, so queries leave the state alone.
PointerEventData& EventSystem::Data(int32_t pointerId) {
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end()) {
    it = _pointers.emplace(pointerId, PointerEventData(this)).first;
    it->second.pointerId = pointerId;
  }
  _lastPointer = pointerId;
  return it->second;
}

const PointerEventData* EventSystem::GetPointerData(int32_t pointerId) const {
  auto it = _pointers.find(pointerId);
  return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) {
  results.clear();
  // Works on a copy, so a caster that is enabled or disabled during the loop doesn't disturb the
  // iteration.
  std::vector<BaseRaycaster*> casters = BaseRaycaster::all();
  for (BaseRaycaster* c : casters)
    if (c->isActiveAndEnabled()) c->Raycast(e, results);
  // Topmost first: overlay over the rest, then sorting order, then draw order, then distance.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    // The first four keys sort descending because what is drawn later lies on top: a label at
    // depth 3 comes before its panel at depth 0. Only distance sorts ascending, nearest first.
    if (a.sortingCategory != b.sortingCategory) return a.sortingCategory > b.sortingCategory;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.rootOrder != b.rootOrder) return a.rootOrder > b.rootOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPos) {
  // Temporary event data keeps the query from touching any live pointer's record.
  PointerEventData e(this);
  e.position = screenPos;
  std::vector<RaycastResult> out;
  RaycastAll(e, out);
  return out;
}

bool EventSystem::IsPointOverUiObject(const Vector2& screenPos) {
  // Hits on objects in other layers don't count, even when they are topmost.
  int32_t ui = ProjectSettings::NameToLayer("UI");
  for (const RaycastResult& r : RaycastAll(screenPos))
    if (r.gameObject && r.gameObject->layer() == ui) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) {
  const PointerEventData* d = GetPointerData(pointerId);
  // With no mouse record yet, the default id falls back to the latest pointer, so a touch-only
  // device still gets an answer. The cast is repeated at the stored position and therefore
  // reflects the scene as it is now.
  if (!d && pointerId == -1) d = GetPointerData(_lastPointer);
  return d && IsPointOverUiObject(d->position);
}

void EventSystem::Raycast(PointerEventData& e) {
  RaycastAll(e, _hits);
  // An empty result overwrites the old hit, so a pointer over nothing doesn't keep its previous
  // target.
  e.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  // A call made from OnSelect or OnDeselect is dropped, not queued, which prevents endless
  // recursion between handlers.
  if (_selecting) return;  // a selection change is being delivered
  if (go == _selected.get()) return;
  _selecting = true;
  BaseEventData e(this);
  if (GameObject* old = _selected.get())
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
  // Switched between the two deliveries: during OnDeselect the old object is still the selected
  // one, during OnSelect the new one is.
  _selected = go;
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(e); });
  _selecting = false;
}

namespace {
GameObject* Parent(GameObject* go) {
  Transform* p = go ? go->transform()->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}
// Nearest common ancestor, where an object counts as its own ancestor; nullptr when the two share
// none.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = Parent(x))
    for (GameObject* y = b; y; y = Parent(y))
      if (x == y) return x;
  return nullptr;
}
}  // namespace

// Sends exit and enter only to the objects whose hover state changes. Moving from A to B, both
// children of Row, exits A and enters B while Row hears nothing, as it is the common root.
void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* newEnter) {
  GameObject* oldEnter = e.pointerEnter.get();
  // Also taken when the old object has been destroyed: its reference reads null, but its surviving
  // ancestors are still in hovered and must get their exit.
  if (!newEnter || !oldEnter) {
    // Moved out first, so the list is already empty while the exit handlers run.
    std::vector<Ref<GameObject>> hovered = std::move(e.hovered);
    e.hovered.clear();
    for (auto& h : hovered)
      if (GameObject* g = h.get()) ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
    if (!newEnter) {
      e.pointerEnter = nullptr;
      return;
    }
  }
  if (oldEnter == newEnter && oldEnter) return;
  GameObject* common = CommonRoot(oldEnter, newEnter);
  if (oldEnter) {
    for (GameObject* t = oldEnter; t && t != common; t = Parent(t)) {
      ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
      // Entries whose object has died are dropped in the same pass.
      std::erase_if(e.hovered, [t](const Ref<GameObject>& r) { return r.get() == t || !r; });
    }
  }
  e.pointerEnter = newEnter;
  // With no common root this climbs to the top of the hierarchy. Objects without an enter handler
  // are recorded as well, since they may have an exit handler.
  for (GameObject* t = newEnter; t && t != common; t = Parent(t)) {
    ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
    e.hovered.emplace_back(t);
  }
}

void EventSystem::PointerDown(int32_t pointerId, const Vector2& screenPos, PointerEventData::InputButton button) {
  PointerEventData& e = Data(pointerId);
  if (e.pressed) Release(e, false);  // a down without its up: end the old press first
  e.delta = screenPos - e.position;
  e.position = screenPos;
  e.button = button;
  e.used = false;
  Raycast(e);
  GameObject* over = e.pointerCurrentRaycast.gameObject;

  e.pressed = true;
  e.eligibleForClick = true;
  e.delta = {};
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = screenPos;
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  HandleEnterExit(e, over);

  // A press elsewhere than the selection deselects it.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != currentSelectedGameObject()) SetSelectedGameObject(nullptr);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // An object that handles only clicks still becomes the press target; otherwise Release would
  // have nothing to click.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

  float now = Time::unscaledTime();
  if (pressed && pressed == e.pointerPress.get() && now - e.clickTime < 0.3f) ++e.clickCount;
  else e.clickCount = 1;
  e.clickTime = now;
  e.pointerPress = pressed;
  e.rawPointerPress = over;

  // Looked up separately from the press target: pressing a button inside a draggable list presses
  // the button but drags the list.
  e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  // Sent at the press, before any movement. As useDragThreshold was reset above, a handler can
  // clear it here to make the drag start with the first move.
  if (GameObject* d = e.pointerDrag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::ProcessDrag(PointerEventData& e) {
  GameObject* drag = e.pointerDrag.get();
  if (!drag) return;
  if (!e.dragging) {
    // Measured from the press point, so slow movement adds up. With a threshold of 10, an offset
    // of (6, 7) gives 85 < 100 and waits, while (6, 8) gives 100 and starts the drag.
    Vector2 moved = e.position - e.pressPosition;
    float threshold = static_cast<float>(pixelDragThreshold);
    if (e.useDragThreshold && moved.sqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
  }
  if (!e.dragging) return;
  // Dragging something other than what was pressed cancels the press (no click).
  if (GameObject* press = e.pointerPress.get(); press && press != drag) {
    // The pressed object gets its up event now, because clearing pointerPress means Release won't
    // send one.
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  // Read again, since the handlers above may have destroyed the target. The first OnDrag follows
  // OnBeginDrag in the same call.
  if (GameObject* d = e.pointerDrag.get()) ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerMove(int32_t pointerId, const Vector2& screenPos) {
  PointerEventData& e = Data(pointerId);
  // Taken before the position is overwritten, or the delta would be zero.
  e.delta = screenPos - e.position;
  e.position = screenPos;
  Raycast(e);
  // Touches hover only while down; the mouse hovers always.
  if (e.pressed || pointerId < 0) HandleEnterExit(e, e.pointerCurrentRaycast.gameObject);
  if (e.pressed) ProcessDrag(e);
}

// Ends a press in a fixed order: up, then click or drop, then end of drag, then exit for touches.
// With allowClick false, up and end of drag are still sent, so handlers can undo their pressed or
// dragging state.
void EventSystem::Release(PointerEventData& e, bool allowClick) {
  GameObject* over = e.pointerCurrentRaycast.gameObject;
  if (GameObject* press = e.pointerPress.get())
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Read again because an up handler may have destroyed the object.
  GameObject* press = e.pointerPress.get();
  // A click needs the release to land on the pressed object or on a child that leaves clicks to
  // it. Drop is considered only when no click was sent.
  if (allowClick && press && press == clickHandler && e.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  } else if (allowClick && e.dragging && over) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(e); });
  }
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  // By the time OnEndDrag runs, the press fields are already cleared, but dragging and pointerDrag
  // are still set.
  if (e.dragging)
    if (GameObject* d = e.pointerDrag.get()) ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  e.pointerDrag = nullptr;
  e.pressed = false;
  // A lifted finger leaves everything it was over.
  if (e.pointerId >= 0) HandleEnterExit(e, nullptr);
}

void EventSystem::PointerUp(int32_t pointerId, const Vector2& screenPos) {
  PointerEventData& e = Data(pointerId);
  e.delta = screenPos - e.position;
  e.position = screenPos;
  Raycast(e);
  // The lift may come with movement that no move event reported; handling it here lets a quick
  // flick start a drag and loses no final offset.
  if (e.pressed && (e.delta.x != 0.0f || e.delta.y != 0.0f)) ProcessDrag(e);
  // An up without a press only updates position and hit.
  if (!e.pressed) return;
  Release(e, true);
}

void EventSystem::PointerCancel(int32_t pointerId) {
  // Uses find instead of Data so that cancelling an unknown pointer creates no record. No new ray
  // is cast; the last hit stands.
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end() || !it->second.pressed) return;
  Release(it->second, false);
}

void EventSystem::Scroll(int32_t pointerId, const Vector2& screenPos, const Vector2& scrollDelta) {
  PointerEventData& e = Data(pointerId);
  e.position = screenPos;
  e.scrollDelta = scrollDelta;
  Raycast(e);
  // Goes to the nearest ancestor that handles scrolling, so a wheel turn over a list item reaches
  // the list.
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject, [&](IScrollHandler& h) { h.OnScroll(e); });
  // The record outlives the event, so a leftover value would show up in later events of this
  // pointer.
  e.scrollDelta = {};
}

}  // namespace engine
