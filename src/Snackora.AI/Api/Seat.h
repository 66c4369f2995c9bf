// Seat: a chair a customer eats on. The seat's own position (AlignPos, taken when it is created)
// is where the seated customer is slid to; `Destination` is where it walks to first, and its
// forward direction is the way the seated customer faces. The table tray shows while the seat
// is in use (OnSeated) and hides when it is left (OnVacant). Main thread only.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace AI {

class Seat : public engine::Component {
 public:
  static constexpr const char* FULL_NAME = "AI.Seat";

  engine::Ref<engine::Transform> Destination;  ///< editor; the seat itself when missing (logged)
  engine::Ref<engine::GameObject> _tray;        ///< editor, may be absent
  engine::Vector3 AlignPos;
  bool IsOcuppied = false;
  ZarvoApp::Utils::ObserverList<> OnSeated;
  ZarvoApp::Utils::ObserverList<> OnVacant;

  void ActivateTray(bool active);
  /// Destination, or the seat's own transform when the scene left it out.
  engine::Transform* destination() const;

  void Awake() override;
  std::string_view TypeName() const override { return FULL_NAME; }
};

}  // namespace AI
