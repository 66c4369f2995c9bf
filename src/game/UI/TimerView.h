// TimerView: a time span as "hh:mm:ss" (each part two digits, days not shown: 26 hours show as
// 02:00:00). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/inject/View.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <string>
#include <string_view>

namespace Tramwick::UI {

class TimerView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.TimerView")
  static constexpr const char* _format = "00";

  engine::Ref<engine::Text> _text;  ///< editable

  void SetTime(std::chrono::duration<double> span);
  static std::string Format(std::chrono::duration<double> span);
};

}  // namespace Tramwick::UI
