// LoaderBar: a world-space progress bar that fills from 0 to 1 over `_duration` seconds once
// activated, then hides itself and notifies `Oncomplete` once. The shop, the bathroom places,
// the fire and the drive-in window show one while something is in progress.
//
// Activating a bar whose fill still runs starts a second fill beside it: the first of them to
// end hides the bar, notifies, and stops the most recently started fill. The fill is a routine
// on this component, so it ends early (without notifying) when the object is deactivated.
// Main thread only.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace UI {

class LoaderBar : public engine::Component {
 public:
  ENGINE_CLASS_NAME("UI.LoaderBar")

  // ---- editor-set ----
  engine::Ref<engine::GameObject> _graphics;
  engine::Ref<engine::Image> _fill;
  float _duration = 1.0f;  ///< [Units: s] a duration of 0 or less completes at once

  ZarvoApp::Utils::ObserverList<> Oncomplete;

  void Activate();
  /// The fill shown now (0 while hidden before the first fill).
  float fill() const { return _fillValue; }
  bool isFilling() const { return _fillRoutine.running(); }

  void Start() override;

 private:
  engine::Routine Fill();
  void SetFill(float value);

  engine::RoutineHandle _fillRoutine;
  float _fillValue = 0.0f;
};

}  // namespace UI
