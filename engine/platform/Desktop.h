// The desktop run: the game in an SDL2 window on the real clock. Mouse, wheel, trackpad pinch,
// touch screen and keyboard go to PlatformEvents; focus, minimise and close become the engine's
// focus, pause and quit notifications. F11 toggles full screen. Needs a display.
#pragma once

#include "engine/platform/CommandLine.h"

#include <string>

namespace engine {

/// Opens the window on the start scene and runs until the window closes or the game quits.
int RunDesktop(const LaunchOptions& options);
/// Shows a message in a dialog box of the desktop (no window needed); stderr alone when no
/// display can show one.
void ShowErrorDialog(const std::string& title, const std::string& text);

}  // namespace engine
