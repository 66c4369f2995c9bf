// Worker: a hireable staff member: a price, an icon and the body object that Hire activates
// and Fire deactivates. Main thread only; a view in the scene.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/inject/View.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string_view>

namespace Tramwick::Project {

class Worker : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.Project.Worker")

  double _price = 0.0;                     ///< editable
  std::shared_ptr<engine::Sprite> _icon;   ///< editable
  engine::Ref<engine::GameObject> _object;  ///< editable: the staff member's body
  engine::Event<> OnHire;                  ///< editor-wirable

  double Price() const { return _price; }
  const std::shared_ptr<engine::Sprite>& Icon() const { return _icon; }
  bool IsActive() const { return _object && _object->activeSelf(); }
  void Hire() {
    if (_object) _object->SetActive(true);
    OnHire.Invoke();
  }
  void Fire() {
    if (_object) _object->SetActive(false);
  }
};

}  // namespace Tramwick::Project
