// The moonstrider: it rests until the player comes within 200 px, rises for
// 20 frames, then fires a volley of three stars every 80 frames (the first
// 60 frames after the rise) while battle mode is on, led by the player's
// speed when running away; in maze mode it notices the player from below,
// rises faster and shoots every 42 frames. The bell beats it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/hazards/moonstrider/moonstrider.hpp"
#include "tests/case_names.hpp"
#include "tests/game/hazards/hazard_fixture.hpp"

namespace korvanith {
namespace {

using namespace hazard_test;

// `xs` are the player's last six x positions and `self` is the moonstrider's x, which tells
// whether a move goes towards it or away.
struct LeadCase {
  const char* name;
  std::array<double, 6> xs;  // newest first
  double self;
  double lead;
};
void PrintTo(const LeadCase& c, std::ostream* out) { *out << c.name; }
class MoonstriderLead : public ::testing::TestWithParam<LeadCase> {};

// The expected 8 for steps of 4 px is the mean of 4, 8 and 12, the newest x less each of the three
// before it. The slow case works the same way: (0.5 + 1 + 1) / 3 = 2.5 / 3.
TEST_P(MoonstriderLead, MeanOfTheLastThreeMovesUnlessComingCloser) {
  const LeadCase& c = GetParam();
  EXPECT_DOUBLE_EQ(obj_moonstrider_overworld::leadOf(c.xs, c.self), c.lead);
}

// The same positions appear with `self` at 0 and at 500, so only the side changes the result:
// approaching gives 0, and a lead to the left is negative. The slow case also approaches but keeps
// its lead, because so small a movement is not cut.
INSTANTIATE_TEST_SUITE_P(Cases, MoonstriderLead,
                         ::testing::ValuesIn(std::vector<LeadCase>{
                             {"running_away_right", {112, 108, 104, 100, 96, 92}, 0, 8},
                             {"running_towards_it_on_the_right", {112, 108, 104, 100, 96, 92}, 500, 0},
                             {"running_away_left", {88, 92, 96, 100, 104, 108}, 500, -8},
                             {"running_towards_it_on_the_left", {88, 92, 96, 100, 104, 108}, 0, 0},
                             {"standing", {100, 100, 100, 100, 100, 100}, 0, 0},
                             {"slow_steps_towards_it_count", {101, 100.5, 100, 100, 100, 100}, 500, 2.5 / 3},
                         }),
                         [](const auto& p) { return std::string(p.param.name); });

// A moonstrider at (800, 200) and the player far to the left, in battle mode.
obj_moonstrider_overworld* startFree(HazardGame& g, double mazemode = 0, double playerY = 300) {
  g.startMade("room_dark1",
              "inst obj_moonstrider_overworld 800 200\ninst obj_mainchara 100 " + std::to_string(playerY) +
                  "\ninst obj_darkcontroller 0 0\n",
              1600, 960);
  auto* m = g.first<obj_moonstrider_overworld>();
  // Set before the first step, so that the moonstrider never runs a frame in the other mode.
  m->mazemode = mazemode;
  g.step();
  g.player()->battlemode = 1;
  return m;
}

// The frames in which a volley was fired, oldest first, read from the trace. The timing tests
// compare differences between them, not absolute frames.
std::vector<int> volleyFrames(const HazardGame& g) { return trace_test::framesOf(g.traced("moonstrider_volley")); }

TEST(Moonstrider, RestsWithoutShadowOrStarsUntilThePlayerComesNear) {
  HazardGame g;
  obj_moonstrider_overworld* m = startFree(g);
  // Battle mode is on all this time, so 200 frames would be enough for volleys if distance did not
  // keep it at rest.
  g.step(200);
  EXPECT_EQ(m->attackcon, -1);
  EXPECT_EQ(m->introcon, 0);
  EXPECT_TRUE(volleyFrames(g).empty());
  EXPECT_FALSE(g.game().world().find(static_cast<engine::InstanceId>(m->shadow))->visible);
  // 800 - 619 leaves 181 px across.
  g.player()->x = 600;  // its middle (619) within 200 px
  g.step();
  EXPECT_EQ(m->introcon, 2) << "noticed, rising";
  EXPECT_EQ(m->attackcon, 0);
  // The shadow appears one frame after the moonstrider has noticed the player.
  g.step();
  EXPECT_TRUE(g.game().world().find(static_cast<engine::InstanceId>(m->shadow))->visible);
}

TEST(Moonstrider, RisesFor20FramesThenShootsEvery80AndClearsTheOldStarsAtTheWindUp) {
  HazardGame g;
  obj_moonstrider_overworld* m = startFree(g);
  g.player()->x = 600;
  g.player()->cutscene = 1;
  const double y0 = m->y;
  g.step(20);
  EXPECT_EQ(m->introcon, 3);
  EXPECT_EQ(m->y, y0 - 40);
  // The `moonstrider` event covers several happenings, told apart by `what`. Only `engaged` marks
  // the end of the rise, from which the first volley is timed.
  const std::vector<Json> engaged = [&] {
    std::vector<Json> out;
    for (const Json& j : g.traced("moonstrider"))
      if (j["what"] == "engaged") out.push_back(j);
    return out;
  }();
  ASSERT_EQ(engaged.size(), 1u);
  const int rise = engaged[0]["frame"].get<int>();
  global().inv = 1e9;  // no hits, which would freeze the player
  // Three volleys need 60 + 80 + 80 = 220 frames after the rise, so 250 leave some room.
  g.step(250);
  const std::vector<int> volleys = volleyFrames(g);
  ASSERT_GE(volleys.size(), 3u);
  EXPECT_EQ(volleys[0] - rise, 60);
  EXPECT_EQ(volleys[1] - volleys[0], 80);
  EXPECT_EQ(volleys[2] - volleys[1], 80);
  // The first volley's stars went at the second wind-up, 62 frames after it.
  std::vector<int> gone;
  for (const Json& j : g.traced("destroy", "obj_overworldbulletparent")) gone.push_back(j["frame"].get<int>());
  ASSERT_GE(gone.size(), 3u);
  // 62 frames after one volley is 18 before the next, so the old stars are gone before new ones
  // come.
  EXPECT_EQ(gone[0] - volleys[0], 62);
}

TEST(Moonstrider, ItsAttackTimerStandsStillWhileBattleModeIsOff) {
  HazardGame g;
  obj_moonstrider_overworld* m = startFree(g);
  g.player()->x = 600;
  // The rise takes 20 frames, so the timer has been running for a few frames when battle mode goes
  // off. The 200 frames below would pass the first volley's 60 if it kept counting.
  g.step(25);
  g.player()->battlemode = 0;
  const double timer = m->attacktimer;
  g.step(200);
  EXPECT_EQ(m->attacktimer, timer);
  EXPECT_TRUE(volleyFrames(g).empty());
}

TEST(Moonstrider, KeepsBetween150And250PxFromThePlayer) {
  HazardGame g;
  obj_moonstrider_overworld* m = startFree(g);
  g.player()->x = 600;
  global().inv = 1e9;  // no hits
  g.step(200);
  const double gap = m->x - (g.player()->x + g.player()->spriteWidth() / 2);
  // The limits are 50 px wider on both sides than the band it aims for, since it drifts to a stop
  // instead of halting at an exact distance.
  EXPECT_GT(gap, 100);
  EXPECT_LT(gap, 300);
  EXPECT_LT(m->hspeed(), 3) << "friction settles it";
}

TEST(Moonstrider, AVolleyAtAPlayerRunningAwayIsLedBy10Frames) {
  HazardGame g;
  obj_moonstrider_overworld* m = startFree(g);
  g.player()->x = 600;
  global().inv = 1e9;
  // About half of the 60 frames between the rise and the first volley are still to come. The
  // player then walks long enough for the recent positions to hold nothing but walking.
  g.step(40);
  g.hold(kLeft);  // away from it
  // Stops in the frame of the first volley, which is why exactly one is expected below.
  g.stepUntil([&] { return !volleyFrames(g).empty(); }, 200);
  g.release(kLeft);
  const std::vector<Json> v = g.traced("moonstrider_volley");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_LT(v[0]["lead"].get<double>(), -1) << "a walking player's lead";
  EXPECT_EQ(m->shot, 1);
}

TEST(Moonstrider, InMazeModeItNoticesFromBelowRisesFastAndShootsEvery42) {
  HazardGame g;
  obj_moonstrider_overworld* m = startFree(g, 1, 400);
  // 600 px away, far beyond the usual 200. Here only height counts: it stays at rest with the
  // player at y 400 and wakes once y is 100, above its own 200.
  g.player()->x = 1400;
  global().inv = 1e9;
  g.step(30);
  EXPECT_EQ(m->introcon, 0) << "the player is below it";
  g.player()->y = 100;
  const double y0 = m->y;
  g.step(5);
  EXPECT_EQ(m->introcon, 3);
  EXPECT_EQ(m->y, y0 - 40);
  // The timer begins well ahead in the maze, so the first volley comes 24 frames after the rise,
  // sooner than the 42 between later ones.
  EXPECT_EQ(m->attacktimer, 36);
  // The frame counter has already moved past the last frame stepped, and the trace carries that
  // frame's own number.
  const int rise = static_cast<int>(g.game().frame()) - 1;
  g.step(150);
  const std::vector<int> volleys = volleyFrames(g);
  ASSERT_GE(volleys.size(), 3u);
  EXPECT_EQ(volleys[0] - rise, 24);
  EXPECT_EQ(volleys[1] - volleys[0], 42);
  EXPECT_FALSE(g.game().world().find(static_cast<engine::InstanceId>(m->shadow))->visible) << "no shadow in the maze";
}

TEST(MoonstriderBell, RingingWithNoMoonstriderDoesNothing) {
  HazardGame g;
  g.startMade("room_dark1", "inst obj_moonstrider_offswitch 300 100\n" + kPlayer);
  auto* bell = g.first<obj_moonstrider_offswitch>();
  g.step();
  // Calls the interaction directly, so the player need not stand at the bell or press a key.
  scr_interact(*bell);
  EXPECT_EQ(bell->bellcon, 0);
  EXPECT_EQ(g.plays("snd_bell"), 0u);
}

TEST(MoonstriderBell, BeatsItAndItsDefeatWalksOffBeforeThePlayerIsFree) {
  HazardGame g;
  obj_moonstrider_overworld* m = startFree(g);
  g.game().world().create<obj_moonstrider_offswitch>(300, 100);
  g.player()->x = 600;
  global().inv = 1e9;
  // Rise and first volley take about 80 frames, and stars stay for 62 after their volley, so some
  // are in the air when the bell rings.
  g.step(100);
  ASSERT_EQ(m->introcon, 3);
  // Put out by hand, so that the check for 0 below shows the bell sliding the HP panel away.
  g.first<obj_darkcontroller>()->charcon = 1;
  scr_interact(*g.first<obj_moonstrider_offswitch>());
  EXPECT_EQ(g.first<obj_moonstrider_offswitch>()->bellcon, 1);
  EXPECT_EQ(g.plays("snd_bell"), 1u);
  EXPECT_EQ(g.count<obj_overworldbulletparent>(), 0) << "every field bullet removed";
  EXPECT_EQ(g.first<obj_darkcontroller>()->charcon, 0);
  EXPECT_EQ(m->beatcon, 1);
  EXPECT_FALSE(m->visible);
  EXPECT_EQ(g.player()->battlemode, 0);
  ASSERT_EQ(g.count<obj_moonstrider_battle>(), 1);
  // The moonstrider is destroyed during the steps below, after which `m` must not be used. The id
  // can still be looked up and then gives null.
  const engine::InstanceId id = m->id;
  g.step();
  EXPECT_EQ(global().interact, 1) << "held while the defeat plays";
  const int frames = g.stepUntil([&] { return g.game().world().find(id) == nullptr; }, 600);
  EXPECT_LT(frames, 600);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(g.count<obj_moonstrider_battle>(), 0);
  EXPECT_EQ(g.logged("obj_readable_room1"), 0);
  EXPECT_EQ(g.game().world().count(engine::ObjectRegistry::get().find("obj_readable_room1")), 1)
      << "a read zone is left under the fallen body";
}

TEST(MoonstriderGlade, AnArrivalFromTheEastSwapsTheMoonstriderAndTheBell) {
  HazardGame g;
  g.startMade(
      "room_forest_moonstrider",
      "inst obj_moonstrider_overworld 400 200\ninst obj_moonstrider_offswitch 2200 300\ninst obj_mainchara 2400 360\n",
      2560, 720);
  g.step();
  // It takes the x where the bell stood, 2200, but the bell goes to 240 and not to the
  // moonstrider's old 400.
  EXPECT_EQ(g.first<obj_moonstrider_overworld>()->x, 2200);
  EXPECT_EQ(g.first<obj_moonstrider_offswitch>()->x, 240);
}

}  // namespace
}  // namespace korvanith
