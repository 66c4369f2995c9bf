// StartGameSignal: launches the game context's start sequence.
#pragma once

#include "engine/inject/Signal.h"

namespace Game::Core::Public {

class StartGameSignal : public engine::inject::Signal<> {};

}  // namespace Game::Core::Public
