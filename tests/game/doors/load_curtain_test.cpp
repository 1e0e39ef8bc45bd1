// The load curtain: to black over 13 frames, the load at full black, and
// back to clear over the loaded room.
#include <gtest/gtest.h>

#include <string>

#include "overworld/doors/obj_loadscreen.hpp"
#include "tests/game/doors/door_fixture.hpp"

namespace korvanith {
namespace {

using namespace door_test;

class LoadCurtain : public ::testing::Test {
 protected:
  void TearDown() override { setLoadRoutine({}); }
};

TEST_F(LoadCurtain, FadesOutLoadsAtBlackAndFadesBackOverTheLoadedRoom) {
  DoorGame g;
  g.room("PLACE_MENU", "inst obj_loadscreen 0 0\n");
  g.room("room_town_north", "inst obj_mainchara 100 100\n");
  g.start("PLACE_MENU");
  auto* curtain = g.game().world().first<obj_loadscreen>();
  ASSERT_NE(curtain, nullptr);
  const engine::InstanceId id = curtain->id;
  EXPECT_DOUBLE_EQ(curtain->image_alpha, 0);
  EXPECT_DOUBLE_EQ(curtain->length, g.game().display().size().w);  // the window, in pixels
  EXPECT_DOUBLE_EQ(curtain->height, g.game().display().size().h);
  int loads = 0;
  double alphaAtLoad = -1;
  setLoadRoutine([&] {
    ++loads;
    alphaAtLoad = g.game().world().find<obj_loadscreen>(id)->image_alpha;
    g.game().gotoRoom("room_town_north");
  });
  g.step(5);
  EXPECT_DOUBLE_EQ(curtain->image_alpha, 0);  // waiting for the menu
  EXPECT_DOUBLE_EQ(curtain->save_ready, 0);

  curtain->loaded = true;
  for (int frame = 1; frame <= 13; ++frame) {
    g.step();
    EXPECT_NEAR(curtain->image_alpha, frame == 13 ? 1 : 0.08 * frame, 1e-9) << "frame " << frame;
    EXPECT_DOUBLE_EQ(curtain->save_ready, 1);
  }
  EXPECT_EQ(loads, 0);
  g.step();  // at full black: the load, and the way back begins
  EXPECT_EQ(loads, 1);
  EXPECT_DOUBLE_EQ(alphaAtLoad, 1);
  EXPECT_EQ(g.roomName(), "room_town_north");
  curtain = g.game().world().find<obj_loadscreen>(id);
  ASSERT_NE(curtain, nullptr);
  EXPECT_DOUBLE_EQ(curtain->save_ready, 3);
  EXPECT_NEAR(curtain->image_alpha, 0.92, 1e-9);
  g.step(11);
  ASSERT_NE(g.game().world().find(id), nullptr);
  EXPECT_NEAR(curtain->image_alpha, 0.04, 1e-9);
  g.step();
  EXPECT_EQ(g.game().world().find(id), nullptr);
  EXPECT_EQ(loads, 1);
}

TEST_F(LoadCurtain, WithoutALoadRoutineItFadesBackInPlace) {
  DoorGame g;
  g.room("PLACE_MENU", "inst obj_loadscreen 0 0\n");
  g.start("PLACE_MENU");
  setLoadRoutine({});  // the boot plugs in the save system's
  const engine::InstanceId id = g.game().world().first<obj_loadscreen>()->id;
  g.game().world().first<obj_loadscreen>()->loaded = true;
  g.step(40);
  EXPECT_EQ(g.game().world().find(id), nullptr);
  EXPECT_EQ(g.roomName(), "PLACE_MENU");
  EXPECT_EQ(g.linesMentioning("obj_loadscreen"), 1);
}

}  // namespace
}  // namespace korvanith
