// A small UI scene for tests: an overlay canvas with a ray caster over a 800x600 screen and an
// event system, plus helpers to add rectangles with images.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace engine::testing {

class UiTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(800, 600);
    rt.CreateScene("UiTest");
    canvas = MakeCanvas("Canvas", 0);
    GameObject* esGo = GameObject::Create("EventSystem");
    events = esGo->AddComponent<EventSystem>();
  }

  Canvas* MakeCanvas(const std::string& name, int order) {
    RectTransform* r = RectTransform::Create(name);
    Canvas* c = r->gameObject()->AddComponent<Canvas>();
    c->sortingOrder = order;
    r->gameObject()->AddComponent<GraphicRaycaster>();
    return c;
  }

  /// A rectangle centred at `center` (pixels) of `size`, with an Image.
  Image* MakeImage(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
    RectTransform* r = RectTransform::Create(name, parent);
    // Anchored to the parent's bottom-left corner so positions read as pixels.
    r->set_anchorMin({0, 0});
    r->set_anchorMax({0, 0});
    r->set_sizeDelta(size);
    r->set_anchoredPosition(center);
    return r->gameObject()->AddComponent<Image>();
  }

  Runtime rt;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

}  // namespace engine::testing
