// ICustomer: the customer as the shop sees it. The shop is its only caller.
#pragma once

namespace AI {

class InteractionPoint;

class ICustomer {
 public:
  virtual ~ICustomer() = default;
  /// Walk to queue place `point` (occupied here) and wait there.
  virtual void SetQueueState(InteractionPoint* point) = 0;
  /// Walk to the counter place `point` (occupied here) and buy.
  virtual void SetBuyingState(InteractionPoint* point) = 0;
  /// No place was free: stroll until the shop calls.
  virtual void SetPatrolState() = 0;
  /// No place was free and too many were waiting already: go home without buying. (A customer
  /// that cannot leave strolls instead.)
  virtual void SetLeaveState() { SetPatrolState(); }
  /// Whether it stands at the place it was last sent to (a queue place or the counter). A
  /// customer that cannot tell always stands there, so the queue keeps its order.
  virtual bool HasArrived() const { return true; }
  /// How far it is from `point` on the floor [Units: m]; 0 for a customer that cannot tell.
  virtual float DistanceTo(const InteractionPoint& point) const {
    (void)point;
    return 0.0f;
  }
};

}  // namespace AI
