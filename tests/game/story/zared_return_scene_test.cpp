// Zared's return in room_field_getzared: she turns, talks with Ziriru, walks
// over, joins under the fanfare and walks on ahead; and the north door that
// the second tile puzzle opens, with Ziriru's word on it.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/encounters/obj_chaseenemy.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/walls.hpp"
#include "story/field/getzared/obj_getzaredevent.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

constexpr const char* kScene = "obj_getzaredevent";
constexpr double kZared = 2, kZiriru = 3;

struct Return : StoryGame {
  explicit Return(double plot = 36, const std::string& lang = "en") : StoryGame("room_field_getzared", lang) {
    global().plot = plot;
    global().char_[1] = kZiriru;
    start();
    step(2);
  }
  obj_getzaredevent* scene() { return game().world().first<obj_getzaredevent>(); }
};

TEST(ZaredReturn, SheJoinsAtTheFramesOfHerWalkAndTheFanfare) {
  Return r;
  ASSERT_TRUE(r.walkTo(r.player()->x, 500, false));
  ASSERT_TRUE(r.holdUntil(kRight, [] { return engine::req(global().interact, 1); }));
  EXPECT_GE(r.player()->x, r.scene()->x - 80);
  ASSERT_TRUE(r.readUntil([&] { return global().plot >= 37; }, {}, 4000));
  EXPECT_EQ(r.frameOf(kScene, 4), r.frameOf(kScene, 2) + 30);
  EXPECT_EQ(r.frameOf(kScene, 3.2), r.frameOf(kScene, 3.1)) << "she walks down in the frame the talk ends";
  EXPECT_EQ(r.frameOf(kScene, 6), r.frameOf(kScene, 5) + 1);
  EXPECT_EQ(r.frameOf(kScene, 7), r.frameOf(kScene, 6) + 1);
  EXPECT_EQ(r.frameOf(kScene, 9), r.frameOf(kScene, 7) + 340) << "the fanfare's text holds for its whole time";
  EXPECT_EQ(r.frameOf(kScene, 13), r.frameOf(kScene, 10) + 320) << "the second text holds for its whole time";
  r.step(2);
  EXPECT_EQ(global().plot, 37);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(global().char_[1], kZiriru);
  EXPECT_EQ(global().char_[2], kZared);
  EXPECT_EQ(global().facing, 0);
  const double x = r.scene()->x;
  r.step(10);
  EXPECT_EQ(r.scene()->x, x - 10) << "she walks on ahead, never stopped";
}

TEST(ZaredReturn, WithNoFollowerToWalkUpToSheStopsWhereSheIs) {
  Return r;
  ASSERT_TRUE(r.walkTo(r.player()->x, 500, false));
  ASSERT_TRUE(r.holdUntil(kRight, [] { return engine::req(global().interact, 1); }));
  ASSERT_TRUE(r.readUntil([&] { return engine::req(r.scene()->con, 3.2); }));
  if (engine::Instance* f = r.game().world().find(caterpillarGlobals().cinstance[0])) f->destroy();
  ASSERT_TRUE(r.stepUntil([&] { return engine::req(r.scene()->con, 3.4); }, 200));
  EXPECT_TRUE(r.logHas("no follower to walk up to"));
  ASSERT_TRUE(r.readUntil([] { return global().plot >= 37; }, {}, 3000));
}

struct DoorCase {
  const char* name;
  double plot;
  bool walled, checkers, remark;
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }
class NorthDoor : public ::testing::TestWithParam<DoorCase> {};

TEST_P(NorthDoor, FollowsTheStory) {
  const DoorCase& c = GetParam();
  Return r(c.plot);
  EXPECT_EQ(r.scene()->con, -1);
  EXPECT_FALSE(r.scene()->visible);
  EXPECT_EQ(r.game().world().find(r.scene()->block) != nullptr, c.walled);
  const auto* checkers = r.game().world().find<obj_chaseenemy>(r.scene()->zirer);
  EXPECT_EQ(checkers != nullptr, c.checkers);
  if (checkers) {
    EXPECT_EQ(checkers->radius, 30);
  }
  // The door's picture over the doorway; shut, one wall three wide in it;
  // open, walls either side and the door in it at twice its size.
  const auto* picture = r.game().world().find(r.scene()->doormarker);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->x, 400);
  EXPECT_EQ(picture->y, 40);
  std::vector<std::tuple<double, double, double>> walls;
  r.game().world().with<obj_soliddark>([&](obj_soliddark& w) {
    if (w.y == 120 && w.x > 300 && w.x < 600) walls.emplace_back(w.x, w.y, w.image_xscale);
  });
  using Walls = std::vector<std::tuple<double, double, double>>;
  const Walls expected = c.walled ? Walls{{400, 120, 3}} : Walls{{380, 120, 1}, {500, 120, 1}};
  EXPECT_EQ(walls, expected);
  const auto* door = r.game().world().first<obj_doorA>();
  EXPECT_EQ(door != nullptr, !c.walled) << "no door behind the wall";
  if (door) {
    EXPECT_EQ(door->id, r.scene()->door);
    const auto placed = std::make_tuple(door->x, door->y, door->image_xscale, door->image_yscale);
    EXPECT_EQ(placed, std::make_tuple(440.0, 120.0, 2.0, 2.0));
  }
  r.step(4);
  EXPECT_EQ(global().interact, c.remark ? 1 : 0);
  if (c.remark) {
    ASSERT_TRUE(r.readAll());
    r.step(2);
    EXPECT_EQ(global().plot, 39);
    EXPECT_EQ(r.scene()->rcon, 3);
    EXPECT_TRUE(r.shown("obj_getzaredevent_door_nopractice_0"));
  }
  // Up the way to the doorway: through it to the field beyond once it is open.
  global().inv = 1e9;
  ASSERT_TRUE(r.walkTo(430, 200, true, 900));
  r.holdUntil(
      kUp, [&] { return r.room() != "room_field_getzared"; }, 120);
  EXPECT_EQ(r.room(), c.walled ? "room_field_getzared" : "room_field3");
}

INSTANTIATE_TEST_SUITE_P(Visits, NorthDoor,
                         ::testing::Values(DoorCase{"ShutAfterTheReturn", 37, true, false, false},
                                           DoorCase{"OpenWithTheRemark", 38, false, true, true},
                                           DoorCase{"OpenAfterTheRemark", 39, false, true, false},
                                           DoorCase{"OpenOnceTheCheckersIsMet", 40, false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith
