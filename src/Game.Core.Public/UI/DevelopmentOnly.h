// DevelopmentOnly: marks a part of the game screen that only developers see (the sample windows'
// open buttons, the save button). In a release run the object turns itself off as it is created,
// before any of its views start, so a player never meets it; in a development build (--dev, or
// the build option) it stays as authored. A scene component; main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

namespace Game::Core::Public::UI {

class DevelopmentOnly final : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.DevelopmentOnly")

  void Awake() override;
};

}  // namespace Game::Core::Public::UI
