/*
 * Runs two progress bars as routines that count a remaining time down once a frame and show the
 * elapsed share as the fill. LoaderBar fills once per Activate, then hides and notifies;
 * InfiniteLoaderBar starts when enabled and wraps round. Both use scaled time, so they stand still
 * at a time scale of 0.
 */
#include "Snackora.UI/Api/InfiniteLoaderBar.h"
#include "Snackora.UI/Api/LoaderBar.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"

namespace UI {

void LoaderBar::Start() {
  if (_graphics) _graphics->SetActive(false);
}

void LoaderBar::SetFill(float value) {
  _fillValue = value;
  if (_fill) _fill->set_fillAmount(value);
}

void LoaderBar::Activate() {
  if (_graphics) _graphics->SetActive(true);
  SetFill(0.0f);
  _fillRoutine = StartRoutine(Fill());
}

engine::Routine LoaderBar::Fill() {
  // Copied so that a change of _duration cannot distort a running fill.
  const float duration = _duration;
  float remaining = duration;
  while (remaining > 0.0f) {
    SetFill((duration - remaining) / duration);
    // With 1 s and frames of 0.25 s the bar shows 0, 0.25, 0.5 and 0.75, then hides without
    // showing 1.
    remaining -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (_graphics) _graphics->SetActive(false);
  Oncomplete.Notify();
  // The most recently started fill, which is not always this one (see the header).
  StopRoutine(_fillRoutine);
}

void InfiniteLoaderBar::OnEnable() {
  if (_fill) _fill->set_fillAmount(0.0f);
  if (_duration <= 0.0f) {
    engine::Debug::LogWarning(std::string(kFullName) + ".OnEnable: duration must be above 0, the bar stays full");
    if (_fill) _fill->set_fillAmount(1.0f);
    return;
  }
  StartRoutine(Cycle());
}

engine::Routine InfiniteLoaderBar::Cycle() {
  float remaining = _duration;
  while (true) {
    // Restarts from the full duration, dropping any overshoot.
    if (remaining <= 0.0f) remaining = _duration;
    if (_fill) _fill->set_fillAmount((_duration - remaining) / _duration);
    remaining -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}

}  // namespace UI
