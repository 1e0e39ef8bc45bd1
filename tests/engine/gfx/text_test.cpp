// Font metrics (which game logic needs headless), line breaking, sprite
// fonts, the missing-font fallback, and where drawn text lands.
#include <algorithm>
#include <climits>
#include <filesystem>

#include "engine/gfx/text_layout.hpp"
#include "engine/core/utf8.hpp"
#include "tests/engine/gfx/gfx_test_support.hpp"

namespace engine::gfx_test {
namespace {

class GfxText : public GfxFixture {};

// The expected widths follow from the cell size: five Latin letters at 8 pixels give 40, five kana
// at 16 give 80, and one line is 16 high.
TEST_F(GfxText, NullRendererMeasuresLatinAndJapanese) {
  ASSERT_TRUE(graphics_->isNull());
  const double hello = graphics_->stringWidth("Hello");
  EXPECT_EQ(hello, 40) << "Unifont cells are 8 pixels wide";
  EXPECT_GT(graphics_->stringWidth("Hello!"), hello);
  const double jp = graphics_->stringWidth("こんにちは");
  EXPECT_EQ(jp, 80) << "Japanese takes double cells";
  EXPECT_GT(graphics_->stringWidth("こんにちは世界"), jp);
  EXPECT_EQ(graphics_->stringHeight("Hello"), 16);
}

// One input to layoutLines and the lines it must give. The cases with maxWidth -1 break at
// newlines or hashes alone.
struct BreakCase {
  const char* text;
  bool hashBreaks;
  double maxWidth;
  std::vector<std::u32string> lines;
};

TEST_F(GfxText, LinesBreakAtNewlinesHashesAndSpaces) {
  const BreakCase cases[] = {
      {"ab#cd", true, -1, {U"ab", U"cd"}},
      {"ab#cd", false, -1, {U"ab#cd"}},
      {"ab\\#cd", true, -1, {U"ab#cd"}},
      {"ab\ncd\r\nef", false, -1, {U"ab", U"cd", U"ef"}},
      {"one two three", true, 7, {U"one two", U"three"}},
      {"one two three", true, 100, {U"one two three"}},
      {"enormousword", true, 3, {U"enormousword"}},
      {"", true, 5, {U""}},
  };
  // Every character is one unit wide, so maxWidth counts characters. "one two" is exactly 7 and
  // still fits in 7, while adding " three" would make 13, so the line breaks there and the space
  // is dropped. "enormousword" has no space to break at and stays whole, though it is wider than
  // 3.
  auto unit = [](char32_t) { return 1.0; };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::u32string> got;
    for (const TextLine& l : layoutLines(decodeUtf8(c.text), c.hashBreaks, c.maxWidth, unit)) {
      got.push_back(l.text);
      // The width must match the text that is kept: the escaped hash case measures 5, without its
      // backslash.
      EXPECT_EQ(l.width, static_cast<double>(l.text.size()));
    }
    EXPECT_EQ(got, c.lines);
  }
  // The same rules reach Graphics' own metrics.
  EXPECT_EQ(graphics_->stringHeight("a#b"), 32);
  // With hash breaks off, "a#b" turns from two lines of 16 into one line of three 8-pixel cells,
  // 24 wide, the hash itself being measured.
  graphics_->setHashBreaks(false);
  EXPECT_EQ(graphics_->stringHeight("a#b"), 16);
  EXPECT_EQ(graphics_->stringWidth("a#b"), 24);
}

TEST_F(GfxText, SpriteFontAdvancesByOpaqueColumnsOrFrameWidth) {
  // Frame f of "0123" is opaque in columns [left, right].
  const int left[4] = {2, 0, 3, 1}, right[4] = {3, 7, 3, 4};
  // The opaque spans are 2, 8, 1 and 4 columns wide. With a separation of 1 the proportional font
  // advances by 3, 9, 2 and 5, in all 19; the fixed one advances by the frame width plus 1, so 4 *
  // 9 = 36.
  writeSheet("digits", 4, 8, 8, [&](int f, int x, int) {
    return (x >= left[f] && x <= right[f]) ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 0};
  });
  // No sheet is written for "nosheet", so its glyph width comes from the bbox: columns 1 to 5
  // inclusive, 5 pixels each with a separation of 0.
  loadManifest(R"("digits": {"size": [8, 8], "frames": 4},
                  "nosheet": {"size": [8, 8], "frames": 4, "bbox": [1, 0, 5, 7]})");
  Fonts& fonts = graphics_->fonts();
  const int prop = fonts.addSpriteFont("prop", sprites_.find("digits"), "0123", true, 1);
  const int mono = fonts.addSpriteFont("mono", sprites_.find("digits"), "0123", false, 1);
  const int bbox = fonts.addSpriteFont("bbox", sprites_.find("nosheet"), "0123", true, 0);
  const struct {
    int font;
    double width;
  } cases[] = {{prop, 3 + 9 + 2 + 5}, {mono, 4 * 9}, {bbox, 4 * 5}};
  for (const auto& c : cases) {
    graphics_->setFont(c.font);
    EXPECT_EQ(graphics_->stringWidth("0123"), c.width) << fonts.face(c.font).key;
    EXPECT_EQ(graphics_->stringHeight("0123"), 8);
  }
  EXPECT_EQ(fonts.find("prop"), prop);
}

