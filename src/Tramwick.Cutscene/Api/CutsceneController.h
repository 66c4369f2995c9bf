// CutsceneController: a scripted scene. It owns a timeline (played by a PlayableDirector), a
// root object with the cutscene's own props, and object sets switched on and off while it plays.
// Activate points the camera at it (zoom 15, then focus), plays the timeline, shows the root and
// applies the chosen sets; when the timeline stops (its end, or Deactivate) the root is hidden,
// every set is discarded and the completion callback runs. Developer commands find cutscenes
// by Id. A view of the game context (its two camera signals are injected). Main thread only.
#pragma once

#include "ZarvoApp.TopDownCamera/Api/CameraSignals.h"
#include "engine/anim/Timeline.h"
#include "engine/core/ClassName.h"
#include "engine/core/GameObject.h"
#include "engine/inject/View.h"

#include <functional>
#include <string>
#include <vector>

namespace ZarvoApp::Cutscene {

/// A group of scene objects a cutscene switches: Apply activates `_enableOnPlay` then deactivates
/// `_disableOnPlay`; Discard does the opposite. Missing entries are skipped.
struct ObjectSet {
  ENGINE_CLASS_NAME("ZarvoApp.Cutscene.CutsceneController.ObjectSet")
  std::vector<engine::Ref<engine::GameObject>> _enableOnPlay;
  std::vector<engine::Ref<engine::GameObject>> _disableOnPlay;
  std::string _description;  ///< a label for whoever edits the scene

  void Apply() const;
  void Discard() const;
};

class CutsceneController : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cutscene.CutsceneController")
  static constexpr float CUTSCENE_ZOOM = 15.0f;

  engine::inject::Inject<TopDownCamera::Binding::FocusCameraSignal> FocusCamera{this, engine::inject::Optional};
  engine::inject::Inject<TopDownCamera::Binding::ZoomCameraSignal> ZoomCamera{this, engine::inject::Optional};

  std::string _id = "undefined";
  engine::Ref<engine::PlayableDirector> _timelinePlayer;
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::Transform> _cameraPosition;  ///< absent: the controller's own position
  int32_t _defaultObjectSetIndex = -1;
  bool _alwaysIncludeDefaultSet = true;
  std::vector<ObjectSet> _objectSets;

  const std::string& Id() const { return _id; }
  bool isPlaying() const { return _isPlaying; }

  void Activate(std::function<void()> onFinished, const std::vector<int32_t>& objectSetIndices);
  void Activate(const std::vector<int32_t>& objectSetIndices) { Activate(nullptr, objectSetIndices); }
  /// Stops the cutscene and restores the scene, then runs the completion callback (kept until
  /// the next Activate replaces it).
  void Deactivate();
  /// Added to the timeline player's stop notification.
  void StopHandler(engine::PlayableDirector* director);

  void Awake() override;

 private:
  void ApplyObjectSets(std::vector<int32_t> indices);

  bool _isPlaying = false;
  std::function<void()> _onFinishedCallback;
  int32_t _stopListener = 0;
};

}  // namespace ZarvoApp::Cutscene
