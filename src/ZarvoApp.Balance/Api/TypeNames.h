// Class names for log lines: the short name ("SoftCurrency") and the dotted full name
// ("ZarvoApp.Balance.Impl.Default.Currency.SoftCurrency") of any C++ type, from its typeid.
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace ZarvoApp::Balance::Api {

/// "ZarvoApp.Balance.Impl.Default.Currency.SoftCurrency" (template arguments kept as C++ writes them).
std::string FullTypeName(std::type_index type);
/// The name after the last namespace: "SoftCurrency".
std::string ShortTypeName(std::type_index type);

}  // namespace ZarvoApp::Balance::Api
