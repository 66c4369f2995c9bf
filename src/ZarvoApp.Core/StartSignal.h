// StartSignal: launches the app context's start sequence.
#pragma once

#include "engine/inject/Signal.h"

namespace ZarvoApp::Core {

class StartSignal : public engine::inject::Signal<> {};

}  // namespace ZarvoApp::Core
