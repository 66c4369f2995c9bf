// InteractionPoint: a place a character walks to and holds (a queue place, the counter, a
// bathroom place, a kitchen place). Its position is the place, its forward direction the way
// the character faces there. The flag only records Occupy / UnOccupy: nothing checks who holds
// it, so the shop, the bathroom and the states keep the pairing. Main thread only.
#pragma once

#include "Snackora.AI/Api/Furniture.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace AI {

class InteractionPoint : public engine::Component {
 public:
  ENGINE_CLASS_NAME("AI.InteractionPoint")

  engine::Event<> OnOccupied;
  engine::Event<> OnUnoccupied;
  /// Raised by the states when a character has arrived at the point (once per visit).
  engine::Event<> OnReached;

  bool IsOccupied() const { return _isOccupied; }
  /// Sets the flag, then raises OnOccupied.
  void Occupy();
  /// Clears the flag, then raises OnUnoccupied.
  void UnOccupy();

  /// Editor, may be empty: the name of the furniture that shows this place (see
  /// FurnitureLookup). An InteractionManager hands out built places only.
  std::string _furniture;
  bool IsBuilt() const { return _furnitureLookup.IsBuilt(_furniture, name()); }

  /// How long a character's business at this place takes (a purchase at a counter place) [Units:
  /// s]; 0 or less: the state's own duration. Set by the place's owner (Shop::SetServiceSeconds).
  float ServiceSeconds = 0.0f;

 private:
  bool _isOccupied = false;
  FurnitureLookup _furnitureLookup;
};

}  // namespace AI
