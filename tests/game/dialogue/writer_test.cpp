// The writer frame by frame: typing rates, pauses, the page ends, skipping,
// a style change inside a page and the wrap pass.
#include "engine/audio/audio.hpp"
#include "tests/case_names.hpp"
#include "tests/game/dialogue/dialogue_fixture.hpp"

namespace korvanith::dialogue_test {
namespace {

// Runs a writer without a box and checks its state after single frames. The position pos is one
// past the last character shown, so 1 means an empty page and length + 1 a page shown whole.
// Typing moves it on at the style's rate until an end code sets halt; confirm then turns the page
// or closes the writer, and holding cancel jumps to the end if skipping is allowed. The page is
// also wrapped, so length and pos refer to the wrapped text.
constexpr const char* kLong = "abcdefghijklmnopqrstuvwxyz/%";

TEST(Writer, TypesOneStepEveryRateFrames) {
  for (double typer : {5.0, 3.0, 41.0, 51.0}) {
    DialogueGame g;
    g.start();
    obj_writer* w = g.standalone({kLong}, typer);
    const int rate = static_cast<int>(w->rate);
    // The first character shows at once; each step reveals one more.
    for (int frame = 0; frame <= 3 * rate; ++frame) {
      // The division drops the remainder: at rate 10, frames 0 to 9 give 2 and frame 10 gives 3.
      // The check comes before the step, so frame 0 is the writer as created.
      EXPECT_DOUBLE_EQ(w->pos, 2 + frame / rate) << "style " << typer << " frame " << frame;
      g.step();
    }
  }
}

TEST(Writer, APauseWaitsAfterTheCharacterThatFollowsIt) {
  DialogueGame g;
  g.start();
  obj_writer* w = g.standalone({"a.^5bc/%"});
  g.step(2);
  EXPECT_DOUBLE_EQ(w->pos, 6);  // "a.^5b" shown
  g.step(30);
  EXPECT_DOUBLE_EQ(w->pos, 6);
  g.step();
  EXPECT_DOUBLE_EQ(w->pos, 7);  // 31 frames after the pause was revealed
}

TEST(Writer, AStyleCodeChangesRateAndVoiceFromTheNextLetter) {
  DialogueGame g;
  g.start();
  obj_writer* w = g.standalone({"ab\\T1cdefgh/%"});
  // The code and the "c" after it come in one step, from 3 to 7. The step after that still comes
  // one frame later, and only then does each position last two frames, the rate of style 2, which
  // the letter "1" stands for.
  const double expected[] = {2, 3, 7, 8, 8, 9, 9, 10};
  for (double pos : expected) {
    EXPECT_DOUBLE_EQ(w->pos, pos) << "frame " << g.game().frame();
    g.step();
  }
  EXPECT_DOUBLE_EQ(global().typer, 2);
  EXPECT_DOUBLE_EQ(w->rate, 2);
  EXPECT_DOUBLE_EQ(w->textsound, 0);  // style 2 types silently
}

struct PageEndCase {
  const char* name;
  std::vector<std::string> pages;
  bool waits;         // still there after typing
  // 1 waits to turn the page, 2 waits to close, and 5 holds for a choice, which confirm does not
  // end here.
  double halt;        // then
  double posAfter;    // typing stopped here (0: not checked)
  bool afterConfirm;  // still there after confirm
  double msgnoAfter;
};
void PrintTo(const PageEndCase& c, std::ostream* os) { *os << c.name; }

class WriterPageEnds : public ::testing::TestWithParam<PageEndCase> {};

TEST_P(WriterPageEnds, EndAsTheirCodeSays) {
  const PageEndCase& c = GetParam();
  DialogueGame g;
  g.start();
  obj_writer* w = g.standalone(c.pages);
  // The writer may be destroyed during the steps, which would leave the pointer dangling, so it is
  // looked up again by id each time.
  const engine::InstanceId id = w->id;
  g.step(30);
  w = g.game().world().find<obj_writer>(id);
  ASSERT_EQ(w != nullptr, c.waits);
  if (!w) return;
  EXPECT_DOUBLE_EQ(w->halt, c.halt);
  if (c.posAfter > 0) {
    EXPECT_DOUBLE_EQ(w->pos, c.posAfter);
  }
  g.press(kConfirm);
  w = g.game().world().find<obj_writer>(id);
  ASSERT_EQ(w != nullptr, c.afterConfirm);
  if (w) {
    EXPECT_DOUBLE_EQ(w->msgno, c.msgnoAfter);
  }
}

// A single "%" goes on at once, so the third case is already waiting at the end of its second
// page. "%%" closes at once, also when a page of codes leads to it. In "ab/cd" the "/" is
// character 3, and typing stops at 4.
INSTANTIATE_TEST_SUITE_P(Codes, WriterPageEnds,
                         ::testing::Values(
                             // Text after "/" never shows: typing stops just past it.
                             PageEndCase{"WaitThenNext", {"ab/cd", "ef/%"}, true, 1, 4, true, 1},
                             PageEndCase{"WaitThenClose", {"ab/%"}, true, 2, 4, false, 0},
                             PageEndCase{"NextAtOnce", {"ab%", "cd/%"}, true, 2, 0, false, 0},
                             PageEndCase{"CloseAtOnce", {"ab%%"}, false, 0, 0, false, 0},
                             PageEndCase{"PrefixPage", {"\\F0%", "%%"}, false, 0, 0, false, 0},
                             PageEndCase{"ChoiceHolds", {"ab\\C1"}, true, 5, 0, true, 0}),
                         test_names::byName);

TEST(Writer, ConfirmInTheFirstFrameIsIgnoredAndLaterPagesStartEmpty) {
  DialogueGame g;
  g.start();
  obj_writer* w = g.standalone({"/", "abc/%"});
  g.press(kConfirm);  // frame 1: typing reaches "/" in this frame's alarms; siner 0
  EXPECT_DOUBLE_EQ(w->msgno, 0);
  EXPECT_DOUBLE_EQ(w->halt, 1);
  g.step();
  g.press(kConfirm);
  // The second confirm, two frames later, does turn the page. The new page starts at 1 with
  // nothing shown, while the first page of a writer starts at 2.
  EXPECT_DOUBLE_EQ(w->msgno, 1);
  EXPECT_DOUBLE_EQ(w->pos, 1);
  g.step();
  EXPECT_DOUBLE_EQ(w->pos, 2);
}

int letterVoices(engine::Game& game, double sound) {
  int n = 0;
  for (auto v : game.audio()->voices())
    if (game.audio()->soundOf(v) + 1 == static_cast<int>(sound)) ++n;
  return n;
}

TEST(Writer, HoldingCancelShowsTheRestAtOnceAndMutesIt) {
  DialogueGame g;
  g.start();
  obj_writer* w = g.standalone({kLong});
  g.step(3);
  // This shows that the count finds letter sounds at all; otherwise the 0 at the end would prove
  // nothing.
  EXPECT_GT(letterVoices(g.game(), w->textsound), 0);
  g.step(3);  // the letter sounds end
  g.hold(kCancel);
  g.step();
  EXPECT_DOUBLE_EQ(w->pos, w->length + 1);
  EXPECT_DOUBLE_EQ(w->halt, 2);
  g.step(3);
  EXPECT_EQ(letterVoices(g.game(), w->textsound), 0);
}

struct SkipCase {
  const char* page;
  double flag6;
  bool skipped;
};

// For a writer without a box, flag 6 set to 1 blocks skipping, and so does "\s0" inside the page
// even when the flag is 0.
TEST(Writer, SkippingFollowsFlag6AndTheSkipCode) {
  const SkipCase cases[] = {
      {kLong, 0, true},
      {kLong, 1, false},
      {"ab\\s0cdefghijklmnopqrstuvwxyz/%", 0, false},
  };
  for (const SkipCase& c : cases) {
    DialogueGame g;
    g.start();
    global().flag[6] = c.flag6;
    obj_writer* w = g.standalone({c.page});
    g.step(3);
    g.hold(kCancel);
    g.step();
    EXPECT_EQ(w->pos > w->length, c.skipped) << c.page << " flag6 " << c.flag6;
  }
  // A skip that reaches "/%%" closes the writer without waiting.
  DialogueGame g;
  g.start();
  // Only the id is kept, as the writer is expected to be gone when it is looked up.
  const engine::InstanceId id = g.standalone({"abcdefghij/%%"})->id;
  g.step();
  g.hold(kCancel);
  g.step();
  EXPECT_EQ(g.game().world().find(id), nullptr);
}

struct WrapCase {
  const char* lang;
  const char* page;
  const char* wrapped;
};

// Line room is 33 cells. "* abcdefghij abcdefghij" takes 23, and the next word with its space
// would make 34, so the break falls on that space and two spaces of indent follow. Breaks written
// into the page get the indent in English but not in Japanese, and a line with its own "*" gets
// none. "ab" and 15 full-width letters make 32 cells and stay on one line.
TEST(Writer, WrapsOncePerPageWithTheAsteriskIndent) {
  const WrapCase cases[] = {
      // A word without spaces is cut after cell 33.
      {"en", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/%", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa&aaaaaaa/%"},
      {"en", "* abcdefghij abcdefghij abcdefghij abcdefghij/%", "* abcdefghij abcdefghij&  abcdefghij abcdefghij/%"},
      {"ja", "* abcdefghij abcdefghij abcdefghij abcdefghij/%", "* abcdefghij abcdefghij&  abcdefghij abcdefghij/%"},
      {"en", "* ab&cd&* ef/%", "* ab&  cd&* ef/%"},
      {"ja", "* ab&cd/%", "* ab&cd/%"},
      {"en", "abcdefghij abcdefghij abcdefghij abc/%", "abcdefghij abcdefghij abcdefghij&abc/%"},
      // A full-width letter takes two cells: 16 of them fill a line.
      {"ja", "あいうえおかきくけこさしすせそたちつてと/%", "あいうえおかきくけこさしすせそた&ちつてと/%"},
      {"ja", "abあいうえおかきくけこさしすせそ/%", "abあいうえおかきくけこさしすせそ/%"},
  };
  for (const WrapCase& c : cases) {
    DialogueGame g;
    g.start(false, c.lang);
    obj_writer* w = g.standalone({c.page});
    g.step();
    EXPECT_EQ(w->mystringUtf8(), c.wrapped) << c.lang << " " << c.page;
    // The length has to include the breaks and indents that wrapping added, since the end of
    // typing is measured against it.
    EXPECT_DOUBLE_EQ(w->length, static_cast<double>(w->mystring.size()));
  }
}

// The cell is 14 wide in this style; ASCII and half-width katakana move on by 7, which is why they
// count as one cell and full-width letters as two.
TEST(Writer, JapaneseHalfWidthLettersAdvanceHalfACell) {
  DialogueGame g;
  g.start(false, "ja");
  obj_writer* w = g.standalone({"aあ/%"});
  EXPECT_DOUBLE_EQ(w->hspace, 14);
  EXPECT_DOUBLE_EQ(w->advanceOf(U'a'), 7);
  EXPECT_DOUBLE_EQ(w->advanceOf(U'\uFF76'), 7);  // half-width katakana
  EXPECT_DOUBLE_EQ(w->advanceOf(U'あ'), 14);
}

}  // namespace
}  // namespace korvanith::dialogue_test
