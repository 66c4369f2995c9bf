// ProgressbarView: a filled bar and its percentage: SetValue(v) fills v / MaxValue of the bar and
// writes the share as a whole percent (halves to even) followed by "%". A MaxValue of 0 shows an
// empty bar at 0%. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/inject/View.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace Tramwick::UI {

class ProgressbarView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.ProgressbarView")
  static constexpr const char* _percentText = "%";

  engine::Ref<engine::Image> _fillArea;  ///< editable
  engine::Ref<engine::Text> _text;       ///< editable
  float MaxValue = 1.0f;

  void SetValue(float value);
};

}  // namespace Tramwick::UI
