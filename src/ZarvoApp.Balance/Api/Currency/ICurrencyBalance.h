// ICurrencyBalance: the one registry of currencies of the run. GetCurrency takes a concrete
// currency class; an interface (abstract) class is refused with an error line.
#pragma once

#include "ZarvoApp.Balance/Api/Currency/ICurrency.h"

#include <memory>
#include <type_traits>
#include <typeindex>

namespace ZarvoApp::Balance::Currency::Api {

class ICurrencyBalance {
 public:
  virtual ~ICurrencyBalance() = default;
  virtual void Register(std::shared_ptr<ICurrency> currency) = 0;
  /// The currency registered for a concrete class, or none. `isInterface` refuses the lookup.
  virtual std::shared_ptr<ICurrency> GetCurrencyOfType(std::type_index type, bool isInterface) = 0;

  template <class T>
  std::shared_ptr<T> GetCurrency() {
    return std::dynamic_pointer_cast<T>(GetCurrencyOfType(typeid(T), std::is_abstract_v<T>));
  }
};

}  // namespace ZarvoApp::Balance::Currency::Api
