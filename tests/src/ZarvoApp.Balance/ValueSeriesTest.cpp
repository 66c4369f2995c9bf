/*
 * Tests how per-level figures are produced and compared: upgrade costs, unit abilities, the
 * key-to-currency table behind the costs, and the ordering of two cost lists. The cost cases are
 * rows of a parameter table; one test body walks each row's levels through a single series and
 * checks currency id and amount. Tests that create currencies call SetUpBalanceTypes first and
 * take a new table from CostCurrencies. Where a warning or error is part of the expected result, a
 * ScopedLogCapture is opened before the code that should log it.
 */
#include "BalanceTestSupport.h"

#include "ZarvoApp.Balance/Impl/Default/UnitModel/Common/DoubleValueProvider.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UnitUpgradeCost.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyComparator.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyValues.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace ZarvoApp::Balance::Impl::Default::UnitModel;
using Common::ValueCalcMethod;
using Config::UnitCostRawConfig;
using Product::UpgradeCurrencyValues;
using ZarvoApp::Balance::UpgradeSystem::Api::Product::UpgradeCurrencyList;

// One row of the cost table: the series' constructor arguments and the figures expected at chosen
// levels. Rows are brace-initialised by position, so a field moved or inserted here shifts the
// values in each row below.
struct SeriesCase {
  const char* name;
  // Decides how t is applied per step. With mul, 10 and 2 give 10, 20, 40; with pow the previous
  // figure is raised again, so 2 and 2 give 2, 4, 16 (4 squared, not 2 cubed).
  ValueCalcMethod method;
  // s is the figure before any step and t the operand of each step. Results are not held at zero:
  // minus with 100 and 30 reaches 100 - 4 * 30 = -20 at level 4.
  double s, t;
  // Levels up to offset keep the first figure: with offset 3, level 3 still gives 100 and level 4
  // gives 150. Levels outside start..end, both inclusive, have no figure; an end of -1 leaves the
  // range open upwards.
  int offset, start, end;
  // Explicit figures indexed by level, which take precedence over the formula. Each carries its
  // own currency id, so one series can mix currencies.
  std::vector<UnitCostRawConfig> raw;
  /// (level, expected figure: currency id and amount, or none)
  std::vector<std::pair<int, std::optional<std::pair<std::string, double>>>> expected;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

std::pair<std::string, double> Soft(double v) { return {"soft", v}; }

class CostSeriesTest : public ::testing::TestWithParam<SeriesCase> {
 protected:
  void SetUp() override { balance_test::SetUpBalanceTypes(); }
};

TEST_P(CostSeriesTest, GivesTheFigureOfEachLevel) {
  const SeriesCase& c = GetParam();
  // "soft" is the currency of the figures from the formula; a raw entry may name a different one.
  UpgradeCurrencyValues series(c.offset, c.start, c.end, "soft", c.s, c.t, c.method,
                               Product::CreatorOf(balance_test::CostCurrencies()), c.raw);
  // One series serves all levels of the row, so a figure kept from an earlier level must not leak
  // into a later one.
  for (auto& [level, want] : c.expected) {
    series.Update(level);
    auto got = series.Value();
    if (!want) {
      EXPECT_EQ(got, nullptr) << "level " << level;
      continue;
    }
    // Fatal, unlike the checks around it, because the next lines dereference the pointer.
    ASSERT_NE(got, nullptr) << "level " << level;
    EXPECT_EQ(got->Id(), want->first) << "level " << level;
    EXPECT_DOUBLE_EQ(got->Amount(), want->second) << "level " << level;
    // Compares pointers, not amounts: Update with Value and a direct Calculate must both lead to
    // the same stored object.
    EXPECT_EQ(series.Calculate(level), got) << "computed once: the same object again";
  }
}

// The formula counts from the level itself, not from where the range or the raw list leaves off.
// With start 2 the first figure is 100 + 2 * 50 = 200, not 100, and after three raw entries level
// 3 gives 100 + 3 * 50 = 250.
INSTANTIATE_TEST_SUITE_P(
    Cases, CostSeriesTest,
    ::testing::Values(
        SeriesCase{"plus", ValueCalcMethod::plus, 100, 50, 0, 0, -1, {}, {{0, Soft(100)}, {1, Soft(150)}, {2, Soft(200)}}},
        SeriesCase{"minus", ValueCalcMethod::minus, 100, 30, 0, 0, -1, {}, {{0, Soft(100)}, {2, Soft(40)}, {4, Soft(-20)}}},
        SeriesCase{"mul", ValueCalcMethod::mul, 10, 2, 0, 0, -1, {}, {{0, Soft(10)}, {1, Soft(20)}, {2, Soft(40)}}},
        SeriesCase{"pow", ValueCalcMethod::pow, 2, 2, 0, 0, -1, {}, {{0, Soft(2)}, {1, Soft(4)}, {2, Soft(16)}}},
        SeriesCase{"none", ValueCalcMethod::none, 7, 99, 0, 0, -1, {}, {{0, Soft(7)}, {5, Soft(7)}}},
        SeriesCase{"offset", ValueCalcMethod::plus, 100, 50, 3, 0, -1, {},
                   {{0, Soft(100)}, {2, Soft(100)}, {3, Soft(100)}, {4, Soft(150)}}},
        SeriesCase{"startAndEnd", ValueCalcMethod::plus, 100, 50, 0, 2, 4, {},
                   {{0, std::nullopt}, {1, std::nullopt}, {2, Soft(200)}, {4, Soft(300)}, {5, std::nullopt}, {9, std::nullopt}}},
        SeriesCase{"rawThenFormula", ValueCalcMethod::plus, 100, 50, 0, 0, -1,
                   {{"soft", 1}, {"soft", 2}, {"soft", 3}},
                   {{0, Soft(1)}, {1, Soft(2)}, {2, Soft(3)}, {3, Soft(250)}}},
        SeriesCase{"rawOfAnotherCurrency", ValueCalcMethod::plus, 100, 50, 0, 0, -1, {{"soft", 5}, {"hard", 2}},
                   {{0, Soft(5)}, {1, std::make_pair(std::string("hard"), 2.0)}, {2, Soft(200)}}},
        SeriesCase{"unsupportedMethodIsPlus", static_cast<ValueCalcMethod>(99), 100, 50, 0, 0, -1, {},
                   {{0, Soft(100)}, {2, Soft(200)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Abilities are shifted by one against costs: level 1 gives the first figure and level 2 gives 100
// + (2 - 1) * 50 = 150, whereas a cost series with the same numbers already gives 100 at level 0.
TEST(ValueSeriesTest, AbilityIsZeroAtLevelZeroAndStartsAtLevelOne) {
  engine::ScopedLogCapture log;
  Common::DoubleValueProvider ability(100, 50, ValueCalcMethod::plus);
  EXPECT_EQ(ability.Calculate(0), 0);
  EXPECT_EQ(ability.Calculate(1), 100);
  ability.Update(2);
  EXPECT_EQ(ability.Value(), 150);
  EXPECT_EQ(ability.Calculate(-3), 0);  // negative levels clamp to index 0

  // 42 is not a method the provider supports, so it falls back to plus: 1 + (3 - 1) * 1 = 3.
  Common::DoubleValueProvider odd(1, 1, static_cast<ValueCalcMethod>(42));
  odd.Update(3);
  EXPECT_EQ(odd.Value(), 3);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "DoubleValueProvider.Update: value calc method \"42\" is not supported, applying plus..."));

  // Asked for through Calculate (a unit's GetAbility), the warning is the same.
  log->lines.clear();
  // The captured lines were just cleared, so the warning found below can only come from this
  // provider. Its text names Update even though the call is Calculate.
  Common::DoubleValueProvider other(1, 1, static_cast<ValueCalcMethod>(42));
  EXPECT_EQ(other.Calculate(2), 2);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "DoubleValueProvider.Update: value calc method \"42\" is not supported, applying plus..."))
      << log->Dump();
}

TEST(ValueSeriesTest, CostSeriesWarnsAboutUnknownMethodsAndMissingFactories) {
  balance_test::SetUpBalanceTypes();
  engine::ScopedLogCapture log;
  const Product::CurrencyCreator currencies = Product::CreatorOf(balance_test::CostCurrencies());
  UpgradeCurrencyValues odd(0, 0, -1, "soft", 1, 1, static_cast<ValueCalcMethod>(7), currencies, {});
  odd.Update(1);
  EXPECT_TRUE(log->Contains("UpgradeCurrencyValues.Calculate: value calc method \"7\" is not supported, applying plus..."));

  // A null creator is accepted by the constructor; Calculate then returns null and logs an error.
  UpgradeCurrencyValues noFactory(0, 0, -1, "soft", 1, 1, ValueCalcMethod::plus, nullptr, {});
  EXPECT_EQ(noFactory.Calculate(0), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "UpgradeCurrencyValues.Calculate: no factory method found for currency, cannot calculate value..."));

  // Here the creator exists but its table has no "gems" key, so the message comes from the factory
  // and the series passes on a null figure.
  UpgradeCurrencyValues unknownKey(0, 0, -1, "gems", 1, 1, ValueCalcMethod::plus, currencies, {});
  EXPECT_EQ(unknownKey.Calculate(0), nullptr);
  EXPECT_TRUE(log->Contains("UpgradeCurrencyFactory.Create: no currency assigned to key \"gems\" found!"));
}

TEST(UpgradeCurrencyFactoryTest, AssignRefusesEmptyAndExistingKeysUnlessForced) {
  balance_test::SetUpBalanceTypes();
  auto currencies = balance_test::CostCurrencies();
  engine::ScopedLogCapture log;
  using ZarvoApp::Balance::Impl::Default::Currency::HardCurrency;
  currencies->Assign<HardCurrency>("", false);
  EXPECT_TRUE(log->Contains("UpgradeCurrencyFactory.Assign: currency key cannot be empty!"));
  currencies->Assign<HardCurrency>("soft", false);
  EXPECT_TRUE(log->Contains(
      "UpgradeCurrencyFactory.Assign: key \"soft\" already exists in the configuration! Assign will be skipped. Pass "
      "\"forceOverwrite\" as True to overwrite the existing key."));
  // The refused Assign must have left the old mapping in place.
  EXPECT_EQ(currencies->Create("soft", 3)->Id(), "soft");
  // A key and the id of the currency it creates are independent: after the forced overwrite, key
  // "soft" yields a currency whose Id is "hard".
  currencies->Assign<HardCurrency>("soft", true);
  EXPECT_EQ(currencies->Create("soft", 3)->Id(), "hard");
  EXPECT_EQ(balance_test::CostCurrencies()->Create("soft", 3)->Id(), "soft") << "each context has its own table";
}

// ---- comparator ----

class GemCurrency final : public ZarvoApp::Balance::Impl::Default::Currency::ACurrency {
 public:
  // An id that CostCurrencies has no key for, which is why the comparator test creates this object
  // directly instead of through Figures.
  std::string Id() const override { return "gems"; }
};

// Builds a list in the given order. The optional null goes in first, so it sits at index 0, the
// index quoted in the expected warning.
UpgradeCurrencyList Figures(std::vector<std::pair<std::string, double>> items, bool withNull = false) {
  UpgradeCurrencyList out;
  if (withNull) out.push_back(nullptr);
  auto currencies = balance_test::CostCurrencies();
  for (auto& [k, v] : items) out.push_back(currencies->Create(k, v));
  return out;
}

// Expects -1 if every left figure is below its counterpart, 0 if one is equal and none exceeds,
// and 1 if one exceeds or has no counterpart in a filled right-hand list. An empty or missing
// right-hand list gives 0 instead, even against a filled left one.
TEST(UpgradeCurrencyComparatorTest, Cases) {
  balance_test::SetUpBalanceTypes();
  engine::ScopedLogCapture log;
  using Product::UpgradeCurrencyComparator;
  auto balance = Figures({{"soft", 100}, {"hard", 10}});
  auto empty = UpgradeCurrencyList{};
  struct Case {
    const char* name;
    const UpgradeCurrencyList* lhs;
    const UpgradeCurrencyList* rhs;
    int expected;
  };
  auto below = Figures({{"soft", 50}, {"hard", 5}});
  auto oneEqual = Figures({{"soft", 100}, {"hard", 5}});
  // Soft is below (50 against 100) but hard is above (11 against 10); one excess outweighs the
  // rest.
  auto exceeds = Figures({{"soft", 50}, {"hard", 11}});
  auto unknown = Figures({{"soft", 1}});
  unknown.push_back(std::make_shared<GemCurrency>());
  auto zeroHard = Figures({{"soft", 100}, {"hard", 0}});
  // Once the null is skipped nothing is left to compare, so the result matches that of an empty
  // left-hand list.
  auto nullOnly = UpgradeCurrencyList{nullptr};
  auto withNull = Figures({{"soft", 10}}, true);
  auto hardOnlyBalance = Figures({{"hard", 10}});
  // The lists are held by pointer so that a missing list (null) and an empty one can be told
  // apart.
  Case cases[] = {
      {"both missing", nullptr, nullptr, 0},
      {"lhs missing, rhs empty", nullptr, &empty, 0},
      {"lhs missing, rhs full", nullptr, &balance, -1},
      {"lhs empty, rhs missing", &empty, nullptr, 0},
      {"lhs empty, rhs full", &empty, &balance, -1},
      {"lhs full, rhs empty", &below, &empty, 0},
      {"every figure below", &below, &balance, -1},
      {"one equal", &oneEqual, &balance, 0},
      {"one exceeds", &exceeds, &balance, 1},
      {"currency missing from balance", &unknown, &balance, 1},
      {"zero figure still needs its currency", &zeroHard, &hardOnlyBalance, 1},
      {"only null figures", &nullOnly, &balance, -1},
      {"null figure skipped", &withNull, &balance, -1},
  };
  for (auto& c : cases) EXPECT_EQ(UpgradeCurrencyComparator::Compare(c.lhs, c.rhs), c.expected) << c.name;
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "UpgradeCurrencyComparator.Compare: left-hand argument has null currency at index 0. This "
                            "entry will not affect the comparison result, continue..."));
}

}  // namespace
