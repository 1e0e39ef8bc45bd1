// The dialogue box: where it opens, what it hands its writer, when it goes,
// and the face-prefix pages.
#include "dialogue/box/face_prefix.hpp"
#include "tests/case_names.hpp"
#include "tests/game/dialogue/dialogue_fixture.hpp"

namespace korvanith::dialogue_test {
namespace {

// Opens dialogue boxes in a running test game and checks what the box does to its writer, to the
// globals and to itself. The tests share one path: fill the message buffer, open the box with
// d_make or scr_writetext, then step. The box makes its writer only in the first step, so whatever
// a caller sets on the box (side, free, skippable) has to be set before that step. The writer then
// runs the pages, and once it is gone the box follows and may give control back through
// global().interact.
struct PlaceCase {
  const char* name;
  bool dark;
  double playerY;  // below 0: no player
  double side;     // the caller's side; below 0: left alone
  double viewY;
  double expectSide, writerX, writerY;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class BoxPlacement : public ::testing::TestWithParam<PlaceCase> {};

// With no side from the caller, the player's height in the view picks the side: 0 puts the box at
// the top, 1 at the bottom. In the light world a player at 130 leaves it at the bottom and 131
// sends it to the top; in the dark world the limit lies between 250 and 251. A side set by the
// caller wins, as with the player at 200 and side 1.
TEST_P(BoxPlacement, FollowsThePlayerOrTheCaller) {
  const PlaceCase& c = GetParam();
  DialogueGame g;
  g.start(c.dark);
  g.game().room().view.y = c.viewY;
  // The height is counted from the view's top: in the scrolled case the player stands at 300 + 131
  // = 431 and still counts as 131.
  if (c.playerY >= 0) g.player(c.viewY + c.playerY);
  DialogueGame::pages({"Hello./%"});
  obj_dialoguer* box = d_make();
  if (c.side >= 0) box->side = c.side;
  // No writer exists yet, which is what gives the caller time to change the box.
  EXPECT_EQ(g.writer(), nullptr);
  g.step();
  obj_writer* w = g.writer();
  ASSERT_NE(w, nullptr);
  EXPECT_DOUBLE_EQ(box->side, c.expectSide);
  EXPECT_DOUBLE_EQ(w->x, c.writerX);
  EXPECT_DOUBLE_EQ(w->y, c.viewY + c.writerY);
  EXPECT_DOUBLE_EQ(w->dialoguer, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxPlacement,
                         ::testing::Values(PlaceCase{"LightNoPlayer", false, -1, -1, 0, 1, 29, 170},
                                           PlaceCase{"LightPlayerHigh", false, 130, -1, 0, 1, 29, 170},
                                           PlaceCase{"LightPlayerLow", false, 131, -1, 0, 0, 29, 15},
                                           PlaceCase{"LightPlayerLowCallerSaysBottom", false, 200, 1, 0, 1, 29, 170},
                                           PlaceCase{"LightScrolledView", false, 131, -1, 300, 0, 29, 15},
                                           PlaceCase{"DarkPlayerLow", true, 251, -1, 0, 0, 58, 30},
                                           PlaceCase{"DarkPlayerMid", true, 250, -1, 0, 1, 58, 340},
                                           PlaceCase{"DarkCallerSaysTop", true, -1, 0, 0, 0, 58, 30}),
                         test_names::byName);

TEST(DialogueBox, GoesOneFrameAfterItsWriterAndFreesThePlayerWhenAsked) {
  for (double free : {0.0, 1.0}) {
    DialogueGame g;
    g.start();
    global().interact = 1;
    DialogueGame::pages({"Hi/%"});
    obj_dialoguer* box = d_make();
    box->free = free;
    g.step(5);
    ASSERT_NE(g.writer(), nullptr);
    // The writer goes in the frame of the confirm, but the box still stands at the end of it; it
    // takes one more step to go and, with free set, to put interact back to 0.
    g.press(kConfirm);
    EXPECT_EQ(g.writer(), nullptr);
    EXPECT_TRUE(d_ex());
    g.step();
    EXPECT_FALSE(d_ex());
    EXPECT_DOUBLE_EQ(global().interact, free > 0.5 ? 0 : 1);
    EXPECT_EQ(g.game().world().count<obj_face>(), 0);
  }
}

// A page whose text key is missing shows the key and closes the box, so the
// game never hangs on it.
TEST(DialogueBox, APageOfAMissingKeyStillCloses) {
  DialogueGame g;
  g.start();
  global().interact = 1;
  // The key itself holds no "/" or "%", so the page reaches the writer without any end code.
  DialogueGame::pages({scr_zq_get_lang_string("no_such_key_anywhere")});
  obj_dialoguer* box = d_make();
  box->free = 1;
  g.step(5);
  // The key is typed out, then one confirm closes the box.
  for (int i = 0; i < 40 && d_ex(); ++i) {
    g.press(kConfirm);
    g.step(2);
  }
  EXPECT_FALSE(d_ex());
  EXPECT_DOUBLE_EQ(global().interact, 0);
}

// The box's value decides, not flag 6: the third case is skipped although flag 6 is 1, which on a
// writer without a box stops skipping.
TEST(DialogueBox, HandsItsOwnSkippableToTheWriter) {
  const struct {
    double boxSkippable, flag6;
    bool skipped;
  } cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, true}};
  for (const auto& c : cases) {
    DialogueGame g;
    g.start();
    global().flag[6] = c.flag6;
    DialogueGame::pages({"abcdefghijklmnopqrstuvwxyz/%"});
    d_make()->skippable = c.boxSkippable;
    // Two frames show only a few of the 26 letters, so a position past the length one frame later
    // can only come from the skip.
    g.step(2);
    g.hold(kCancel);
    g.step();
    obj_writer* w = g.writer();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pos > w->length, c.skipped) << c.boxSkippable << " " << c.flag6;
  }
}

// Page 0 holds only codes and a single "%", so the writer is on page 1 without a confirm. On the
// way "\TS" sets style 10, "\FS" face 1 and "\EB" expression 11. With the portrait the line holds
// 26 cells in place of 33, and the text starts 58 further right.
TEST(DialogueBox, APortraitNarrowsTheLinesAndAPrefixPagePassesOnAtOnce) {
  DialogueGame g;
  g.start();
  scr_zarface(0, 11);
  EXPECT_EQ(global().msg[0], "\\TS\\FS\\EB%");
  global().msg[1] = "Hey./%";
  d_make();
  g.step(8);
  obj_writer* w = g.writer();
  ASSERT_NE(w, nullptr);
  EXPECT_DOUBLE_EQ(w->msgno, 1);
  EXPECT_DOUBLE_EQ(global().fc, 1);
  EXPECT_DOUBLE_EQ(global().fe, 11);
  EXPECT_DOUBLE_EQ(global().typer, 10);
  g.step();
  EXPECT_DOUBLE_EQ(w->charline, 26);
  EXPECT_DOUBLE_EQ(w->writingx, w->x + 58);
  EXPECT_EQ(g.game().world().count<obj_face>(), 1);
}

// A page that runs out without an end code is treated like "/%": it halts with 2, closes on
// confirm, and leaves one line in the log.
TEST(DialogueBox, ABoxPageWithoutAnEndWaitsAndThenCloses) {
  DialogueGame g;
  g.start();
  DialogueGame::pages({"No end here"});
  d_make();
  g.step(20);
  ASSERT_NE(g.writer(), nullptr);
  EXPECT_DOUBLE_EQ(g.writer()->halt, 2);
  g.press(kConfirm);
  g.step();
  EXPECT_FALSE(d_ex());
  EXPECT_EQ(g.logged("has no page end"), 1);
}

TEST(DialogueScripts, WriteTextFillsTheBufferAndOpensABox) {
  DialogueGame g;
  g.start();
  global().fc = 3;
  obj_dialoguer* box = scr_writetext(42, "One line./%", 0, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_DOUBLE_EQ(global().fc, 0);
  EXPECT_DOUBLE_EQ(global().msc, 42);
  EXPECT_DOUBLE_EQ(global().typer, 5);
  EXPECT_EQ(global().msg[0], "One line./%");
  // The text "x" means that the buffer stays as it is, while face and style are still set. A style
  // of 0, as in the first call, gives style 5 here. The second call adds a second box beside the
  // first.
  scr_writetext(43, "x", 2, 6);
  EXPECT_EQ(global().msg[0], "One line./%");
  EXPECT_DOUBLE_EQ(global().fc, 2);
  EXPECT_DOUBLE_EQ(global().typer, 6);
  EXPECT_EQ(g.game().world().count<obj_dialoguer>(), 2);
}

TEST(DialogueScripts, TheWindowCaptionBecomesFixedOnceTheTitleWasReached) {
  DialogueGame g;
  g.start();
  scr_windowcaption("ARRIVAL");
  EXPECT_EQ(g.game().display().caption(), "ARRIVAL");
  // From here on the caller's text is ignored and the caption comes from the language table.
  global().tempflag[10] = 1;
  scr_windowcaption("ARRIVAL");
  EXPECT_EQ(g.game().display().caption(), scr_zq_get_lang_string("windowcaption_fixed"));
  EXPECT_NE(g.game().display().caption(), "ARRIVAL");
}

}  // namespace
}  // namespace korvanith::dialogue_test
