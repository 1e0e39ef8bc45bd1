// The intro's chooser and vessel maker played key by key: the delay before
// input, the two answers, the list's wrap, the English grid's bottom row,
// the name's limit and erasing, the switch of kana, and the maker's strip.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/intro/DEVICE_CHOICE.hpp"
#include "story/intro/DEVICE_OBACK_4.hpp"
#include "story/intro/DEVICE_VESSELMAKER.hpp"
#include "tests/game/story/scene_fixture.hpp"

namespace korvanith::intro_test {
namespace {

using namespace gametest::keys;
using scene_test::SceneGame;

// Drives the intro's chooser, its vessel maker and its backdrop echoes by single keys and counted
// steps, then reads their fields and the globals they set. The objects remove themselves when
// done, so tests keep instance ids and look the object up again at each use. A press takes one
// step and a tap two, and the step counts in the tests rest on that. Many tests first let the
// opening delay pass, then place the cursor or set fields by hand before pressing a key.
struct Chooser {
  SceneGame& g;
  engine::InstanceId id;
  DEVICE_CHOICE* operator->() { return g.game().world().find<DEVICE_CHOICE>(id); }
  bool gone() { return !g.alive(id); }
};

Chooser twoAnswers(SceneGame& g) { return {g, g.game().world().create<DEVICE_CHOICE>(0, 0)->id}; }
Chooser grid(SceneGame& g) {
  auto* c = g.game().world().create<DEVICE_CHOICE>(0, 0);
  // User event 0 turns the fresh chooser into the letter grid; without it the two answers stay.
  c->onUser(0);
  return {g, c->id};
}
// Down for a frame, then up for a frame, so the next press is new.
void tap(SceneGame& g, int key) {
  g.press(key);
  g.step();
}
// The cell under the cursor.
std::string under(Chooser& c) { return c->NAME[static_cast<std::size_t>(c->CURX)][static_cast<std::size_t>(c->CURY)]; }
// Goes down until the cursor is on row 2, then only right, so the cell sought must lie on that
// path. After 40 taps it gives up without failing, and the caller's next check has to notice.
void moveTo(SceneGame& g, Chooser& c, const std::string& cell) {
  for (int i = 0; i < 40 && under(c) != cell; ++i) tap(g, c->CURY < 2 ? kDown : kRight);
}

TEST(IntroChooser, TwoAnswersTakeNoConfirmEarlyNorBeforeOneIsPicked) {
  SceneGame g;
  Chooser c = twoAnswers(g);
  EXPECT_EQ(global().choice, -1);
  // Five taps of two steps and one press make eleven steps. The tap after them presses on the
  // twelfth, past the delay, so only the lack of a picked answer can refuse it.
  for (int i = 0; i < 5; ++i) tap(g, kConfirm);
  g.press(kConfirm);
  EXPECT_EQ(global().choice, -1) << "the first eleven steps take no confirm";
  tap(g, kConfirm);
  EXPECT_EQ(global().choice, -1) << "nothing picked yet";
  g.hold(kLeft);
  g.hold(kRight);
  g.step();
  g.release(kLeft);
  g.release(kRight);
  EXPECT_EQ(c->CURX, 0) << "left wins";
  // One step with both keys up, so that the tap on the right counts as a new press.
  g.step();
  tap(g, kRight);
  tap(g, kConfirm);
  EXPECT_EQ(global().choice, 1);
  EXPECT_EQ(global().flag[flags::kTextMood], 1);
  // The confirming tap took two steps already, so these seven make nine and the chooser must still
  // be there.
  g.step(7);
  EXPECT_FALSE(c.gone());
  g.step();
  EXPECT_TRUE(c.gone()) << "gone on the tenth step counting the answer";
}

TEST(IntroChooser, AListWrapsFromItsFirstOptionToItsLast) {
  SceneGame g;
  Chooser c = twoAnswers(g);
  c->TYPE = DEVICE_CHOICE::kList;
  // Fills the single column with W, X, Y and Z. XMAX and YMAX are last indexes, not counts, hence
  // 0 and 3 below.
  for (std::size_t i = 0; i < 4; ++i) c->NAME[0][i] = std::string(1, static_cast<char>('W' + i));
  c->CURX = 0;
  c->XMAX = 0;
  c->YMAX = 3;
  g.step(12);
  tap(g, kUp);
  EXPECT_EQ(c->CURY, 3);
  tap(g, kDown);
  EXPECT_EQ(c->CURY, 0);
  tap(g, kDown);
  tap(g, kConfirm);
  // In a list the choice is the row: up from 0 wraps to 3, down wraps back to 0, and one more down
  // gives 1.
  EXPECT_EQ(global().choice, 1);
}

struct GridMove {
  const char* name;
  std::string from;
  int key;
  std::string to;
};
void PrintTo(const GridMove& c, std::ostream* os) { *os << c.name; }

// The two words on the bottom row are reached from more than one column, so a way down need not
// lead back up: R goes down to (B)BACK, which goes up to Q, and T goes down to (E)END, which goes
// up to S.
class EnglishGrid : public ::testing::TestWithParam<GridMove> {};

TEST_P(EnglishGrid, RowAndColumnMovesLandOnCells) {
  const GridMove& m = GetParam();
  SceneGame g;
  Chooser c = grid(g);
  g.step(12);
  // Looks the starting cell up by its text, so the cases need no coordinates. The bounds are
  // inclusive, as XMAX and YMAX are last indexes, and the assertion after the loop catches a text
  // not in the grid.
  for (std::size_t col = 0; col <= static_cast<std::size_t>(c->XMAX); ++col)
    for (std::size_t row = 0; row <= static_cast<std::size_t>(c->YMAX); ++row)
      if (c->NAME[col][row] == m.from) {
        c->CURX = static_cast<double>(col);
        c->CURY = static_cast<double>(row);
      }
  ASSERT_EQ(under(c), m.from);
  tap(g, m.key);
  EXPECT_EQ(under(c), m.to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnglishGrid,
    ::testing::Values(GridMove{"DownFromR", "R", kDown, "(B)BACK"}, GridMove{"DownFromS", "S", kDown, "(E)END"},
                      GridMove{"DownFromT", "T", kDown, "(E)END"}, GridMove{"RightFromZ", "Z", kRight, "(B)BACK"},
                      GridMove{"RightFromBack", "(B)BACK", kRight, "(E)END"},
                      GridMove{"RightFromEnd", "(E)END", kRight, "U"}, GridMove{"UpFromBack", "(B)BACK", kUp, "Q"},
                      GridMove{"UpFromEnd", "(E)END", kUp, "S"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(IntroNameGrid, ANameStopsAtItsLimitErasesAndNeedsALetterToEnd) {
  SceneGame g;
  Chooser c = grid(g);
  c->STRINGMAX = 3;
  tap(g, kCancel);
  EXPECT_EQ(c->NAMESTRING, "") << "erasing nothing while fading in";
  g.step(12);
  moveTo(g, c, "(E)END");
  tap(g, kConfirm);
  EXPECT_EQ(c->FINISH, 0) << "an empty name does not end";
  // The first cell holds A, so the confirms below type that letter.
  c->CURX = 0;
  c->CURY = 0;
  for (int i = 0; i < 4; ++i) tap(g, kConfirm);
  EXPECT_EQ(c->NAMESTRING, "AAA") << "the fourth letter is refused";
  tap(g, kCancel);
  EXPECT_EQ(c->NAMESTRING, "AA");
  moveTo(g, c, "(E)END");
  tap(g, kConfirm);
  EXPECT_EQ(c->FINISH, 1);
  EXPECT_EQ(global().choice, 1);
}

TEST(IntroNameGrid, SwitchingToKatakanaKeepsTheKanaAndStandsOnItsSwitch) {
  SceneGame g("ja");
  Chooser c = grid(g);
  EXPECT_EQ(c->LANGSUBTYPE, 1);
  g.step(12);
  c->CURX = 0;
  c->CURY = 0;
  tap(g, kConfirm);
  EXPECT_EQ(c->NAMESTRING, "あ");
  c->CURX = 8;
  c->CURY = 6;
  // Guards the coordinates set above: if the layout changes, the test stops here instead of typing
  // some other cell.
  ASSERT_EQ(under(c), "(2)カタカナ");
  g.step();
  tap(g, kConfirm);
  EXPECT_EQ(c->LANGSUBTYPE, 2);
  // The kana typed before the switch stays hiragana; only the grid changes.
  EXPECT_EQ(c->NAMESTRING, "あ");
  EXPECT_EQ(under(c), "(2)カタカナ");
}

TEST(IntroVesselMaker, TheStripMustRestBeforeAPartIsConfirmed) {
  SceneGame g;
  auto* made = g.game().world().create<DEVICE_VESSELMAKER>(140, 120);
  const engine::InstanceId id = made->id;
  const auto gm = [&] { return g.game().world().find<DEVICE_VESSELMAKER>(id); };
  g.step(11);
  tap(g, kLeft);
  EXPECT_EQ(gm()->PART[0], 0) << "left on the first head";
  tap(g, kRight);
  tap(g, kConfirm);
  EXPECT_EQ(gm()->FINISH, 0) << "the strip still slides";
  // The right tap and the refused confirm took four steps, so the strip is at rest by the eighth
  // step from the press.
  g.step(4);
  EXPECT_EQ(gm()->LOCK[0], 1);
  tap(g, kConfirm);
  EXPECT_EQ(gm()->FINISH, 1);
  // One move right from part 0 gives 1, which is stored as the head.
  EXPECT_EQ(global().flag[900], 1);
  EXPECT_EQ(global().flag[flags::kTextMood], 1);
  // With the tap's two steps this makes ten, the last at which the maker is still alive.
  g.step(8);
  EXPECT_TRUE(g.alive(id));
  g.step();
  EXPECT_FALSE(g.alive(id)) << "gone on the eleventh step counting the confirm";
}

struct UnderGridCase {
  const char* name;
  double alphabet;  // LANGSUBTYPE of the grid
  bool fadesAway;   // the grid covers the vessel's place
};
void PrintTo(const UnderGridCase& c, std::ostream* os) { *os << c.name; }

class IntroVesselUnderAGrid : public ::testing::TestWithParam<UnderGridCase> {};

// The English grid leaves the vessel's place free: the vessel goes black
// there, its glow left. The Japanese grids reach over it: it fades away.
// Either way it is back within 9 frames of the grid's close.
TEST_P(IntroVesselUnderAGrid, GoesDarkOrFadesAndComesBack) {
  const UnderGridCase& c = GetParam();
  SceneGame g;
  auto* made = g.game().world().create<DEVICE_VESSELMAKER>(116, 146);
  made->CANCEL = 1;
  made->FINISH = -1;
  const engine::InstanceId vessel = made->id;
  const auto gm = [&] { return g.game().world().find<DEVICE_VESSELMAKER>(vessel); };
  g.step(10);
  auto* open = g.game().world().create<DEVICE_CHOICE>(0, 0);
  // Set before user event 0 opens the grid, so the Japanese alphabets can be tried in a game
  // started in English.
  open->LANGSUBTYPE = c.alphabet;
  open->onUser(0);
  const engine::InstanceId id = open->id;
  g.step(10);
  EXPECT_DOUBLE_EQ(gm()->NAMEFADE, 1);
  // Colour and opacity together tell the two cases apart: under the English grid the blend is
  // black at opacity 1, under the others it stays white at opacity 0.
  EXPECT_EQ(gm()->image_blend, c.fadesAway ? 0xFFFFFFu : 0u);
  EXPECT_DOUBLE_EQ(gm()->shownOpacity(), c.fadesAway ? 0 : 1);
  g.game().world().find<DEVICE_CHOICE>(id)->destroy();
  g.step(9);
  EXPECT_DOUBLE_EQ(gm()->NAMEFADE, 0);
  EXPECT_EQ(gm()->image_blend, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(gm()->shownOpacity(), 1);
}

INSTANTIATE_TEST_SUITE_P(Alphabets, IntroVesselUnderAGrid,
                         ::testing::Values(UnderGridCase{"English", 0, false}, UnderGridCase{"Hiragana", 1, true},
                                           UnderGridCase{"JapaneseLatin", 3, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(IntroBackdrop, AnEchoDoublesThenFadesAndGoes) {
  SceneGame g;
  const engine::InstanceId quick = g.game().world().create<DEVICE_OBACK_4>(0, 0)->id;
  auto* made = g.game().world().create<DEVICE_OBACK_4>(0, 0);
  made->OBSPEED = 0.005;
  const engine::InstanceId slow = made->id;
  // Two echoes exist at this point, so 4 + 2 gives 6.
  EXPECT_EQ(made->depth, 6) << "4 and the echoes there, itself included";
  g.step(50);
  EXPECT_NEAR(g.game().world().find<DEVICE_OBACK_4>(quick)->ystretch, 2, 1e-9);
  // Step 240 in all: the echo at its default speed has gone, while the one at 0.005 lasts until
  // some step up to 260.
  g.step(190);
  EXPECT_FALSE(g.alive(quick));
  EXPECT_TRUE(g.alive(slow));
  g.step(20);
  EXPECT_FALSE(g.alive(slow)) << "about 250 steps at the intro's speed";
}

}  // namespace
}  // namespace korvanith::intro_test
