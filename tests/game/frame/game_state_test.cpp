// The initial game state and the state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "frame/state/game_state.hpp"
#include "engine/state/globals.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "tests/game/frame/frame_fixture.hpp"

namespace korvanith {
namespace {

using frame_test::FrameGame;

TEST(GameStart, ANewGameStartsWithHeroOneAloneAndTheDefaultVolumes) {
  FrameGame f;
  engine::Game& game = f.make();
  GameState& g = global();
  // Values are dirtied first, so that the zeros expected below show a real reset and not just a
  // fresh state; tempflag[10] is dirtied to show the opposite, that it survives.
  g.flag[900] = 3;
  g.tempflag[10] = 1;
  g.plot = 40;
  scr_gamestart();
  EXPECT_EQ(g.char_, (Reals<3>{1, 0, 0}));
  EXPECT_EQ(g.hp[1], 90);
  EXPECT_EQ(g.maxhp[1], 90);
  EXPECT_EQ(g.gold, 0);
  EXPECT_EQ(g.lv, 1);
  EXPECT_EQ(g.plot, 0);
  EXPECT_EQ(g.keyitem[0], 1);
  EXPECT_EQ(g.phone[0], 201);
  EXPECT_EQ(g.lhp, 20);
  EXPECT_EQ(g.flag[900], 0);
  EXPECT_EQ(g.flag[15], 1);
  EXPECT_EQ(g.flag[16], 0.85);
  EXPECT_EQ(g.flag[17], 0.6);
  EXPECT_EQ(g.flag.size(), kFlagCount);
  EXPECT_EQ(g.tempflag[10], 1);  // not this script's to clear
  // Hero 0 keeps the common attack and defence; only HP and equipment are 0.
  EXPECT_EQ(g.at, (Reals<4>{10, 10, 14, 8}));
  EXPECT_EQ(g.df, (Reals<4>{2, 2, 2, 2}));
  EXPECT_EQ(g.hp[0], 0);
  EXPECT_EQ(g.charweapon, (Reals<4>{0, 1, 2, 3}));
  EXPECT_EQ(g.spell[3][0], 3);
  EXPECT_EQ(g.spell[3][1], 2);
  EXPECT_EQ(g.charauto, (Reals<4>{0, 0, 1, 0}));
  EXPECT_EQ(g.smdir[1], 180);
  EXPECT_EQ(g.smcolor[0], 8388736);
  EXPECT_EQ(g.smcolor[1], 16777215);
  EXPECT_EQ(g.msg[99], " ");
  EXPECT_EQ(g.charname[0], " ");
  // The script reaches beyond the state: the gain of the running game's audio takes the same 0.6
  // as flag[17], so a game has to be made before the call.
  EXPECT_DOUBLE_EQ(game.audio()->masterGain(), 0.6);
}

TEST(GameStart, DumpListsEveryGlobalByNameAndOnlyTheFlagsThatAreSet) {
  FrameGame f;
  f.make();
  scr_gamestart();
  global().flag[9998] = 2;
  const auto dump = nlohmann::json(engine::dumpAllGlobals());
  // The flags are dumped as an object keyed by index, without the zeros. Three keys come from
  // scr_gamestart and "9998" from the line above; one more non-zero flag would break the equality.
  EXPECT_EQ(dump["flag"], nlohmann::json({{"15", 1.0}, {"16", 0.85}, {"17", 0.6}, {"9998", 2.0}}));
  EXPECT_EQ(dump["char"], nlohmann::json({1.0, 0.0, 0.0}));
  // Unlike the flags, the other arrays keep their full length, zeros included.
  EXPECT_EQ(dump["tempflag"].size(), kTempflagCount);
  EXPECT_EQ(dump["item"].size(), kInventoryCells);
  EXPECT_EQ(dump["litem"].size(), kLightCells);
  EXPECT_EQ(dump["bmenucoord"].size(), 20u);
  EXPECT_EQ(dump["bmenucoord"][19].size(), 20u);
  EXPECT_EQ(dump["spell"][3], nlohmann::json({3.0, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
  // The dump is const, so indexing cannot insert a missing key as null: the name has to be listed
  // already, with null as its value.
  EXPECT_TRUE(dump["switchlogin"].is_null());  // does not exist before the start-up sets it
  EXPECT_TRUE(dump.contains("savedata_async_id"));  // the file layer's globals are there too
  EXPECT_TRUE(dump.contains("TIME_STRING"));
}

}  // namespace
}  // namespace korvanith
