// Registration of every game type that scenes, templates and assets name.
#pragma once

namespace snackora {

/// Registers the types of every game module (each module's own registration function, in
/// dependency order). Call after engine::RegisterEngineTypes, before loading any scene.
void RegisterGameTypes();

}  // namespace snackora
