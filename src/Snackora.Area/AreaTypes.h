#pragma once

namespace Crowd {
/// Registers the waypoint areas and their manager with the type registry.
void RegisterAreaTypes();
}  // namespace Crowd
