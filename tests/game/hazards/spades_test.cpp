// The field spades fade in and cannot hit before they are fully opaque: a
// plain spade from alpha 0 turns dangerous on its 11th frame, a wobble spade
// thrown at alpha 0.7 on its 4th, a homing spade on its 11th, after setting
// off at the player on its 2nd. The frames count on the 1e-5 tolerance, as
// ten steps of 0.1 fall short of 1 in floating point. The chase rooms remove
// or wrap their spades at their edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/geometry.hpp"
#include "overworld/hazards/spades/obj_overworld_spade.hpp"
#include "tests/case_names.hpp"
#include "tests/game/hazards/hazard_fixture.hpp"

namespace korvanith {
namespace {

using namespace hazard_test;

struct ActivationCase {
  const char* name;
  bool homing;
  double alpha;
  int activeOnFrame;
};
void PrintTo(const ActivationCase& c, std::ostream* out) { *out << c.name; }
class SpadeActivation : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(SpadeActivation, TurnsDangerousOnTheFrameItIsOpaque) {
  const ActivationCase& c = GetParam();
  HazardGame g;
  g.startMade("room_dark1", kPlayer);
  g.step();
  obj_overworld_spade* s = c.homing ? g.game().world().create<obj_overworld_spade_homing>(500, 300)
                                    : g.game().world().create<obj_overworld_spade>(500, 300);
  s->image_alpha = c.alpha;
  for (int frame = 1; frame < c.activeOnFrame; ++frame) {
    g.step();
    ASSERT_EQ(s->active, 0) << "frame " << frame;
  }
  g.step();
  EXPECT_EQ(s->active, 1);
  const std::vector<Json> active = g.traced("spade_active");
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]["age"].get<double>(), c.activeOnFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpadeActivation,
                         ::testing::ValuesIn(std::vector<ActivationCase>{
                             {"plain_from_transparent", false, 0, 11},
                             {"wobble_from_seven_tenths", false, 0.7, 4},
                             {"homing_from_transparent", true, 0, 11},
                         }),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HomingSpade, SetsOffAtThePlayersMiddleOnItsSecondFrame) {
  HazardGame g;
  g.startMade("room_dark1", kPlayer);
  g.step();
  auto* s = g.game().world().create<obj_overworld_spade_homing>(400, 300);
  EXPECT_EQ(s->damage, 20);
  g.step();
  EXPECT_EQ(s->speed(), 0);
  g.step();
  EXPECT_EQ(s->speed(), 8);
  EXPECT_NEAR(s->direction(), engine::pointDirection(400, 300, kPlayerX + 20, kPlayerY + 50), 1e-9);
  EXPECT_NEAR(s->image_angle, s->direction(), 1e-9);
}

struct EdgeCase {
  const char* name;
  const char* room;
  double x, y;
  bool gone;
  double xAfter;
};
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }
class SpadeEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SpadeEdges, LeaveOrWrapByRoom) {
  const EdgeCase& c = GetParam();
  HazardGame g;
  g.startMade(c.room, kPlayer, 2400, 1400);
  g.step();
  const engine::InstanceId id = g.game().world().create<obj_overworld_spade>(c.x, c.y)->id;
  g.step();
  engine::Instance* s = g.game().world().find(id);
  ASSERT_EQ(s == nullptr, c.gone);
  if (s) {
    EXPECT_EQ(s->x, c.xAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpadeEdges,
                         ::testing::ValuesIn(std::vector<EdgeCase>{
                             {"slide_right_edge", "room_dark_chase2", 681, 300, true, 0},
                             {"slide_left_edge", "room_dark_chase2", -41, 300, true, 0},
                             {"slide_keeps_spades_far_below", "room_dark_chase2", 300, 1300, false, 300},
                             {"chase_wraps_right", "room_dark_chase1", 800, 300, false, -100},
                             {"chase_wraps_left", "room_dark_chase1", -200, 300, false, 700},
                             {"below_the_view", "room_dark1", 300, 601, true, 0},
                             {"far_above_the_view", "room_dark1", 300, -801, true, 0},
                             {"inside", "room_dark1", 300, 300, false, 300},
                         }),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith
