// The names of C++ types for messages and log lines, from their typeid: the one demangler.
//   CppTypeName   "ZarvoApp::Balance::Impl::Default::Currency::SoftCurrency" (as C++ writes it)
//   FullTypeName  "ZarvoApp.Balance.Impl.Default.Currency.SoftCurrency" (the managed-style name)
//   ShortTypeName "SoftCurrency" (after the last namespace; template arguments kept)
// A class that a file or a log line names declares its names itself (ClassName.h); these are
// for types seen only through typeid. Any thread.
#pragma once

#include <string>
#include <typeindex>

namespace engine {

std::string CppTypeName(std::type_index type);
std::string FullTypeName(std::type_index type);
std::string ShortTypeName(std::type_index type);

}  // namespace engine
