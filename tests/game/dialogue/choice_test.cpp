// The choice boxes: when they take input, when the answer arrives, where
// they open, and a picture of a box with a portrait and a choice.
#include <SDL.h>

#include "engine/gfx/graphics.hpp"
#include "tests/case_names.hpp"
#include "tests/game/dialogue/dialogue_fixture.hpp"

namespace korvanith::dialogue_test {
namespace {

// Opens a box whose first page asks, and steps until the choice box is out.
obj_choicer_old* openTwoWay(DialogueGame& g) {
  DialogueGame::pages({"Stay or go?&   Stay     Go\\C1"});
  d_make();
  for (int i = 0; i < 60 && !g.game().world().exists<obj_choicer_old>(); ++i) g.step();
  return g.game().world().first<obj_choicer_old>();
}

TEST(ChoiceBox, AnAnswerAtFrameTSetsChoiceThenANewWriterAtTPlus1) {
  DialogueGame g;
  g.start();
  obj_choicer_old* box = openTwoWay(g);
  ASSERT_NE(box, nullptr);
  EXPECT_DOUBLE_EQ(g.writer()->halt, 5);
  EXPECT_DOUBLE_EQ(global().choice, -1);
  g.press(kConfirm);  // within its first 3 frames: ignored
  g.step();
  EXPECT_DOUBLE_EQ(global().choice, -1);
  g.press(kRight);
  const engine::InstanceId question = g.writer()->id;
  // The message database would fill the answer here.
  global().msg[0] = "Then go./%";
  g.press(kConfirm);  // frame t
  EXPECT_DOUBLE_EQ(global().choice, 1);
  EXPECT_EQ(g.writer()->id, question);
  g.step();  // frame t + 1
  ASSERT_NE(g.writer(), nullptr);
  EXPECT_NE(g.writer()->id, question);
  EXPECT_EQ(g.writer()->mystringUtf8(), "Then go./%");
  EXPECT_DOUBLE_EQ(global().msc, 1);
  EXPECT_FALSE(g.game().world().exists<obj_choicer_old>());
  EXPECT_EQ(g.game().world().count<obj_writer>(), 1);
}

TEST(ChoiceBox, TheFourWayBoxHidesThePortraitAndNeedsADirection) {
  DialogueGame g;
  g.start(true);
  GameState& s = global();
  s.fc = 2;
  s.choicemsg = {"North", "South", "East", "West"};
  DialogueGame::pages({"\\C4"});
  d_make();
  for (int i = 0; i < 10 && !g.game().world().exists<obj_choicer_neo>(); ++i) g.step();
  auto* box = g.game().world().first<obj_choicer_neo>();
  ASSERT_NE(box, nullptr);
  EXPECT_DOUBLE_EQ(box->choicetotal, 3);
  EXPECT_DOUBLE_EQ(s.fc, 0);
  EXPECT_DOUBLE_EQ(box->d_add, 155);
  g.step(3);
  g.press(kConfirm);  // nothing selected yet
  EXPECT_DOUBLE_EQ(box->choiced, 0);
  g.hold(kLeft);
  g.hold(kDown);
  g.step();
  g.release(kLeft);
  g.release(kDown);
  EXPECT_DOUBLE_EQ(box->mychoice, 3);
  EXPECT_DOUBLE_EQ(box->hx, box->heartposx[3]);
  EXPECT_DOUBLE_EQ(box->hy, (60 + 155) * 2);
  const double frames = s.flag[33];
  s.msg[0] = "West it is./%";
  g.press(kConfirm);
  EXPECT_DOUBLE_EQ(s.choice, 3);
  EXPECT_DOUBLE_EQ(s.flag[33], frames + 1);
  g.step();
  EXPECT_DOUBLE_EQ(s.fc, 2);
  EXPECT_FALSE(g.game().world().exists<obj_choicer_neo>());
  ASSERT_NE(g.writer(), nullptr);
  EXPECT_EQ(g.writer()->mystringUtf8(), "West it is./%");
}

struct OpenCase {
  const char* name;
  double playerY;  // below 0: no player
  double heartY;   // of the two-way box (light world)
  double dAdd;     // of the other
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class ChoiceWithoutABox : public ::testing::TestWithParam<OpenCase> {};

// A standalone writer's choice only sets `choice`; without a box the place
// comes from the player, and with neither the box sits at the bottom. The
// camera follows the player, so a player low in the view stands at the
// room's bottom.
TEST_P(ChoiceWithoutABox, TakesItsPlaceFromThePlayerOrTheBottom) {
  const OpenCase& c = GetParam();
  DialogueGame g;
  g.start();
  if (c.playerY >= 0) g.player(c.playerY);
  g.standalone({"\\C1"});
  g.step();
  auto* two = g.game().world().first<obj_choicer_old>();
  ASSERT_NE(two, nullptr);
  EXPECT_DOUBLE_EQ(two->hy, c.heartY);
  g.step(3);
  g.press(kConfirm);
  EXPECT_DOUBLE_EQ(global().choice, 0);
  g.step(3);
  EXPECT_FALSE(g.game().world().exists<obj_choicer_old>());
  ASSERT_NE(g.writer(), nullptr);
  EXPECT_DOUBLE_EQ(g.writer()->halt, 5);

  g.writer()->destroy();
  g.standalone({"\\C2"});
  g.step();
  auto* neo = g.game().world().first<obj_choicer_neo>();
  ASSERT_NE(neo, nullptr);
  EXPECT_DOUBLE_EQ(neo->d_add, c.dAdd);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceWithoutABox,
                         ::testing::Values(OpenCase{"NoPlayer", -1, 210, 155}, OpenCase{"PlayerHigh", 100, 210, 155},
                                           OpenCase{"PlayerLow", 950, 55, 0}),
                         test_names::byName);

TEST(ChoiceBox, PictureOfABoxWithAPortraitAndAChoice) {
  DialogueGame g(true);
  g.start(true);
  GameState& s = global();
  s.fc = 2;
  s.fe = 3;
  s.typer = 31;
  s.msg[0] = "* Shall we open the door?&&   Open         Leave\\C1";
  d_make();
  g.step(80);
  ASSERT_TRUE(g.game().world().exists<obj_choicer_old>());
  g.hold(kRight);
  g.step(2);
  const std::string path = (g.dir() / "box.png").string();
  ASSERT_TRUE(g.game().graphics()->screenshot(path));
  SDL_Surface* picture = g.game().graphics()->copyPicture();
  ASSERT_NE(picture, nullptr);
  // The black inside of the bottom box, and something drawn in it.
  const auto* px = static_cast<const uint32_t*>(picture->pixels);
  const int pitch = picture->pitch / 4;
  int lit = 0;
  for (int y = 330; y < 460; ++y)
    for (int x = 40; x < 600; ++x)
      if ((px[y * pitch + x] & 0x00FFFFFF) != 0) ++lit;
  SDL_FreeSurface(picture);
  EXPECT_GT(lit, 200);
}

}  // namespace
}  // namespace korvanith::dialogue_test
