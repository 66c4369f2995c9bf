// PoseCulling: which animators write their pose. The state machines, their behaviours' events
// and the timelines always step (the simulation depends on them); only the sampling of clips
// onto the transforms is skipped, and a character that comes into view gets the pose of its
// current state time at once. Set by the platform before the run:
//   - Off: every enabled animator writes its pose each frame (the default: tests and tools);
//   - Unseen: an animator whose renderers no enabled camera's view holds (culling mask and
//     frustum, with a margin for the camera moving later in the frame) writes nothing;
//     an animator without renderers below it always writes (the window, screenshots);
//   - All: nothing is drawn, no animator writes (headless runs).
// Main thread only; one setting for the process.
#pragma once

namespace engine {

enum class PoseCulling { Off = 0, Unseen = 1, All = 2 };

PoseCulling poseCulling();
void SetPoseCulling(PoseCulling mode);

}  // namespace engine
