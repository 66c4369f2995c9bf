// InfiniteLoaderBar: a bar that fills over `_duration` seconds and starts again, for as long as
// it is active. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace UI {

class InfiniteLoaderBar : public engine::Component {
 public:
  ENGINE_CLASS_NAME("UI.InfiniteLoaderBar")

  engine::Ref<engine::GameObject> _graphics;
  engine::Ref<engine::Image> _fill;
  float _duration = 1.0f;  ///< [Units: s] 0 or less shows a full bar (logged)

  void OnEnable() override;

 private:
  engine::Routine Cycle();
};

}  // namespace UI
