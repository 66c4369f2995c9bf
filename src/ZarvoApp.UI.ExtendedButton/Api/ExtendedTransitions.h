// Transition kinds of a ButtonExtended target.
#pragma once

#include <cstdint>

namespace ZarvoApp::UI::ExtendedButton::Api {

enum class ExtendedTransitions : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3, Material = 4 };

}  // namespace ZarvoApp::UI::ExtendedButton::Api
