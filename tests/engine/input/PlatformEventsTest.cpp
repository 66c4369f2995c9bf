// The platform event queue: per-frame events and the key and mouse state kept beside them.
#include "engine/input/PlatformEvents.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

PlatformEvent Ev(PlatformEvent::Type t, Key k = Key::None, int button = 0, bool mouse = true) {
  PlatformEvent e;
  e.type = t;
  e.key = k;
  e.button = button;
  e.isMouse = mouse;
  e.position = Vector2(10, 20);
  return e;
}

TEST(PlatformEventsTest, EventsLastOneFrameWhileKeyAndButtonStateCarriesOver) {
  using T = PlatformEvent::Type;
  PlatformEvents::Reset();
  PlatformEvents::Push(Ev(T::KeyDown, Key::Space));
  PlatformEvents::Push(Ev(T::KeyDown, Key::Space));  // repeat: still one key down
  PlatformEvents::Push(Ev(T::PointerDown, Key::None, 0));
  ASSERT_EQ(PlatformEvents::frameEvents().size(), 3u);
  EXPECT_TRUE(PlatformEvents::IsKeyDown(Key::Space));
  EXPECT_TRUE(PlatformEvents::IsMouseButtonDown(0));
  EXPECT_EQ(PlatformEvents::mousePosition(), Vector2(10, 20));

  PlatformEvents::EndFrame();
  EXPECT_TRUE(PlatformEvents::frameEvents().empty());
  EXPECT_TRUE(PlatformEvents::IsKeyDown(Key::Space)) << "held keys stay down across frames";

  PlatformEvents::Push(Ev(T::KeyUp, Key::Space));
  PlatformEvents::Push(Ev(T::PointerUp, Key::None, 0));
  EXPECT_FALSE(PlatformEvents::IsKeyDown(Key::Space));
  EXPECT_FALSE(PlatformEvents::IsMouseButtonDown(0));

  // A finger on a touch screen does not move the mouse.
  PlatformEvent touch = Ev(T::PointerDown, Key::None, 0, false);
  touch.position = Vector2(300, 400);
  PlatformEvents::Push(touch);
  EXPECT_EQ(PlatformEvents::mousePosition(), Vector2(10, 20));
  EXPECT_FALSE(PlatformEvents::IsMouseButtonDown(0));
  PlatformEvents::Reset();
}

}  // namespace
}  // namespace engine
