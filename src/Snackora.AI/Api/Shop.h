// Shop: a counter with its queue. Place 0 of `_queuePoints` is the counter place, places 1, 2, ...
// the queue behind it; the customer at index i of `_customersInQueue` stands at (or walks to)
// place i. Customers who find no free place stroll on the waiting list `_customers` until a
// place frees. The places follow the queue: the counter place is held by the buyer until its
// purchase ends, and whenever the queue moves up (a purchase ends, a queued customer leaves) the
// places behind the last one queued are freed again and waiting customers are called into them,
// so nobody strolls while the shop has a free place and later arrivals take places 1, 2, ...
// Customers get their place at the door and walk there; the queue is served in the order they
// reach it (LetArrivedGoAhead), so a till never waits for one still crossing the room while
// others stand in line, and nobody has to squeeze past those standing.
// The lists hold plain pointers: a customer leaves them before it is destroyed (Forget). Main
// thread only.
#pragma once

#include "Snackora.AI/Api/ICustomer.h"
#include "Snackora.AI/Api/InteractionPoint.h"
#include "Snackora.UI/Api/LoaderBar.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <cstdint>
#include <vector>

namespace Shop {

class Shop : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Shop.Shop")

  // ---- editor-set ----
  engine::Ref<engine::ParticleSystem> _particle;
  engine::Ref<UI::LoaderBar> _loaderBar;
  engine::Ref<engine::GameObject> _foodBubble;
  std::vector<engine::Ref<AI::InteractionPoint>> _queuePoints;

  // ---- run time ----
  std::vector<AI::ICustomer*> _customers;         ///< the waiting list
  std::vector<AI::ICustomer*> _customersInQueue;  ///< the queue, index = place

  /// Index of the first place not occupied, or -1 when every place is.
  int32_t GetPositionInQueue() const;
  /// Sends the customer to the counter, to a queue place, or onto the waiting list. Should the
  /// first free place lie beyond the queue (a place marked from outside), the customer joins
  /// right behind the last one queued, at the place of its index.
  void RegisterCustomer(AI::ICustomer* customer);
  /// The buyer is done: everyone moves up one place, the places behind the queue are freed and
  /// waiting customers fill them.
  void MoveQueue();
  /// Drops a customer that is going away for good from both lists; the ones queued behind it
  /// move up.
  void Forget(AI::ICustomer* customer);
  /// The queue is served in the order customers reach it: one who stands at its place goes ahead
  /// of everyone before it who is still on the way and further from the counter (by more than
  /// `kOvertakeMargin`), the counter place included while its buyer has not reached it; the
  /// ones it passes move back a place each. Called every frame (ShopManager::Update).
  void LetArrivedGoAhead();
  static constexpr float kOvertakeMargin = 0.5f;  ///< [Units: m]
  /// Removes and returns the longest-waiting customer of the waiting list, or nullptr.
  AI::ICustomer* TakeWaiting();

  /// Whether the counter is built (its place's furniture, see AI::FurnitureLookup): a till still
  /// for sale takes no customers.
  bool IsOpen() const { return _queuePoints.empty() || !_queuePoints[0] || _queuePoints[0]->IsBuilt(); }

  /// How long a purchase at this till takes [Units: s] (its purchase bar fills as long); 0 or
  /// less: the buyers' own duration (5 s).
  void SetServiceSeconds(float seconds);
  float ServiceSeconds() const;

  /// Empties both lists and frees every place (without moving the queue) and returns who was
  /// listed, queue first: for a till that takes no customers.
  std::vector<AI::ICustomer*> SendAway();

  void Start() override;

 private:
  /// Waiting customers join the queue's end while places are free.
  void CallWaiting();
  /// Sends the customers from index `from` on to their places and frees the places behind.
  void SendQueueToPlaces(size_t from);
  /// The queued customer who goes to the counter next moves to the queue's front: the first one
  /// standing at its place, or, with everyone still on the way, the one nearest the counter.
  void BringNextBuyerForward();
  /// Sends the customer at index `i` to its place.
  void SendToPlace(size_t i);

  bool _sendingAway = false;
};

/// Hands customers to its open shops in turn.
class ShopManager : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Shop.ShopManager")

  std::vector<engine::Ref<Shop>> _shops;
  int32_t index = 0;
  /// Editor: how many customers may stroll on a till's waiting list; a newcomer who finds every
  /// open till full and this many waiting goes home without buying (a lost sale). Below 0: no
  /// limit, everyone waits.
  int32_t _maxWaiting = -1;
  /// Editor, may be empty: the restaurant's entrance. Customers walk in from the street to it
  /// and join a till there, so the queue holds those who are inside, in the order they came.
  engine::Ref<engine::Transform> _entrance;
  /// Editor, may be empty: the exit side of the entrance. Customers going home leave through it,
  /// clear of those coming in (who walk in to `_entrance`).
  engine::Ref<engine::Transform> _exit;

  /// To the open shop with a free place and the shortest queue (the first of equals from `index`
  /// on), else the first open one, then `index` moves past it (wrapping); with none open, to the shop at `index`. Without a
  /// shop the customer strolls (logged). With every open till full and `_maxWaiting` waiting at
  /// the chosen one, the customer goes home instead.
  void Register(AI::ICustomer* customer);
  void Forget(AI::ICustomer* customer);
  /// Customers listed at a till that is not open (sent there before the restaurant showed its
  /// levels, on a game's first frames) go to the open ones, and a customer waiting at one till
  /// goes to a free place at another.
  void Update() override;
};

}  // namespace Shop
