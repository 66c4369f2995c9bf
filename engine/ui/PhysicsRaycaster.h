// PhysicsRaycaster: lets the event system hit 3D objects through their colliders, so pointer
// events (down, up, click) reach components on scene objects. It sits on a Camera's object and
// casts the camera's ray through the pointer against the layers the camera draws and `eventMask`.
// Its hits come after every UI graphic of the same canvas order (a canvas above the world wins).
#pragma once

#include "engine/core/ClassName.h"
#include "engine/physics/Physics.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class PhysicsRaycaster : public BaseRaycaster {
 public:
  int32_t eventMask = Physics::AllLayers;

  void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  ENGINE_CLASS_NAME("Engine.PhysicsRaycaster")
};

}  // namespace engine
