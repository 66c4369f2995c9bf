// ICurrencyValidator: finds the validation face of a registered currency by its concrete class,
// or by the concrete class of a reference object.
#pragma once

#include "ZarvoApp.Balance/Api/Currency/ICurrencyValidation.h"

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace ZarvoApp::Balance::Currency::Api {

class ICurrencyValidator {
 public:
  virtual ~ICurrencyValidator() = default;
  /// `type` null stands for a missing reference object; `isInterface` refuses the lookup.
  virtual std::shared_ptr<ICurrencyValidation> GetCurrencyValidationFor(const std::type_info* type, bool isInterface) = 0;

  template <class T>
  std::shared_ptr<ICurrencyValidation> GetCurrencyValidation() {
    return GetCurrencyValidationFor(&typeid(T), std::is_abstract_v<T>);
  }
  template <class T>
  std::shared_ptr<ICurrencyValidation> GetCurrencyValidation(const T* reference) {
    if (!reference) return GetCurrencyValidationFor(nullptr, false);
    return GetCurrencyValidationFor(&typeid(*reference), false);
  }
};

}  // namespace ZarvoApp::Balance::Currency::Api
