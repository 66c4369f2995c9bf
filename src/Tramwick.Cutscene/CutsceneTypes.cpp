/*
 * Describes the cutscene controller and its object sets to the type registry, so that their listed
 * members can be reached by name. The controller's _objectSets holds ObjectSet values, which is
 * why that struct is described as well.
 */
#include "Tramwick.Cutscene/CutsceneTypes.h"

#include "Tramwick.Cutscene/Api/CutsceneController.h"
#include "engine/data/TypeFields.h"

namespace ZarvoApp::Cutscene {

void RegisterCutsceneTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Struct<ObjectSet>()
      .Field("_enableOnPlay", &ObjectSet::_enableOnPlay)
      .Field("_disableOnPlay", &ObjectSet::_disableOnPlay)
      .Field("_description", &ObjectSet::_description);
  // _isPlaying, _stopListener and the callback are run-time state and are not listed.
  TypeRegistry::Component<CutsceneController>()
      .Field("_id", &CutsceneController::_id)
      .Field("_timelinePlayer", &CutsceneController::_timelinePlayer)
      .Field("_root", &CutsceneController::_root)
      .Field("_cameraPosition", &CutsceneController::_cameraPosition)
      .Field("_defaultObjectSetIndex", &CutsceneController::_defaultObjectSetIndex)
      .Field("_alwaysIncludeDefaultSet", &CutsceneController::_alwaysIncludeDefaultSet)
      .Field("_objectSets", &CutsceneController::_objectSets);
}

}  // namespace ZarvoApp::Cutscene
