// The scripted-input parser: any text gives actions or errors naming lines, never a crash, and
// a script it accepts never asks for more fingers than a touch screen reports.
#include "FuzzSupport.h"

#include "engine/input/ScriptedInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  engine::ScriptParseResult r = engine::ParseInputScript(fuzz::Text(data, size), {1280.0f, 720.0f});
  for (const engine::ScriptAction& a : r.actions) {
    if (a.fingers < 1 || a.fingers > engine::Input::kMaxTouches) std::abort();
    if (!(a.time >= 0.0) || !(a.duration >= 0.0)) std::abort();
  }
  return 0;
}
