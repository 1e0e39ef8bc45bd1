// The field controller every room holds: the dark world's makes the party's
// followers as its room begins; either one answers the menu button.
#include <gtest/gtest.h>

#include "frame/state/game_state.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/lightmenu/obj_overworldc.hpp"
#include "tests/game/frame/frame_fixture.hpp"

namespace korvanith {
namespace {

using frame_test::FrameGame;

TEST(FieldControllers, ADarkRoomMakesTheFollowersOfTheParty) {
  FrameGame f;
  f.startIn("room_dark1", [] {
    global().plot = 11;     // awake: the room's wake-up does not play
    global().char_[1] = 2;  // Zared
    global().char_[2] = 3;  // Ziriru
  });
  ASSERT_TRUE(f.game().world().exists<obj_darkcontroller>());
  EXPECT_EQ(f.game().world().count<obj_caterpillarchara>(), 2);
  const auto& c = caterpillarGlobals().cinstance;
  EXPECT_NE(f.game().world().find(c[0]), nullptr);
  EXPECT_NE(f.game().world().find(c[1]), nullptr);
}

TEST(FieldControllers, TheMenuButtonOpensTheControllerOfTheRoom) {
  struct Case {
    const char* room;
    bool dark;
  };
  for (const Case c : {Case{"room_dorhouse", false}, Case{"room_dark1", true}}) {
    SCOPED_TRACE(c.room);
    FrameGame f;
    f.startIn(c.room, [] { global().plot = 11; });  // awake: room_dark1's wake-up does not play
    EXPECT_EQ(f.game().world().exists<obj_darkcontroller>(), c.dark);
    EXPECT_EQ(f.game().world().exists<obj_overworldc>(), !c.dark);
    f.step(3);
    f.key('C', true);
    f.step();
    EXPECT_EQ(global().interact, 5) << "the menu is open";
    f.key('C', false);
    f.step(3);
    f.key('X', true);  // cancel closes it
    f.step();
    f.key('X', false);
    f.step(10);
    EXPECT_EQ(global().interact, 0) << "and gives the player back";
  }
}

}  // namespace
}  // namespace korvanith
