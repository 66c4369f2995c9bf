// Every listener list of the engine and the game keeps engine::Event's rule while it notifies:
// a listener removed during the notification is not called afterwards (even when it is the one
// right after the remover), one added is first called by the next notification. The same
// script runs against each list: the injection signal, the game's observer list, a frame phase's
// hooks and the event itself.
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/AllocationCount.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/inject/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

/// One list seen through the three things the script does with it.
struct ListUnderTest {
  std::function<int32_t(std::function<void()>)> add;  ///< returns a handle for remove
  std::function<void(int32_t)> remove;
  std::function<void()> notify;
};

struct EventList {
  engine::Event<> event;
  ListUnderTest Use() {
    return {[this](std::function<void()> fn) { return event.AddListener(std::move(fn)); },
            [this](int32_t id) { event.RemoveListener(id); }, [this] { event.Invoke(); }};
  }
};

struct SignalList {
  engine::inject::Signal<> signal;
  ListUnderTest Use() {
    return {[this](std::function<void()> fn) { return signal.AddListener(std::move(fn)); },
            [this](int32_t id) { signal.RemoveListener(id); }, [this] { signal.Dispatch(); }};
  }
};

struct ObserverListList {
  ZarvoApp::Utils::ObserverList<> list;
  std::vector<ZarvoApp::Utils::Observer<>> observers;
  ListUnderTest Use() {
    return {[this](std::function<void()> fn) {
              observers.push_back(ZarvoApp::Utils::MakeObserver<>(std::move(fn)));
              list.Add(observers.back());
              return static_cast<int32_t>(observers.size() - 1);
            },
            [this](int32_t i) { list.Remove(observers[static_cast<size_t>(i)]); }, [this] { list.Notify(); }};
  }
};

struct HookList {
  engine::Runtime rt;
  ListUnderTest Use() {
    return {[this](std::function<void()> fn) { return rt.AddHook(engine::FramePhase::EndOfFrame, std::move(fn)); },
            [this](int32_t id) { rt.RemoveHook(id); }, [this] { rt.Tick(); }};
  }
};

/// A removes B (the next one) and adds D; B never runs, D runs from the second round on; C,
/// after the removed one, is not skipped.
std::vector<std::string> RunScript(const ListUnderTest& list) {
  std::vector<std::string> calls;
  int32_t b = 0;
  bool addedD = false;
  list.add([&] {
    calls.push_back("A");
    if (addedD) return;
    addedD = true;
    list.remove(b);
    list.add([&] { calls.push_back("D"); });
  });
  b = list.add([&] { calls.push_back("B"); });
  list.add([&] { calls.push_back("C"); });
  list.notify();
  calls.push_back("|");
  list.notify();
  return calls;
}

TEST(ListenerRule, EveryListKeepsTheEventRuleWhenListenersChangeDuringANotification) {
  const std::vector<std::string> expected{"A", "C", "|", "A", "C", "D"};
  EventList event;
  EXPECT_EQ(RunScript(event.Use()), expected) << "engine::Event";
  SignalList signal;
  EXPECT_EQ(RunScript(signal.Use()), expected) << "engine::inject::Signal";
  ObserverListList observers;
  EXPECT_EQ(RunScript(observers.Use()), expected) << "ZarvoApp::Utils::ObserverList";
  HookList hooks;
  EXPECT_EQ(RunScript(hooks.Use()), expected) << "Runtime frame hooks";
}

TEST(ListenerRule, AOnceListenerRunsOnceEvenWhenItRaisesTheEventAgain) {
  engine::Event<int> event;
  std::vector<int> calls;
  event.AddOnceListener([&](int depth) {
    calls.push_back(depth);
    if (depth == 0) event.Invoke(1);  // nested: the once listener is already out of the list
  });
  event.AddListener([&](int depth) { calls.push_back(10 + depth); });
  event.Invoke(0);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{0, 11, 10, 12}));
  EXPECT_EQ(event.listenerCount(), 1);
}

TEST(ListenerRule, AListenerMayDestroyItsEventWhileItIsRaised) {
  auto event = std::make_unique<engine::Event<>>();
  int after = 0;
  event->AddListener([&] { event.reset(); });
  event->AddListener([&] { ++after; });  // still called: it was not removed, only its list went
  event->Invoke();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(after, 1);
}

TEST(ListenerRule, RaisingAnEventAllocatesNothingOnceItsListenersAreIn) {
  // The frame hooks raise their events every frame: an idle frame must not allocate for them.
  engine::Event<int> event;
  int sum = 0;
  for (int i = 0; i < 6; ++i) event.AddListener([&sum](int v) { sum += v; });
  const int32_t removed = event.AddListener([&sum](int v) { sum -= 1000 * v; });
  event.AddListener([&](int v) {
    if (v == 1) event.RemoveListener(removed);  // a removal during the walk, once
  });
  event.Invoke(1);
  int allocations = 0;
  {
    coretest::AllocationCount counted;
    for (int frame = 0; frame < 100; ++frame) event.Invoke(1);
    allocations = counted.count();
  }
  EXPECT_EQ(allocations, 0) << "Event::Invoke allocated " << allocations << " times in 100 calls";
  EXPECT_EQ(sum, 6 * 101 - 1000);
  EXPECT_EQ(event.listenerCount(), 7);
}

TEST(ListenerRule, RemoveAllKeepsPersistentListenersAndObserverIdentityCountsOccurrences) {
  engine::Event<> event;
  int persistent = 0, runTime = 0;
  event.AddPersistentListener([&] { ++persistent; });
  event.AddListener([&] { ++runTime; });
  event.RemoveAllListeners();
  event.Invoke();
  EXPECT_EQ(persistent, 1);
  EXPECT_EQ(runTime, 0);

  ZarvoApp::Utils::ObserverList<int> list;
  int sum = 0;
  auto twice = ZarvoApp::Utils::MakeObserver<int>([&](int v) { sum += v; });
  list.Add(twice);
  list.Add(twice);
  list.Notify(1);
  list.Remove(twice);
  list.Notify(10);
  list.Remove(twice);
  list.Notify(100);
  EXPECT_EQ(sum, 2 + 10);
  EXPECT_TRUE(list.empty());
}

}  // namespace
