// Benchmarks start the game many times in one process; the game itself starts once per program.
#pragma once

#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyFactory.h"

namespace bench {

/// Before the game is started again in this process: the program-wide table of upgrade
/// currencies, which the game context's start fills (and, finding its keys there already from
/// an earlier start, refuses with an error line), is emptied, as a new program finds it.
inline void ForgetEarlierGameStart() {
  ZarvoApp::Balance::Impl::Default::UnitModel::Product::UpgradeCurrencyFactory::ClearForTests();
}

}  // namespace bench
