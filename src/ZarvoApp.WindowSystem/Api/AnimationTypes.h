// Passed through from a request to the window's show animation; hides always use None.
#pragma once

#include <cstdint>

namespace ZarvoApp::WindowSystem::Api {

enum class AnimationTypes : int32_t { None = 0, Instant = 1 };

}  // namespace ZarvoApp::WindowSystem::Api
