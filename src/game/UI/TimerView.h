// TimerView: a time span as "hh:mm:ss" (each part two digits, days not shown: 26 hours show as
// 02:00:00). Main thread only.
#pragma once

#include "engine/inject/View.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <string>
#include <string_view>

namespace Tramwick::UI {

class TimerView : public engine::inject::View {
 public:
  static constexpr std::string_view kFullName = "Tramwick.UI.TimerView";
  static constexpr const char* _format = "00";

  engine::Ref<engine::Text> _text;  ///< editable

  void SetTime(std::chrono::duration<double> span);
  static std::string Format(std::chrono::duration<double> span);
  std::string_view TypeName() const override { return kFullName; }
};

}  // namespace Tramwick::UI
