// Where the writer breaks a line: Japanese lines break between letters by
// the usual rules, no break leaves the speaker's "*" alone, and a box's
// lines hold as many letters as the box has room for, in each world and
// language, with and without a portrait.
#include "dialogue/writer/line_breaks.hpp"

#include "engine/core/utf8.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/gfx/text_record.hpp"
#include "tests/case_names.hpp"
#include "tests/game/dialogue/dialogue_fixture.hpp"

namespace korvanith::dialogue_test {
namespace {

// Checks line breaking on two levels. The first tests call wrapPageText directly, with a room
// given in cells, where a full-width letter takes two cells and an ASCII one takes one. The later
// ones open a real box, let its writer wrap a long page, and compare both the place of the first
// "&" and the edges of the drawn text with the box. A break shows up as "&" in the wrapped text,
// taking the place of a space if it falls on one.
struct BreakCase {
  const char* name;
  bool japanese;
  double cells;  // a line's room
  const char* page;
  const char* wrapped;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

// With 12 cells, "あいうえおか。きく" would fill the line with six letters and leave "。" to start the next,
// so "か" moves down with it. "ab cd efgh ij" with 10 cells fits up to "efgh" exactly, and the
// space after it becomes the break. After a page's opening "* " the next line gets two spaces,
// which use up two of its cells.
TEST_P(LineBreaks, FallWhereTheRulesAllow) {
  const BreakCase& c = GetParam();
  WrapSettings settings;
  settings.japanese = c.japanese;
  // All three rooms are the same here, so a portrait could not change the result.
  settings.room = {c.cells, c.cells, c.cells};
  const WrappedPage page = wrapPageText(engine::decodeUtf8(c.page), settings);
  EXPECT_EQ(engine::utf8Of(page.text), c.wrapped);
}

// Rooms of 12 cells: six full-width letters, or "* " and five.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(
        BreakCase{"JapaneseBreaksBetweenAnyTwoLetters", true, 12, "あいうえおかきくけこ/%", "あいうえおか&きくけこ/%"},
        BreakCase{"AnAsteriskPageIndentsTheNextLine", true, 12, "* あいうえおかきく/%", "* あいうえお&  かきく/%"},
        BreakCase{"AClosingMarkTakesTheLastLetterAlong", true, 12, "あいうえおか。きく/%", "あいうえお&か。きく/%"},
        BreakCase{"TwoClosingMarksStayWithTheirLetter", true, 12, "あいうえおか」。き/%", "あいうえお&か」。き/%"},
        BreakCase{"SmallKanaNeverStartALine", true, 12, "あいうえおかっと/%", "あいうえお&かっと/%"},
        BreakCase{"AnEllipsisStaysWhole", true, 12, "あいうえお……かき/%", "あいうえ&お……かき/%"},
        BreakCase{"AnOpeningMarkGoesToTheNextLine", true, 12, "あいうえお「かき」/%", "あいうえお&「かき」/%"},
        BreakCase{"AnAsciiWordIsNotCut", true, 12, "あいうえおHP10/%", "あいうえお&HP10/%"},
        BreakCase{"AFullWidthSpaceIsABreak", true, 12, "あいうえお　かき/%", "あいうえお&かき/%"},
        BreakCase{"TheContinuationSpaceIsNoBreak", true, 12, "あい&　うえおかきく/%", "あい&　うえおかき&く/%"},
        BreakCase{"APhraseSpaceIsTheBetterBreak", true, 12, "あいう えおかき/%", "あいう&えおかき/%"},
        BreakCase{"ASpaceTooEarlyIsPassedOver", true, 12, "あ いうえおかき/%", "あ いうえお&かき/%"},
        BreakCase{"AnAsciiSpaceIsABreak", true, 12, "あいう abcdef/%", "あいう&abcdef/%"},
        // A page that opens with a code keeps its "* " whole.
        BreakCase{"JapaneseAsteriskAfterACode", true, 12, "\\M2* ……ぼく、だれか/%", "\\M2* ……ぼく、&  だれか/%"},
        BreakCase{"EnglishAsteriskAfterACode", false, 8, "\\M2* abcdefghij/%", "\\M2* abcdef&  ghij/%"},
        BreakCase{"EnglishBreaksAtTheLastSpace", false, 10, "ab cd efgh ij/%", "ab cd efgh&ij/%"},
        BreakCase{"EnglishCutsAWordLongerThanALine", false, 5, "abcdefgh/%", "abcde&fgh/%"},
        BreakCase{"EnglishLettersNeverBreakBetween", false, 6, "abあcdefg/%", "abあcde&fg/%"}),
    test_names::byName);

// Fifteen full-width letters need 30 cells, which makes lines of 6, 6 and 3 letters. Breaks
// already in the text count too, but counting stops at "/": the last page has two "&" after it and
// still counts as one line.
TEST(LineBreaks, CountTheLinesUpToThePageEnd) {
  WrapSettings settings;
  settings.japanese = true;
  settings.room = {12, 12, 12};
  EXPECT_EQ(wrapPageText(U"あいうえおかきくけこさしすせそ/%", settings).lines, 3);
  EXPECT_EQ(wrapPageText(U"あい&うえ&おか/", settings).lines, 3);
  EXPECT_EQ(wrapPageText(U"あい/うえ&おか&きく", settings).lines, 1);
}

// The room drops from 12 cells to 8 at "\FS", so four letters fit instead of six. The code itself
// takes no cells and stays in the text, and the callback gets its letter and its argument.
TEST(LineBreaks, APortraitCodeNarrowsTheLinesFromThereOn) {
  WrapSettings settings;
  settings.japanese = true;
  settings.boxWriter = true;
  settings.room = {12, 8, 8};
  std::u32string codes;
  settings.onCode = [&](char32_t code, char32_t arg) {
    codes += code;
    codes += arg;
  };
  const WrappedPage page = wrapPageText(U"\\FSあいうえおか/%", settings);
  EXPECT_EQ(engine::utf8Of(page.text), "\\FSあいうえ&おか/%");
  EXPECT_EQ(codes, U"FS");
}

// A box's page of full-width letters, and how many of them its first line
// holds; the letters must lie inside the box's black.
struct RoomCase {
  const char* name;
  bool dark;
  const char* lang;
  bool portrait;
  const char* page;
  size_t firstLine;  // letters, the "* " counting as two
};
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class BoxLines : public ::testing::TestWithParam<RoomCase> {};

// Both pages are longer than the widest line, so each case has a break to find. The English one
// has no space after "* ", so its word is cut exactly where the room ends.
constexpr const char* kLongJapanese = "* あいうえおかきくけこさしすせそたちつてとなにぬねの/%";
constexpr const char* kLongEnglish = "* abcdefghijabcdefghijabcdefghijabcdefghij/%";

TEST_P(BoxLines, HoldWhatTheBoxHasRoomFor) {
  const RoomCase& c = GetParam();
  DialogueGame g(true);
  g.start(c.dark, c.lang);
  DialogueGame::pages({c.page});
  // These are the plain styles of the two worlds, the same ones that the style letter "0" picks
  // outside battle.
  global().typer = c.dark ? 6 : 5;
  global().fc = c.portrait ? 1 : 0;
  d_make();
  g.step(2);
  obj_writer* w = g.writer();
  ASSERT_NE(w, nullptr);
  // The text is to be shown whole in the recorded frame; a line still being typed would not reach
  // its right end and the edge check would prove nothing.
  w->skipme = 1;
  engine::Graphics& gfx = *g.game().graphics();
  gfx.textRecord().setOn(true);
  g.step();
  // The list is copied before recording is turned off, and it covers just the one step between the
  // two calls.
  const std::vector<engine::DrawnText> texts = gfx.textRecord().texts();
  gfx.textRecord().setOn(false);
  const std::u32string shown = w->mystring;
  const size_t firstBreak = shown.find(U'&');
  ASSERT_NE(firstBreak, std::u32string::npos) << engine::utf8Of(shown);
  // No code stands before the break, so its index equals the number of letters on the first line.
  EXPECT_EQ(firstBreak, c.firstLine) << engine::utf8Of(shown);
  // The box's black, in the picture's pixels.
  const double right = 602, left = 38;
  ASSERT_FALSE(texts.empty());
  for (const engine::DrawnText& t : texts) {
    EXPECT_GE(t.left, left) << t.text;
    EXPECT_LE(t.right, right) << t.text;
  }
}

// The same room is expected in both worlds. English lines hold 33 cells, or 26 beside a portrait;
// Japanese ones hold "* " and 18 letters, or 14 beside a portrait. A box thus gives Japanese more
// than the 16 letters that fill the line of a writer without a box.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxLines,
    ::testing::Values(RoomCase{"LightJapanese", false, "ja", false, kLongJapanese, 2 + 18},
                      RoomCase{"LightJapaneseBesideAPortrait", false, "ja", true, kLongJapanese, 2 + 14},
                      RoomCase{"DarkJapanese", true, "ja", false, kLongJapanese, 2 + 18},
                      RoomCase{"DarkJapaneseBesideAPortrait", true, "ja", true, kLongJapanese, 2 + 14},
                      RoomCase{"LightEnglish", false, "en", false, kLongEnglish, 33},
                      RoomCase{"LightEnglishBesideAPortrait", false, "en", true, kLongEnglish, 26},
                      RoomCase{"DarkEnglish", true, "en", false, kLongEnglish, 33},
                      RoomCase{"DarkEnglishBesideAPortrait", true, "en", true, kLongEnglish, 26}),
    test_names::byName);

}  // namespace
}  // namespace korvanith::dialogue_test
