// LockStatuses: the state of a timed lock at one level of a unit (numbers as saved in files).
#pragma once

#include <cstdint>
#include <string>

namespace ZarvoApp::Balance::UpgradeSystem::Api::Unlockable {

enum class LockStatuses : int32_t { None = 0, Locked = 1, InProgress = 2, Unlocked = 3 };

/// "None", "Locked", "InProgress", "Unlocked", or the number for any other value.
std::string ToString(LockStatuses status);
inline bool IsValid(LockStatuses s) { return static_cast<int32_t>(s) >= 0 && static_cast<int32_t>(s) <= 3; }

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Unlockable