TEST_F(GfxText, MissingFontFileFallsBackToTheDefaultAndLogsOnce) {
  Fonts& fonts = graphics_->fonts();
  const std::string missing = (dir_ / "nope.ttf").string();
  const int a = fonts.addFont("title", missing, 24);
  // The same face is added again on purpose: the count of log lines below stays at one only if the
  // repeat is silent.
  fonts.addFont("title", missing, 24);
  int lines = 0;
  for (const auto& l : log_) lines += l.find("title") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // The id given for the missing file can still be set, and it measures like the default font, 5 *
  // 8 pixels.
  graphics_->setFont(a);
  EXPECT_EQ(graphics_->stringWidth("Hello"), 40);
  EXPECT_EQ(fonts.find("nothing"), -1);
  graphics_->setFont(-5);  // an unknown id reads as the default font
  EXPECT_EQ(graphics_->stringWidth("Hello"), 40);
}

// The box of the pixels that are not black.
struct Box {
  // The box starts inside out, so the first inked pixel sets all four sides through min and max,
  // and a box that met no ink still has r < l. Sides are inclusive: r and b are the last inked
  // column and row.
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
  bool empty() const { return r < l; }
};
Box inkBox(SDL_Surface* s) {
  Box box;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Pixel p = pixelAt(s, x, y);
      if (p.r || p.g || p.b) box = {std::min(box.l, x), std::min(box.t, y), std::max(box.r, x), std::max(box.b, y)};
    }
  return box;
}

TEST_F(GfxText, DrawnTextLandsInItsAlignedCells) {
  ASSERT_TRUE(graphics_->useSoftware());
  // The cells follow from the anchor (100, 50) and the text's size. "HI" is 16 x 16: centred it
  // starts at 100 - 8 = 92, right-aligned at 84, and bottom-aligned at 50 - 16 = 34. The Japanese
  // pair is 32 wide, and centring it vertically gives 50 - 8 = 42.
  const struct {
    int halign, valign;
    const char* text;
    int cellL, cellT, cellW;
  } cases[] = {
      {0, 0, "HI", 100, 50, 16},
      {1, 0, "HI", 92, 50, 16},
      {2, 2, "HI", 84, 34, 16},
      {0, 1, "日本", 100, 42, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto pic = frame([&](Graphics& g) {
      g.setHalign(c.halign);
      g.setValign(c.valign);
      g.drawText(100, 50, c.text);
    });
    const Box ink = inkBox(pic.get());
    ASSERT_FALSE(ink.empty());
    // Glyphs may leave blank margins in their cells, so the ink is only required to lie within the
    // cell, not to fill it.
    EXPECT_GE(ink.l, c.cellL);
    EXPECT_LT(ink.r, c.cellL + c.cellW);
    EXPECT_GE(ink.t, c.cellT);
    EXPECT_LT(ink.b, c.cellT + 16);
    // One glyph alone cannot pass: within an 8-pixel cell r - l is at most 7, and the check asks
    // for more than 8.
    EXPECT_GT(ink.r - ink.l, c.cellW / 2) << "both characters drawn";
  }
}

// A face added without smoothing draws each pixel of a glyph fully or not
// at all, over what is beneath it; the same face smoothed blends its edges.
TEST_F(GfxText, AFaceWithoutSmoothingDrawsHardEdges) {
  ASSERT_TRUE(graphics_->useSoftware());
  const std::string outline = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(outline)) GTEST_SKIP() << "no " << outline;
  Fonts& fonts = graphics_->fonts();
  const int smooth = fonts.addFont("smooth", outline, 14);
  const int hard = fonts.addFont("hard", outline, 14, false);
  constexpr uint32_t kBlue = 0xFF0000;  // blue in the high byte
  // Counts the pixels that are neither the blue background nor the white of the text. On blue, a
  // glyph that brought black into its edges would be counted too, which a black background would
  // hide.
  auto between = [&](int font) {
    auto pic = frame(
        [&](Graphics& g) {
          g.setFont(font);
          g.setColour(0xFFFFFF);
          g.drawText(10, 10, "aeg");
        },
        kBlue);
    int inked = 0, blended = 0;
    for (int y = 0; y < pic->h; ++y)
      for (int x = 0; x < pic->w; ++x) {
        const Pixel p = pixelAt(pic.get(), x, y);
        if (p == opaque(kBlue)) continue;
        ++inked;
        if (!(p == opaque(0xFFFFFF))) ++blended;
      }
    // Without this, a face that drew nothing would have no blended pixels and pass as hard-edged.
    EXPECT_GT(inked, 20) << "the letters are drawn";
    return blended;
  };
  EXPECT_GT(between(smooth), 0);
  EXPECT_EQ(between(hard), 0);
}

TEST_F(GfxText, ColourGradientRunsLeftToRight) {
  ASSERT_TRUE(graphics_->useSoftware());
  // Red is in the low byte, so 255 is red and 0xFF0000 is blue; the two left corners are red and
  // the two right ones blue.
  auto pic = frame([&](Graphics& g) { g.drawTextColour(0, 0, "MMMMMMMM", 255, 0xFF0000, 0xFF0000, 255, 1); });
  const Box ink = inkBox(pic.get());
  ASSERT_FALSE(ink.empty());
  // Finds the first inked pixel in a range of columns, row by row. Red and blue are enough to test
  // for, since the gradient between them holds no green.
  auto inkAt = [&](int x0, int x1) {
    for (int y = ink.t; y <= ink.b; ++y)
      for (int x = x0; x <= x1; ++x)
        if (const Pixel p = pixelAt(pic.get(), x, y); p.r || p.b) return p;
    return Pixel{};
  };
  // Eight letters of 8 pixels span columns 0 to 63, so these ranges are the first and the last
  // letter's cells.
  const Pixel first = inkAt(0, 7), last = inkAt(56, 63);
  EXPECT_GT(first.r, first.b);
  EXPECT_GT(last.b, last.r);
}

}  // namespace
}  // namespace engine::gfx_test
