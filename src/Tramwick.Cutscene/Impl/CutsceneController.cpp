/*
 * Runs a cutscene from camera move to clean-up. Activate starts the timeline and applies object
 * sets, and the player's stopped event leads through StopHandler to Deactivate, which also serves
 * as the direct way to stop. Deactivate is thus the single path back to the resting state, and
 * _stopListener holds the subscription that links the two halves.
 */
#include "Tramwick.Cutscene/Api/CutsceneController.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

#include <algorithm>
#include <stdexcept>

namespace ZarvoApp::Cutscene {

void ObjectSet::Apply() const {
  for (auto& o : _enableOnPlay)
    if (o) o->SetActive(true);
  for (auto& o : _disableOnPlay)
    if (o) o->SetActive(false);
}

void ObjectSet::Discard() const {
  for (auto& o : _enableOnPlay)
    if (o) o->SetActive(false);
  for (auto& o : _disableOnPlay)
    if (o) o->SetActive(true);
}

void CutsceneController::Awake() {
  View::Awake();
  // Brings the scene to its resting state at load, whatever was left active in it.
  Deactivate();
}

void CutsceneController::Activate(std::function<void()> onFinished, const std::vector<int32_t>& objectSetIndices) {
  // 1. The camera zooms, then focuses on the cutscene's point.
  if (ZoomCamera) ZoomCamera->Dispatch(CUTSCENE_ZOOM, [] {});
  engine::Transform* point = _cameraPosition ? _cameraPosition.get() : transform();
  if (FocusCamera) FocusCamera->Dispatch(point->position(), [] {});
  // 2. The timeline plays, the root shows. Without a timeline player the cutscene cannot run:
  //    it is logged and everything goes back to its resting state.
  if (!_timelinePlayer) {
    engine::Debug::LogError(engine::Str::Format("{0}: {1}", kFullName, "no timeline player to play"));
    Deactivate();
    return;
  }
  // Drops the subscription of an earlier Activate, so a replay does not leave two handlers on the
  // same player.
  if (_stopListener) _timelinePlayer->stopped.RemoveListener(_stopListener);
  _stopListener = _timelinePlayer->stopped.AddListener([this](engine::PlayableDirector* d) { StopHandler(d); });
  _timelinePlayer->Play();
  if (_root) _root->SetActive(true);
  _isPlaying = true;
  // 3. The requested sets, and the default one.
  std::vector<int32_t> indices = objectSetIndices;
  // With a default of 0, a request of {2, 0} becomes {2, 0, 0}, and ApplyObjectSets then drops the
  // repeat. A default of -1 is skipped there by the range check.
  if (indices.empty() || _alwaysIncludeDefaultSet) indices.push_back(_defaultObjectSetIndex);
  ApplyObjectSets(std::move(indices));
  // 4. The caller's callback waits for the end of the timeline.
  _onFinishedCallback = std::move(onFinished);
  engine::Debug::Log(std::string(kShortName) + ".Activate: cutscene \"" + _id + "\" playing");
}

void CutsceneController::ApplyObjectSets(std::vector<int32_t> indices) {
  // First occurrences keep their order, which matters when sets share an object: the set applied
  // last decides its state.
  std::vector<int32_t> unique;
  for (int32_t i : indices)
    if (std::find(unique.begin(), unique.end(), i) == unique.end()) unique.push_back(i);
  for (int32_t i : unique)
    if (i >= 0 && i < static_cast<int32_t>(_objectSets.size())) _objectSets[static_cast<size_t>(i)].Apply();
}

void CutsceneController::Deactivate() {
  try {
    if (_timelinePlayer) {
      // Unsubscribing comes before Stop, so a stop notification raised by that call cannot
      // re-enter Deactivate through StopHandler.
      if (_stopListener) _timelinePlayer->stopped.RemoveListener(_stopListener);
      _stopListener = 0;
      _timelinePlayer->Stop();
    }
    if (_root) _root->SetActive(false);
    _isPlaying = false;
    for (const ObjectSet& set : _objectSets) set.Discard();
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Str::Format("{0}: {1}", kFullName, e.what()));
  }
  // Outside the try block, so the callback still runs after a logged failure in the clean-up.
  if (_onFinishedCallback) _onFinishedCallback();
}

void CutsceneController::StopHandler(engine::PlayableDirector* director) {
  engine::Debug::Log(std::string(kShortName) + ".StopHandler: cutscene \"" + _id + "\" ended");
  Deactivate();
}

}  // namespace ZarvoApp::Cutscene
