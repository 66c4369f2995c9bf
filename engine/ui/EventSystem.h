// EventSystem: turns pointer input into UI events and keeps the selected object.
// Input arrives through PointerDown / PointerMove / PointerUp (screen pixels, (0,0) bottom left):
// an enabled event system installs itself as the reader of Input's frames (Input::SetFrameReader)
// and the current one gets their pointers; tests may call them directly. Each call ray casts at once and delivers, in order:
//   down   enter (to the hit object and its parents), deselect when the selection changes,
//          pointer down (first handler upwards), initialize-potential-drag
//   move   exit / enter, begin drag once past pixelDragThreshold (a pressed object that is not the
//          drag object then gets pointer up and no click), drag
//   up     pointer up to the pressed object, click when released over the same handler, drop,
//          end drag, and for touches (id >= 0) exit
// current() is the first enabled event system. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

#include <map>
#include <vector>

namespace engine {

class EventSystem : public Component {
 public:
  int32_t pixelDragThreshold = 10;  ///< [Units: pixels]

  static EventSystem* current();

  void PointerDown(int32_t pointerId, const Vector2& screenPos,
                   PointerEventData::InputButton button = PointerEventData::InputButton::Left);
  void PointerMove(int32_t pointerId, const Vector2& screenPos);
  void PointerUp(int32_t pointerId, const Vector2& screenPos);
  /// Ends a press without a click (a cancelled touch).
  void PointerCancel(int32_t pointerId);
  void Scroll(int32_t pointerId, const Vector2& screenPos, const Vector2& scrollDelta);

  /// All hits at the event's position, topmost first.
  void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results);
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPos);
  /// Whether the pointer (its last position) is over an object on the layer "UI". -1: the mouse,
  /// or the most recent pointer when no mouse was seen.
  bool IsPointerOverGameObject(int32_t pointerId = -1);
  /// Same test at a screen position.
  bool IsPointOverUiObject(const Vector2& screenPos);

  GameObject* currentSelectedGameObject() const { return _selected.get(); }
  /// Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
  /// Ignored while a selection change is being delivered.
  void SetSelectedGameObject(GameObject* go);
  bool alreadySelecting() const { return _selecting; }

  /// Pointer state by id, or nullptr when that pointer was never seen.
  const PointerEventData* GetPointerData(int32_t pointerId) const;

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.UI.EventSystem")

 private:
  PointerEventData& Data(int32_t pointerId);
  void Raycast(PointerEventData& e);
  void HandleEnterExit(PointerEventData& e, GameObject* newEnter);
  void ProcessDrag(PointerEventData& e);
  void Release(PointerEventData& e, bool allowClick);

  std::map<int32_t, PointerEventData> _pointers;
  int32_t _lastPointer = -1;
  Ref<GameObject> _selected;
  bool _selecting = false;
  std::vector<RaycastResult> _hits;  ///< reused
};

}  // namespace engine
