// Registers the types of the module Snackora.Economy (income, earnings while away, payout label).
#pragma once

namespace Snackora::Economy {
void RegisterEconomyTypes();
}
