// The enumerations the bundle's modules share, with their member names (used in log lines and
// in the stored consent).
#pragma once

#include <string>

namespace ZarvoSDK {

enum class AdFormat : int { INTER = 0, RV = 1, BANNER = 2 };
enum class BannerPosition : int { TOP = 0, TOPLEFT = 1, TOPRIGHT = 2, CENTER = 3, BOTTOM = 4, BOTTOMLEFT = 5, BOTTOMRIGHT = 6 };
enum class LawBehaviour : int { DEFAULT = 0, GDPR = 1, CCPA = 2 };

const char* ToString(AdFormat format);
const char* ToString(LawBehaviour law);

}  // namespace ZarvoSDK
