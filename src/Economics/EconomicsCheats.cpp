/*
 * Offers two operations on the soft currency and the table that describes them to the cheat page.
 * Both fetch the currency through Soft(), stop if there is none, write the new amount and log the
 * change.
 */
#include "Economics/EconomicsCheats.h"

#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace Economics {

using namespace ZarvoApp::Cheats::Api;

const CheatClassDeclaration& EconomicsCheats::Declaration() {
  // Built on the first call and then shared, so the returned reference stays valid. The label's
  // 1000 is plain text and has to be changed together with ADDED_AMOUNT.
  static const CheatClassDeclaration table =
      CheatTable<EconomicsCheats>("EconomicsCheats")
          .Class(CheatClass("Economics"))
          .Context("game")
          .Method(&EconomicsCheats::AddSoftCurrency, "AddSoftCurrency")
          .Entry(CheatMethod("add_bucks", "Add 1000 Bucks", CheatMethodTypes::Operation))
          .Group(CheatGroup("bucks", "bucks"))
          .Method(&EconomicsCheats::Reset, "Reset")
          .Entry(CheatMethod("reset_bucks", "Reset Bucks", CheatMethodTypes::Operation))
          .Group(CheatGroup("bucks", "bucks"))
          .Build();
  return table;
}

std::shared_ptr<ZarvoApp::Balance::Currency::Api::ICurrency> EconomicsCheats::Soft(const char* operation) {
  // Balance is tested before it is dereferenced, and the warning tells a missing balance from a
  // missing currency.
  auto soft = Balance ? ZarvoApp::Balance::Currency::Api::GetSoftCurrency(*Balance) : nullptr;
  if (!soft)
    engine::Debug::LogWarning(engine::LogPrefix(kShortName, operation) +
                              (Balance ? "no soft currency registered" : "no currency balance injected"));
  return soft;
}

void EconomicsCheats::AddSoftCurrency() {
  auto soft = Soft("AddSoftCurrency");
  if (!soft) return;
  double before = soft->Amount();
  soft->SetAmount(before + ADDED_AMOUNT);
  // The amount is read back after the write, so the line shows what the currency really holds.
  engine::Debug::Log(engine::Str::Format(engine::LogPrefix(EconomicsCheats::kShortName, "AddSoftCurrency") + "soft {0} -> {1}", before, soft->Amount()));
}

void EconomicsCheats::Reset() {
  auto soft = Soft("Reset");
  if (!soft) return;
  double before = soft->Amount();
  soft->SetAmount(0.0);
  engine::Debug::Log(engine::Str::Format(engine::LogPrefix(EconomicsCheats::kShortName, "Reset") + "soft {0} -> {1}", before, soft->Amount()));
}

}  // namespace Economics
