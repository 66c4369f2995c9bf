// UI controls raise engine::Event (Button::onClick, Toggle::onValueChanged, ...).
#pragma once

#include "engine/core/Event.h"
