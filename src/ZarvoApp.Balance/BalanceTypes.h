// Registration of the balance module's types: the configuration records and assets read from
// resources/ and the saved forms of currencies and unit models. Call once at start-up, after
// engine::RegisterEngineTypes (snackora::RegisterGameTypes does).
#pragma once

namespace ZarvoApp::Balance {

void RegisterBalanceTypes();

}  // namespace ZarvoApp::Balance
