// Furniture: the restaurant object that shows a place (a chair, a cubicle), named by the place
// and found by that name on first use. The restaurant's upgrade looks hide what is not built yet
// by switching its renderers off; a place whose furniture is not built is not handed out, so
// nobody sits on a chair or uses a cubicle that is only a "for sale" sign. No name: always
// built. A name that is not in the scene is warned about once and counts as built. Main thread.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <string>
#include <string_view>
#include <vector>

namespace AI {

class FurnitureLookup {
 public:
  ENGINE_CLASS_NAME("AI.FurnitureLookup")
  /// Whether the furniture called `name` shows (its first renderer enabled, in an active tree, and
  /// not the see-through preview of a level not bought yet).
  /// `owner` names the place in the warning.
  bool IsBuilt(const std::string& name, std::string_view owner) const;

 private:
  mutable engine::Ref<engine::Renderer> _renderer;
  mutable bool _lookedUp = false;
};

/// Shows its targets only while the named furniture is built: the drive-in's cars and window,
/// the playground's children. Followed every frame, so a unit bought in a running game comes
/// to life at once. Keep the switch itself out of its targets.
class FurnitureSwitch : public engine::Component {
 public:
  ENGINE_CLASS_NAME("AI.FurnitureSwitch")

  std::string _furniture;                              ///< editor
  std::vector<engine::Ref<engine::GameObject>> _targets;  ///< editor

  bool IsBuilt() const { return _lookup.IsBuilt(_furniture, name()); }
  void Update() override;

 private:
  FurnitureLookup _lookup;
  int _shown = -1;  ///< what the targets were last set to: -1 not yet, 0 hidden, 1 shown
};

}  // namespace AI
