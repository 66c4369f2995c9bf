#pragma once

namespace UI {
/// Registers the loader bars, bubbles and sprite collections with the type registry.
void RegisterSnackoraUITypes();
}  // namespace UI
