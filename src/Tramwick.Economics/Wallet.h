// Wallet: holds the in-memory game currency Bucks (created with amount 0). The game context
// binds one Wallet per game scene; it is handed to the pop-up manager, which leaves it as it is.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "Tramwick.Economics/Currency.h"
#include "Tramwick.Economics/ICurrency.h"

#include <memory>

namespace Tramwick::Economics {

class Wallet {
 public:
  ENGINE_CLASS_NAME("Tests.Saving.Wallet")
  std::shared_ptr<ICurrency> Bucks = std::make_shared<Currency>(0.0);
};

}  // namespace Tramwick::Economics
