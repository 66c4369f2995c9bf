#include "ZarvoApp.YieldHelper/CachedYields.h"

#include <unordered_map>

namespace ZarvoApp::YieldHelper {

std::shared_ptr<const engine::WaitForSeconds> CachedYields::GetWaitForSeconds(float seconds) {
  // Keyed by the exact float: 0.1f and 0.1000001f are two entries, as two requests would be.
  static std::unordered_map<float, std::shared_ptr<const engine::WaitForSeconds>> cache;
  auto [it, inserted] = cache.try_emplace(seconds);
  if (inserted) it->second = std::make_shared<const engine::WaitForSeconds>(engine::WaitForSeconds{seconds});
  return it->second;
}

}  // namespace ZarvoApp::YieldHelper
