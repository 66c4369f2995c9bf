#include "game/UI/TimerView.h"

#include "engine/core/Format.h"

#include <cmath>
#include <cstdlib>

namespace Tramwick::UI {

namespace {
std::string TwoDigits(long long v) {
  std::string s = std::to_string(std::llabs(v));
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return v < 0 ? "-" + s : s;
}
}  // namespace

std::string TimerView::Format(std::chrono::duration<double> span) {
  // The components of a time span: whole seconds truncated towards zero, then split.
  const long long total = static_cast<long long>(std::trunc(span.count()));
  const long long hours = (total / 3600) % 24, minutes = (total / 60) % 60, seconds = total % 60;
  return engine::Str::Format("{0}:{1}:{2}", TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds));
}

void TimerView::SetTime(std::chrono::duration<double> span) {
  if (_text) _text->set_text(Format(span));
}

}  // namespace Tramwick::UI
