#include "ZarvoApp.Balance/Impl/Default/Currency/ACurrency.h"

namespace ZarvoApp::Balance::Impl::Default::Currency {

void ACurrency::SetAmount(double value) {
  _requestedAmount = value;
  if (!_validator) return;  // not registered: the write has no effect
  auto validator = _validator;  // the validator may replace itself while it runs
  validator(*this, value);
}

int ACurrency::CompareTo(const IUpgradeCurrency* other) const {
  if (other == static_cast<const IUpgradeCurrency*>(this)) return 0;
  if (!other) return 1;
  double o = other->Amount();
  return _amount < o ? -1 : (_amount > o ? 1 : 0);
}

void ACurrency::ContinueOperation() {
  _amount = _requestedAmount;
  _onValidated.Notify(*this, _requestedAmount, true);
  _onAmountChange.Notify(*this, _amount);
}

void ACurrency::CancelOperation() { _onValidated.Notify(*this, _requestedAmount, false); }

}  // namespace ZarvoApp::Balance::Impl::Default::Currency
