// Whole amounts and the short notation of counters and buttons.
#include "Snackora.Economy/Api/AwayEarningsPopup.h"
#include "ZarvoApp.Balance/Api/Currency/AmountText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ZarvoApp::Balance::Currency::Api::IsWholeAmount;
using ZarvoApp::Balance::Currency::Api::ShortAmount;
using ZarvoApp::Balance::Currency::Api::ShortPrice;
using ZarvoApp::Balance::Currency::Api::WholeAmount;

TEST(AmountTextTest, ShortNotationKeepsThreeDigitsAndNeverShowsMoreThanThereIs) {
  const struct {
    double amount;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {999.9, "999"},  // a fraction is not a coin yet
      {1000, "1K"},
      {1234, "1.23K"},
      {1500, "1.5K"},
      {10533.75, "10.5K"},
      {56438.740000000005, "56.4K"},
      {123066.89399999999, "123K"},
      {999999, "999K"},  // cut, not rounded up to "1000K"
      {1000000, "1M"},
      {56438740, "56.4M"},
      {2.5e9, "2.5B"},
      {7.77e12, "7.77T"},
      {1e15, "1aa"},
      {3.21e17, "321aa"},
      {1e18, "1ab"},
      {1e15 * std::pow(1000.0, 26), "1ba"},
      {-1234, "-1.23K"},
      {-0.4, "0"},
      {std::numeric_limits<double>::infinity(), "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(ShortAmount(c.amount), c.text);
  }
  // Every shape fits a counter's box: at most seven characters.
  for (double v = 1; v < 1e78; v *= 1.37) EXPECT_LE(ShortAmount(-v).size(), 7u) << v;
}

TEST(AmountTextTest, APriceIsRaisedSoABalanceThatReadsTheSameCoversIt) {
  const struct {
    double amount;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1740, "1.74K"},  // exact figures read as they are
      {3971, "3.98K"},
      {3975, "3.98K"},
      {10501, "10.6K"},
      {123001, "124K"},
      {999001, "1M"},  // raised into the next factor, not "1000K"
      {999.5, "1K"},
      {5127787, "5.13M"},
      {2.5e9, "2.5B"},
      {1e15, "1aa"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(ShortPrice(c.amount), c.text);
  }
  // A balance one coin short of a price never reads the same as the price, and a balance that
  // covers a price never reads less than it.
  for (double price = 1000; price < 1e13; price = std::floor(price * 1.0137) + 1) {
    SCOPED_TRACE(price);
    EXPECT_NE(ShortAmount(price - 1), ShortPrice(price));
    EXPECT_LE(ShortPrice(-price).size(), 7u);
  }
  EXPECT_EQ(ShortAmount(3974), "3.97K");
  EXPECT_EQ(ShortPrice(3975), "3.98K");
}

TEST(AmountTextTest, WholeAmountsRoundHalvesAwayFromZero) {
  EXPECT_EQ(WholeAmount(1234.5), 1235);
  EXPECT_EQ(WholeAmount(1234.49), 1234);
  EXPECT_EQ(WholeAmount(-2.5), -3);
  EXPECT_TRUE(IsWholeAmount(1740));
  EXPECT_FALSE(IsWholeAmount(1739.9999999));
  EXPECT_FALSE(IsWholeAmount(std::numeric_limits<double>::infinity()));
}

TEST(AmountTextTest, TheAwayPopUpSaysHowLongThePlayerWasAway) {
  using Snackora::Economy::AwayEarningsPopup;
  EXPECT_EQ(AwayEarningsPopup::AwayText(45), "45 s");
  EXPECT_EQ(AwayEarningsPopup::AwayText(14 * 60 + 59), "14 min");
  EXPECT_EQ(AwayEarningsPopup::AwayText(2 * 3600 + 14 * 60 + 5), "2 h 14 min");
  EXPECT_EQ(AwayEarningsPopup::AwayText(3 * 3600), "3 h");
  EXPECT_EQ(AwayEarningsPopup::AwayText(3 * 86400 + 4 * 3600 + 120), "3 d 4 h");
  EXPECT_EQ(AwayEarningsPopup::Message(56438, 2 * 3600 + 14 * 60), "You were away 2 h 14 min.\nYour restaurant earned 56.4K.");
  EXPECT_EQ(AwayEarningsPopup::Message(1200), "While you were away, your restaurant earned 1.2K") << "time away not known";
  EXPECT_EQ(AwayEarningsPopup::Message(360000, 2 * 3600 + 14 * 60, 7200), "You were away 2 h 14 min.\nYour restaurant earned 360K\nin its first 2 h.")
      << "a longer absence says it was paid up to the cap";
  EXPECT_EQ(AwayEarningsPopup::Message(56438, 2 * 3600 + 14 * 60, 2 * 3600 + 14 * 60), "You were away 2 h 14 min.\nYour restaurant earned 56.4K.")
      << "under the cap";
}

}  // namespace
