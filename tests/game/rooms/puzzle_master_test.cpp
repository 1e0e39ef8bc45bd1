// The puzzle piece with the wall: gone for good once paid; its wall and
// whether it still lectures by the story; walking off after the haggle,
// wall and all; and its lecture the first time the player walks past,
// which raises the plot so that it is never given again.
#include <ostream>

#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/oneoff/obj_npc_puzzlemaster1.hpp"
#include "tests/game/messages/message_dialogue.hpp"
#include "tests/game/messages/message_fixture.hpp"

namespace korvanith::oneoff_test {
namespace {

using message_test::MessageGame;

// For a row with there false the test returns before it compares lecturecon, so the 0 in
// "paid_and_gone" is filler.
struct CreateCase {
  const char* name;
  double plot, ending, paid;
  bool there;
  double lecturecon;
};

void PrintTo(const CreateCase& c, std::ostream* out) { *out << c.name; }

class PuzzleMasterCreate : public ::testing::TestWithParam<CreateCase> {};

TEST_P(PuzzleMasterCreate, StandsWithItsWallAndLecturesByTheStory) {
  const CreateCase& c = GetParam();
  MessageGame g(true);
  GameState& s = global();
  s.plot = c.plot;
  s.flag[flags::kSmallCheckersEnding] = c.ending;
  s.flag[flags::kPuzzleMasterPaid] = c.paid;
  // The wall is made along with the piece, so the id saved here and the piece's pwall are enough
  // to look up both after the frame.
  auto* master = g.game().world().create<obj_npc_puzzlemaster1>(200, 200);
  const engine::InstanceId id = master->id;
  g.step();
  ASSERT_EQ(g.game().world().find(id) != nullptr, c.there);
  // Past this point master is dereferenced, which holds only while the piece is still in the
  // world, so a case that expects it gone must stop here.
  if (!c.there) return;
  EXPECT_EQ(master->lecturecon, c.lecturecon);
  engine::Instance* wall = g.game().world().find(master->pwall);
  ASSERT_NE(wall, nullptr);
  // The wall's place is relative to the piece: created at 200, 200, it puts the wall 10 to the
  // right and 20 up.
  EXPECT_EQ(wall->x, 210);
  EXPECT_EQ(wall->y, 180);
  EXPECT_EQ(wall->image_yscale, 3);
}

// Rows one, three and four share plot 40 and differ in the checkers ending alone: 0 and 2 leave
// lecturecon at 0, while 3 gives 100, the same value plot 42 gives.
INSTANTIATE_TEST_SUITE_P(Cases, PuzzleMasterCreate,
                         ::testing::Values(CreateCase{"before_the_lecture", 40, 0, 0, true, 0},
                                           CreateCase{"after_the_lecture", 42, 0, 0, true, 100},
                                           CreateCase{"checkers_struck_in_battle", 40, 3, 0, true, 100},
                                           CreateCase{"checkers_spared", 40, 2, 0, true, 0},
                                           CreateCase{"paid_and_gone", 40, 0, 1, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PuzzleMaster, AfterTheHaggleItTakesItsWallAndWalksOffForGood) {
  MessageGame g(true);
  global().plot = 42;
  auto* master = g.game().world().create<obj_npc_puzzlemaster1>(200, 200);
  // Both ids are copied before any frame runs, because the wall goes in the first frame and the
  // piece itself later.
  const engine::InstanceId id = master->id, wall = master->pwall;
  global().interact = 1;
  master->con = 5;  // its haggle's answer, with no box left open
  g.step();
  EXPECT_FALSE(g.game().world().find(wall));
  EXPECT_EQ(master->hspeed(), -8);
  // With the frame above this makes 30 frames with the piece still there; two more must remove it,
  // so it leaves on frame 31 or 32.
  g.step(29);
  ASSERT_TRUE(g.game().world().find(id));
  g.step(2);
  EXPECT_FALSE(g.game().world().find(id));
  EXPECT_EQ(global().flag[flags::kPuzzleMasterPaid], 1);
  EXPECT_EQ(global().interact, 0);
}

TEST(PuzzleMaster, LecturesOnceTheFirstTimeThePlayerWalksPast) {
  MessageGame g(true);
  global().plot = 40;
  auto* player = g.game().world().create<obj_mainchara>(100, 300);
  auto* master = g.game().world().create<obj_npc_puzzlemaster1>(400, 200);
  g.step(3);
  EXPECT_EQ(master->lecturecon, 0) << "not yet past y 270";
  // From y 300 to 260 the player crosses the line at 270, and one frame is enough to start the
  // lecture and take control.
  player->y = 260;
  g.step();
  EXPECT_EQ(master->lecturecon, 1);
  EXPECT_EQ(global().interact, 1);
  ASSERT_NE(g.box(), nullptr);
  const message_test::Seen seen = message_test::playUntilChoiceOrEnd(g);
  EXPECT_TRUE(seen.closed);
  EXPECT_EQ(seen.pages.size(), 10u) << "ten pages after their portraits";
  g.step(2);
  EXPECT_EQ(master->lecturecon, 10);
  EXPECT_EQ(global().plot, 42);
  EXPECT_EQ(global().interact, 0);
}

}  // namespace
}  // namespace korvanith::oneoff_test
