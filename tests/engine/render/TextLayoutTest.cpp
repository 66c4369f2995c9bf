// Text layout over the shipped font: wrapping, alignment, inline pictures and colour tags.
#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Gives each test a fresh Runtime and the shipped font. The tests call LayoutText directly and
// look at the quads, line count and size it returns, so nothing is drawn.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    _rt = std::make_unique<Runtime>();
    _font = Resources::Load<Font>("Fonts/DejaVuSans");
    // A fatal failure in SetUp makes gtest leave out the test body, which is why the tests use
    // *_font without a check of their own.
    ASSERT_TRUE(_font && _font->baked());
  }
  std::unique_ptr<Runtime> _rt;
  std::shared_ptr<Font> _font;
};

TEST_F(TextLayoutTest, WrapsAtSpacesToFitTheWidthAndKeepsWordsWhole) {
  TextSettings st;
  st.fontSize = 20;
  float word = _font->MeasureLine("burger", 20);
  // 2.2 word widths hold two words and the space between them as long as that space is at most 0.2
  // of a word; three words need more than 3 widths.
  auto r = LayoutText(*_font, "burger burger burger", Rect{0, 0, word * 2.2f, 500}, st);
  EXPECT_EQ(r.lines, 2) << "two words fit on the first line, the third goes to the next";
  EXPECT_EQ(r.glyphs.size(), 18u) << "spaces make no quads";
  EXPECT_LE(r.size.x, word * 2.2f);
  st.wrap = false;
  r = LayoutText(*_font, "burger burger burger", Rect{0, 0, word * 2.2f, 500}, st);
  EXPECT_EQ(r.lines, 1);
  // Wrapping is still off here, so the four lines (a, b, an empty one, c) come from the newlines
  // alone.
  r = LayoutText(*_font, "a\nb\n\nc", Rect{0, 0, 1000, 500}, st);
  EXPECT_EQ(r.lines, 4) << "newlines always break, empty lines count";
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInsideTheRectangle) {
  TextSettings st;
  st.fontSize = 30;
  Rect rect{100, 100, 400, 200};
  struct Case {
    const char* name;
    Vector2 alignment;
  };
  for (const Case& c : {Case{"top left", {0, 1}}, Case{"centre", {0.5f, 0.5f}}, Case{"bottom right", {1, 0}}}) {
    st.alignment = c.alignment;
    auto r = LayoutText(*_font, "Hi", rect, st);
    ASSERT_EQ(r.glyphs.size(), 2u);
    float left = r.glyphs.front().min.x, right = r.glyphs.back().max.x;
    float midX = (left + right) / 2;
    // The expected middle slides with the alignment: 100 + size/2 at x = 0, 300 at x = 0.5 and 500
    // - size/2 at x = 1.
    EXPECT_NEAR(midX, rect.x + c.alignment.x * rect.width + (0.5f - c.alignment.x) * r.size.x, 6.0f) << c.name;
    for (auto& g : r.glyphs) {
      EXPECT_GE(g.min.y, rect.y - 10) << c.name;
      EXPECT_LE(g.max.y, rect.y + rect.height + 1) << c.name;
    }
  }
}

TEST_F(TextLayoutTest, SpriteTagsReserveSlotsAndColourTagsTintTheirSpan) {
  TextSettings st;
  st.fontSize = 24;
  // Neither the tags nor the blanks make glyphs, so glyphs[0] is '1' and glyphs[2] is the tinted
  // 'x'.
  auto r = LayoutText(*_font, "<sprite index=0>     12 <color=#FF0000>x</color>y", Rect{0, 0, 1000, 100}, st);
  ASSERT_EQ(r.sprites.size(), 1u);
  EXPECT_EQ(r.sprites[0].index, 0);
  EXPECT_NEAR(r.sprites[0].max.x - r.sprites[0].min.x, 24.0f, 0.01f);
  ASSERT_EQ(r.glyphs.size(), 4u) << "'1', '2', 'x', 'y'";
  EXPECT_GT(r.glyphs[0].min.x, r.sprites[0].max.x) << "the digits come after the picture and the blanks";
  EXPECT_EQ(r.glyphs[2].color, Color::red());
  EXPECT_EQ(r.glyphs[3].color, Color::white());
  // Unknown tags and rich text switched off show the characters themselves.
  auto plain = LayoutText(*_font, "<wat>", Rect{0, 0, 1000, 100}, st);
  EXPECT_EQ(plain.glyphs.size(), 5u);
  st.richText = false;
  plain = LayoutText(*_font, "<b>", Rect{0, 0, 1000, 100}, st);
  EXPECT_EQ(plain.glyphs.size(), 3u);
}

}  // namespace
}  // namespace engine
