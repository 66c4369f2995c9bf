// The user-interface hit test the touch input needs: the scene's UI event system, and whether
// the pointer is over a UI object on given layers. Kept behind these two calls so the touch
// input does not depend on how the UI toolkit casts its rays. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <cstdint>

namespace ZarvoApp::TopDownCamera::Imp::Default::UiHitTest {

/// The current UI event system of the loaded scenes, or nullptr.
engine::Component* FindEventSystem();

/// Ray casts a pointer event at `screenPosition` against every UI ray caster of `eventSystem`;
/// true when any object hit lies on a layer of `layerMask`.
bool IsPointerOverLayer(engine::Component* eventSystem, engine::Vector2 screenPosition, int32_t layerMask);

}  // namespace ZarvoApp::TopDownCamera::Imp::Default::UiHitTest
