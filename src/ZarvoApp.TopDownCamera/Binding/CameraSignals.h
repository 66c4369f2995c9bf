// The camera signals live with the camera's interface (Api/CameraSignals.h); the binding layer
// binds them to their commands.
#pragma once

#include "ZarvoApp.TopDownCamera/Api/CameraSignals.h"
