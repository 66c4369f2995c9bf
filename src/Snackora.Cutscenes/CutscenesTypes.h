// Registration of the unlucky-customer gag's scene types and of the cutscene cheat class.
// Call once at start-up.
#pragma once

namespace Cutscenes {

void RegisterCutscenesTypes();

}  // namespace Cutscenes
