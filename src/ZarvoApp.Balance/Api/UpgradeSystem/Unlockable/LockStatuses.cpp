/*
 * Turns a lock status into text by a switch over the four named values.
 */
#include "ZarvoApp.Balance/Api/UpgradeSystem/Unlockable/LockStatuses.h"

namespace ZarvoApp::Balance::UpgradeSystem::Api::Unlockable {

std::string ToString(LockStatuses status) {
  switch (status) {
    case LockStatuses::None: return "None";
    case LockStatuses::Locked: return "Locked";
    case LockStatuses::InProgress: return "InProgress";
    case LockStatuses::Unlocked: return "Unlocked";
  }
  // Reached only by a number outside the enum: 7 gives "7".
  return std::to_string(static_cast<int32_t>(status));
}

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Unlockable
