// Cafe and SeatsManager: the seats of a dining room, handed out first free first in list order.
// The caller marks the returned seat occupied in the same step, so two buyers finishing one after
// the other never get the same seat. Main thread only.
#pragma once

#include "Snackora.AI/Api/Seat.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <vector>

namespace AI {

class ISeatsManager {
 public:
  virtual ~ISeatsManager() = default;
  virtual bool HaveSeats() const = 0;
  virtual Seat* GetVacantSeat() const = 0;
  virtual void VacantAll() = 0;
};

/// First free seat of `seats`, or nullptr; missing entries are skipped.
Seat* FirstFreeSeat(const std::vector<engine::Ref<Seat>>& seats);
/// Marks every seat free without raising OnVacant.
void FreeAllSeats(const std::vector<engine::Ref<Seat>>& seats);

class Cafe : public engine::Component {
 public:
  ENGINE_CLASS_NAME("AI.Cafe")
  std::vector<engine::Ref<Seat>> _seats;

  bool HasSeats() const { return FirstFreeSeat(_seats) != nullptr; }
  Seat* GetSeat() const { return FirstFreeSeat(_seats); }
  void VacantAll() { FreeAllSeats(_seats); }
};

class SeatsManager : public engine::Component, public ISeatsManager {
 public:
  ENGINE_CLASS_NAME("AI.SeatsManager")
  std::vector<engine::Ref<Seat>> _seats;

  bool HaveSeats() const override { return FirstFreeSeat(_seats) != nullptr; }
  Seat* GetVacantSeat() const override { return FirstFreeSeat(_seats); }
  void VacantAll() override { FreeAllSeats(_seats); }
};

}  // namespace AI
