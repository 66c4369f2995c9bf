// Scroll: a scroll list: scrolled to the top when enabled; AddItem puts an item under the content
// object (keeping its local placement); RemoveAllItems destroys every item. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

#include <string_view>

namespace Tramwick::UI {

class Scroll : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.Scroll")

  engine::Ref<engine::ScrollRect> _scrollView;        ///< editable
  engine::Ref<engine::GameObject> _scrollContent;     ///< editable: holds the items

  void OnEnable() override {
    if (_scrollView) _scrollView->set_verticalNormalizedPosition(1.0f);
  }
  void AddItem(engine::GameObject* item) {
    if (item && _scrollContent) item->transform()->SetParent(_scrollContent->transform(), false);
  }
  void RemoveAllItems() {
    if (!_scrollContent) return;
    for (engine::Transform* child : _scrollContent->transform()->children()) engine::Object::Destroy(child->gameObject());
  }
};

}  // namespace Tramwick::UI
