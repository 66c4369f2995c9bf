// The UI toolkit draws the renderer's sprites (a rectangle of a texture with a pivot, nine-slice
// borders and pixels per unit); this header names them for UI code.
#pragma once

#include "engine/render/Sprite.h"
