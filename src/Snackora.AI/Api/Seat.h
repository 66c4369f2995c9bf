// Seat: a chair a customer eats on. The seat's own position (AlignPos, taken when it is created)
// is where the seated customer is slid to; `Destination` is where it walks to first, and its
// forward direction is the way the seated customer faces. The table tray shows while the seat
// is in use (OnSeated) and hides when it is left (OnVacant). Main thread only.
#pragma once

#include "Snackora.AI/Api/Furniture.h"
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace AI {

class Seat : public engine::Component {
 public:
  ENGINE_CLASS_NAME("AI.Seat")

  engine::Ref<engine::Transform> Destination;  ///< editor; the seat itself when missing (logged)
  engine::Ref<engine::GameObject> _tray;        ///< editor, may be absent
  engine::Vector3 AlignPos;
  bool IsOcuppied = false;
  ZarvoApp::Utils::ObserverList<> OnSeated;
  ZarvoApp::Utils::ObserverList<> OnVacant;
  /// Editor, may be empty: the name of the chair in the room (see FurnitureLookup).
  std::string _chair;

  /// Whether its chair is built; the cafe hands out built seats only.
  bool IsBuilt() const { return _chairLookup.IsBuilt(_chair, name()); }

  void ActivateTray(bool active);
  /// Destination, or the seat's own transform when the scene left it out.
  engine::Transform* destination() const;

  void Awake() override;

 private:
  FurnitureLookup _chairLookup;
};

}  // namespace AI
