/*
 * Shows the pending sum whenever the window is enabled and, on a click, has AwayEarnings grant it
 * and then closes. The component is searched for at each use, and without one the text shows 0.
 */
#include "Snackora.Economy/Api/AwayEarningsPopup.h"

#include "Snackora.Economy/Api/AwayEarnings.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"

namespace Snackora::Economy {

std::string AwayEarningsPopup::Message(double amount) {
  return std::string(kMessage) + engine::Str::ToString(amount);
}

void AwayEarningsPopup::OnEnable() {
  BaseWindowView::OnEnable();
  auto* earnings = engine::Object::FindObjectOfType<AwayEarnings>();
  if (_amountText) _amountText->set_text(Message(earnings ? earnings->pending() : 0.0));
}

void AwayEarningsPopup::Start() {
  BaseWindowView::Start();
  if (_collectButton) _collectButton->onClick.AddListener([this] { OnCollect(); });
}

void AwayEarningsPopup::OnCollect() {
  if (!IsInputAllowed()) return;
  if (auto* earnings = engine::Object::FindObjectOfType<AwayEarnings>()) earnings->Collect();
  // Closes whatever Collect returned; a refused sum is still in Pending.
  Close();
}

}  // namespace Snackora::Economy
