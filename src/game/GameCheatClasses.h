// The game's cheat classes, registered in the order their pages are listed (equal sorting
// orders keep it). Each class declares its entries in its own registration table.
#pragma once

namespace snackora {

void RegisterGameCheatClasses();

}  // namespace snackora
