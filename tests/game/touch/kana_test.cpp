// The kana conversions the intro uses to compare names, and the name grids.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/utf8.hpp"
#include "frame/language/kana.hpp"
#include "frame/language/name_grids.hpp"
#include "tests/case_names.hpp"

namespace korvanith {
namespace {

// Checks two string conversions and the letter grids of the name screen. Each KanaCase row goes
// through both conversions, so it also shows what each one leaves alone. The grid tests make their
// grids with built(), which runs the real setup with a simple text measure, and then read cells,
// positions and the start cursor. The last test joins the halves by using the hiragana conversion
// to compare two grids.
struct KanaCase {
  const char* name;
  const char* in;
  const char* hiragana;
  const char* ascii;
};
void PrintTo(const KanaCase& c, std::ostream* os) { *os << c.name; }

// A half-width kana and its mark become one letter only where such a letter exists: KA with the
// voiced mark gives が, while A keeps a separate mark. A second mark after が also stays separate.
const KanaCase kKanaCases[] = {
    {"katakana", "カタカナ", "かたかな", "カタカナ"},
    {"katakana VU", "\u30F4", "\u3094", "\u30F4"},
    {"small katakana and the long mark", "ァヵヶー", "ぁゕゖー", "ァヵヶー"},
    {"half-width KA and voiced mark join", "\uFF76\uFF9E", "が", "\uFF76\uFF9E"},
    {"half-width HA and semi-voiced mark join", "\uFF8A\uFF9F", "ぱ", "\uFF8A\uFF9F"},
    {"half-width A keeps the voiced mark", "\uFF71\uFF9E", "あ゛", "\uFF71\uFF9E"},
    {"a voiced kana takes no second mark", "\uFF76\uFF9E\uFF9E", "が゛", "\uFF76\uFF9E\uFF9E"},
    {"half-width small YA YU YO TSU", "\uFF6C\uFF6D\uFF6E\uFF6F", "ゃゅょっ", "\uFF6C\uFF6D\uFF6E\uFF6F"},
    {"half-width punctuation and WO", "\uFF61\uFF62\uFF63\uFF64\uFF65\uFF66", "。「」、・を",
     "\uFF61\uFF62\uFF63\uFF64\uFF65\uFF66"},
    {"half-width N and the long mark", "\uFF9D\uFF70", "んー", "\uFF9D\uFF70"},
    {"full-width A to D and an ideographic space", "ＡＢＣＤ\u3000", "ＡＢＣＤ\u3000", "ABCD "},
    {"full-width ends", "\uFF01\uFF5E", "\uFF01\uFF5E", "!~"},
    {"hiragana pass both", "ひらがな", "ひらがな", "ひらがな"},
    {"ASCII passes both", "Dava 1", "Dava 1", "Dava 1"},
};

class Kana : public ::testing::TestWithParam<KanaCase> {};

TEST_P(Kana, Conversions) {
  const KanaCase& c = GetParam();
  EXPECT_EQ(string_to_hiragana(c.in), c.hiragana) << c.name;
  EXPECT_EQ(string_to_ascii_from_full_width(c.in), c.ascii) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Examples, Kana, ::testing::ValuesIn(kKanaCases), test_names::byName);

// Counts code points, not bytes: けってい is 12 bytes long but measures 4 * 8 = 32.
double eightPerLetter(const std::string& text) { return 8.0 * static_cast<double>(engine::decodeUtf8(text).size()); }

// The grid is taken by value, so a caller can pass one already built and set it up again as
// another kind. The kind must be set before the setup call.
NameGrid built(double kind, NameGrid g = {}) {
  g.LANGSUBTYPE = kind;
  scr_zq_name_input_setup(g, eightPerLetter);
  return g;
}

TEST(NameGrids, ShapesStartCellsAndCommands) {
  struct Shape {
    double kind, xmax, ymax, curx, cury, heartx, hearty, playernamey;
  };
  // HEARTX: the start cell's x + half its text's width (prefix included) - 10.
  const Shape shapes[] = {
      {0, 9, 2, 0, 0, 68 + 4 - 10, 70, 40},
      {1, 16, 7, 2, 6, 40 + 28 - 10, 178, 60},
      {2, 16, 7, 8, 6, 132 + 28 - 10, 178, 60},
      {3, 8, 7, 7, 6, 212 + 40 - 10, 178, 60},
  };
  // For grid 0 the start cell holds "A", 8 wide, so HEARTX is 68 + 4 - 10 = 62.
  for (const Shape& s : shapes) {
    const NameGrid g = built(s.kind);
    EXPECT_EQ(g.XMAX, s.xmax) << "grid " << s.kind;
    EXPECT_EQ(g.YMAX, s.ymax) << "grid " << s.kind;
    EXPECT_EQ(g.CURX, s.curx) << "grid " << s.kind;
    EXPECT_EQ(g.CURY, s.cury) << "grid " << s.kind;
    EXPECT_DOUBLE_EQ(g.HEARTX, s.heartx) << "grid " << s.kind;
    EXPECT_EQ(g.HEARTY, s.hearty) << "grid " << s.kind;
    EXPECT_EQ(g.PLAYERNAMEY, s.playernamey) << "grid " << s.kind;
  }
  const NameGrid latin = built(0);
  EXPECT_EQ(latin.NAME[0][0], "A");
  // Indices are column, then row. With ten letters to a row, column 9 of row 1 is the twentieth
  // letter, T.
  EXPECT_EQ(latin.NAME[9][1], "T");
  EXPECT_EQ(latin.NAME[6][2], "(B)BACK");
  EXPECT_EQ(latin.NAME[7][2], "<");
  EXPECT_EQ(latin.NAME[8][2], "(E)END");
  EXPECT_EQ(latin.NAMEX[8][2], 68 + 8 * 20);
  EXPECT_EQ(latin.NAMEY[8][2], 70 + 2 * 20);
  const NameGrid hira = built(1);
  EXPECT_EQ(hira.NAME[14][6], "(3)アルファベット");
  EXPECT_EQ(hira.NAMEX[14][6], 212);
  EXPECT_EQ(hira.NAME[12][7], "(E)けってい");
  EXPECT_EQ(hira.NAMEY[12][7], 201);
  EXPECT_EQ(hira.NAME[16][4], "ぼ");
  EXPECT_EQ(hira.NAMEX[16][4], 28 + 16 * 16);
  EXPECT_TRUE(nameCellBlank(hira.NAME[5][0]));
  // A command cell carries its key in brackets before the label, so this one splits into "B" and
  // "さくじょ".
  EXPECT_EQ(nameCellCommand(hira.NAME[4][7]), "B");
  EXPECT_EQ(nameCellLabel(hira.NAME[4][7]), "さくじょ");
  EXPECT_EQ(nameCellLabel(hira.NAME[0][6]), "");
}

TEST(NameGrids, LatinAfterHiraganaKeepsOldCellsBeyondXmax) {
  // Setup overwrites the cells it needs and does not clear the rest, so code walking a grid must
  // stop at XMAX.
  const NameGrid g = built(3, built(1));
  EXPECT_EQ(g.XMAX, 8);
  EXPECT_EQ(g.NAME[0][0], "A");
  EXPECT_EQ(g.NAME[16][4], "ぼ") << "a cell of the wider grid stays, unused";
}

TEST(NameGrids, EveryKatakanaCellIsTheHiraganaCellConverted) {
  const NameGrid hira = built(1);
  const NameGrid kata = built(2);
  for (std::size_t col = 0; col < kNameGridColumns; ++col) {
    // Rows 6 and 7 are left out because they hold commands; a label such as アルファベット in the
    // hiragana grid would not survive the conversion unchanged.
    for (std::size_t row = 0; row < 6; ++row) {
      EXPECT_EQ(string_to_hiragana(kata.NAME[col][row]), hira.NAME[col][row]) << col << "," << row;
    }
  }
  // Hiragana passes through the conversion unchanged, so a second grid wrongly filled with
  // hiragana would pass the loop; these two cells rule that out.
  EXPECT_EQ(kata.NAME[0][0], "ア");
  EXPECT_EQ(kata.NAME[10][4], "ヮ");
}

}  // namespace
}  // namespace korvanith
