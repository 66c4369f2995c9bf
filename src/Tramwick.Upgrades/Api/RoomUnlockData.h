// RoomUnlockData: a room offered for unlocking: its name, price, unlock time and what buying does.
#pragma once

#include <functional>
#include <string>

namespace Tramwick::UI {

struct RoomUnlockData {
  double Price = 0.0;
  std::function<void()> Action;
  std::string Name;
  float UnlockTime = 0.0f;  ///< [Units: min]
};

}  // namespace Tramwick::UI
