// The CPU mipmap step: sizes down to 1 x 1, means of the texels covered, odd sides folded in.
#include "engine/render/MipLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace engine {
namespace {

/// A w x h picture whose texel (x, y) is {r(x, y), g(x, y), b(x, y), 255}.
template <class F>
std::vector<uint8_t> Picture(int w, int h, F f) {
  std::vector<uint8_t> p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto [r, g, b] = f(x, y);
      p.insert(p.end(), {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255});
    }
  return p;
}

TEST(MipLevelsTest, EachLevelHalvesTheSidesDownToOneTexel) {
  struct Case {
    int w, h, nw, nh;
  };
  for (const Case& c : {Case{256, 64, 128, 32}, Case{5, 3, 2, 1}, Case{1, 9, 1, 4}, Case{7, 1, 3, 1}, Case{1, 1, 1, 1}}) {
    std::vector<uint8_t> p(static_cast<size_t>(c.w * c.h * 4), 200);
    int nw = 0, nh = 0;
    auto out = HalveRgba(p, c.w, c.h, &nw, &nh);
    EXPECT_EQ(nw, c.nw) << c.w << "x" << c.h;
    EXPECT_EQ(nh, c.nh) << c.w << "x" << c.h;
    ASSERT_EQ(out.size(), static_cast<size_t>(nw * nh * 4));
    for (uint8_t v : out) EXPECT_EQ(v, 200) << "a flat picture stays flat";
  }
  // The whole chain of a 300 x 20 picture: 150x10, 75x5, 37x2, 18x1, 9x1, 4x1, 2x1, 1x1.
  std::vector<uint8_t> p(300 * 20 * 4, 7);
  int w = 300, h = 20, levels = 0;
  while (w > 1 || h > 1) {
    p = HalveRgba(p, w, h, &w, &h);
    ++levels;
  }
  EXPECT_EQ(levels, 8);
  EXPECT_EQ(p.size(), 4u);
}

TEST(MipLevelsTest, TexelsAreRoundedMeansOfWhatTheyCoverAndOddSidesLoseNothing) {
  // 4 x 2: two 2 x 2 blocks.
  auto even = Picture(4, 2, [](int x, int y) { return std::tuple{x * 10 + y, 255 * (x % 2), x < 2 ? 0 : 100}; });
  int w = 0, h = 0;
  auto out = HalveRgba(even, 4, 2, &w, &h);
  ASSERT_EQ(out.size(), 8u);
  // Block 0: r = (0 + 1 + 10 + 11) / 4 = 5.5 -> 6; g = (0 + 255 + 0 + 255) / 4 = 127.5 -> 128.
  EXPECT_EQ(out[0], 6);
  EXPECT_EQ(out[1], 128);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 255);
  // Block 1: r = (20 + 21 + 30 + 31) / 4 = 25.5 -> 26.
  EXPECT_EQ(out[4], 26);
  EXPECT_EQ(out[6], 100);

  // 3 x 1: one texel of all three. A bright last column is not dropped.
  auto odd = Picture(3, 1, [](int x, int) { return std::tuple{x == 2 ? 240 : 0, 0, 0}; });
  out = HalveRgba(odd, 3, 1, &w, &h);
  ASSERT_EQ(w, 1);
  EXPECT_EQ(out[0], 80);
  // 5 x 5 -> 2 x 2: the last texel of each side covers 3 source texels; only the last column
  // is bright (90), a third of what the right-hand texels cover.
  auto five = Picture(5, 5, [](int x, int) { return std::tuple{x == 4 ? 90 : 0, 0, 0}; });
  out = HalveRgba(five, 5, 5, &w, &h);
  ASSERT_EQ(w, 2);
  ASSERT_EQ(h, 2);
  EXPECT_EQ(out[(0 * 2 + 1) * 4], 30) << "x 2..4, y 0..1: 2 of 6 texels";
  EXPECT_EQ(out[(1 * 2 + 1) * 4], 30) << "x 2..4, y 2..4: 3 of 9 texels";
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[(1 * 2 + 0) * 4], 0);
}

TEST(MipLevelsTest, AShortOrEmptyPictureGivesAClearLevelNotAnOverread) {
  int w = 0, h = 0;
  auto out = HalveRgba(std::vector<uint8_t>(10, 255), 4, 4, &w, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(out, std::vector<uint8_t>(16, 0));
  out = HalveRgba({}, 0, 0, &w, &h);
  EXPECT_EQ(out.size(), 4u);
}

}  // namespace
}  // namespace engine
