// The optional boss's scene (room_cc_virer): the walk in, the falling
// blades and the talk, the battle, and the rewards by the outcome; what
// does not fit, the key item too, waits in the chest of the room before.
// Played from the command line in both languages up to the battle, and in
// the game itself through a battle ended either way, with each list full.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "battle/obj_battlecontroller.hpp"
#include "battle/turn_scripts.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/chests/obj_treasure_room.hpp"
#include "story/castle/virer/obj_virerbattleevent.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"
#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

using namespace trace_test;

// Times the scene from a trace, then plays it inside the test to see what its outcome leaves
// behind. The boss flag carries that outcome: `begin` sets it to 5, the test makes it 6 for a kill
// before winning the battle, and a flag left at 5 is expected to end as 7. The reward, the flags
// for what waits and the chest in the next room follow from that number and from which lists were
// full at the start.
constexpr const char* kScene = "obj_virerbattleevent";
constexpr const char* kRoom = "room_cc_virer";

struct PlayedCase {
  std::string name;
  std::vector<std::string> sets;
};

void PrintTo(const PlayedCase& c, std::ostream* os) { *os << c.name; }

class VirerPlayed : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(VirerPlayed, WalksInTalksAndStartsTheBattle) {
  TestSession session("virer-" + GetParam().name);
  std::vector<std::string> sets = {"plot=165", "char[1]=3", "char[2]=2", "flag[241]=5"};
  sets.insert(sets.end(), GetParam().sets.begin(), GetParam().sets.end());
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, sets, "confirm_every_8.input", 1100);
  const auto steps = played.steps(kScene);
  // Takes a double because a step can lie between whole numbers, such as 15.1 below.
  const auto at = [&](double con) { return scene_test::enteredAt(steps, con); };
  EXPECT_EQ(at(1), 0);
  EXPECT_EQ(at(3), 83) << "the walk in";
  EXPECT_EQ(at(5), 103);
  EXPECT_EQ(at(10) - at(6), 10);
  EXPECT_EQ(at(12) - at(10), 10);
  EXPECT_EQ(at(14) - at(12), 45) << "the jump back";
  EXPECT_EQ(at(17) - at(15.1), 60) << "the stances";
  EXPECT_EQ(at(20) - at(18), 15);
  EXPECT_EQ(at(23) - at(21), 1);
  // With the steps in order, the waits checked here put step 28 at frame 269 or later: 103 + 10 +
  // 10 + 45 + 60 + 15 + 1 + 25.
  EXPECT_EQ(at(28) - at(25), 25) << "the battle controller comes 25 frames after the battle's start";
  ASSERT_EQ(traced(played.trace, "battle_start").size(), 1u);
  EXPECT_EQ(played.global("encounterno"), 25);
  EXPECT_EQ(played.global("specialbattle"), 3);
}

INSTANTIATE_TEST_SUITE_P(ByLanguage, VirerPlayed,
                         ::testing::Values(PlayedCase{"English", {}}, PlayedCase{"Japanese", {"lang=ja"}}),
                         [](const ::testing::TestParamInfo<PlayedCase>& i) { return i.param.name; });

class VirerGame : public puzzle_test::PuzzleGame {
 public:
  // `more` runs last so that a test can replace the values set here, as the one for the empty room
  // does when it turns the boss flag from 5 into 6 or 7. The check before the call is needed
  // because calling an empty std::function throws.
  void begin(std::function<void(GameState&)> more = {}) {
    start(kRoom, [&](GameState& s) {
      s.plot = 165;
      s.char_[1] = 3;
      s.char_[2] = 2;
      s.flag[flags::kOptionalBoss] = 5;
      if (more) more(s);
    });
  }
  obj_virerbattleevent* scene() { return game().world().first<obj_virerbattleevent>(); }
  template <class F>
  bool readUntil(F done, int limit = 4000) {
    for (int f = 0; f < limit; ++f) {
      if (done()) return true;
      if ((d_ex() || game().world().exists<obj_writer>()) && f % 8 == 0)
        confirm(0);
      else
        step();
    }
    return done();
  }
};

// Searches the first 12 slots only, the same 12 the ending test fills, so a miss is begin() + 12
// and not end(). The list must have at least that many entries.
template <class List>
bool holds(const List& list, double id) {
  return std::find(list.begin(), list.begin() + 12, id) != list.begin() + 12;
}

// `kill` also decides which list matters for the reward: weapons after a kill, armour after
// sparing. The key item depends on `keysFull` alone, whichever way the battle ends.
struct EndingCase {
  std::string name;
  bool kill;
  bool keysFull, weaponsFull, armourFull;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class VirerEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(VirerEnding, RewardsByTheOutcomeAndKeepsWhatDoesNotFit) {
  const EndingCase& c = GetParam();
  VirerGame g;
  g.begin([&](GameState& s) {
    // The filler id 1 differs from the key item 13 and from the reward 7, so `holds` can find
    // those only if the scene itself added them.
    for (std::size_t i = 0; i < 12; ++i) {
      if (c.keysFull) s.keyitem[i] = 1;
      if (c.weaponsFull) s.weapon[i] = 1;
      if (c.armourFull) s.armor[i] = 1;
    }
  });
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }));
  // Has to come before the battle is won, while the scene has yet to act on the outcome; for a
  // spared boss nothing is written.
  if (c.kill) global().flag[flags::kOptionalBoss] = 6;  // as the Virer does at 0 HP
  scr_wincombat();
  ASSERT_TRUE(g.readUntil([&] { return g.game().roomName() == "room_cc_prison_previrer"; }, 6000));
  const GameState& s = global();
  EXPECT_EQ(s.flag[flags::kOptionalBoss], c.kill ? 6 : 7);
  EXPECT_EQ(holds(s.keyitem, 13), !c.keysFull);
  EXPECT_EQ(s.flag[flags::kOptionalBossKeyWaits], c.keysFull ? 1 : 0);
  // KilledWeaponsFull, for example, makes this true: weapon 7 must be missing, the reward flag
  // must be 1 and one chest must stand in the next room. SparedArmourFull gives 2 in the same
  // flag. KilledKeyItemsFull leaves it false, so the weapon is handed over and the chest is there
  // for the key item.
  const bool pieceFull = c.kill ? c.weaponsFull : c.armourFull;
  EXPECT_EQ(c.kill ? holds(s.weapon, 7) : holds(s.armor, 7), !pieceFull);
  EXPECT_EQ(s.flag[flags::kOptionalBossReward], pieceFull ? (c.kill ? 1 : 2) : 0);
  EXPECT_EQ(s.entrance, 2);
  g.step(3);
  const bool chest = c.keysFull || pieceFull;
  EXPECT_EQ(g.game().world().count<obj_treasure_room>(), chest ? 1 : 0) << "the chest holds what waits";
}

INSTANTIATE_TEST_SUITE_P(ByOutcome, VirerEnding,
                         ::testing::Values(EndingCase{"Killed", true, false, false, false},
                                           EndingCase{"KilledWeaponsFull", true, false, true, false},
                                           EndingCase{"KilledKeyItemsFull", true, true, false, false},
                                           EndingCase{"Spared", false, false, false, false},
                                           EndingCase{"SparedArmourFull", false, false, false, true},
                                           EndingCase{"SparedKeyItemsFull", false, true, false, false}),
                         [](const ::testing::TestParamInfo<EndingCase>& i) { return i.param.name; });

TEST(VirerEvent, AfterEitherEndingTheRoomIsEmpty) {
  // Each outcome gets a game of its own, so nothing from the first run is left in the second.
  for (double outcome : {6.0, 7.0}) {
    VirerGame g;
    g.begin([&](GameState& s) { s.flag[flags::kOptionalBoss] = outcome; });
    EXPECT_EQ(g.scene(), nullptr);
    EXPECT_EQ(global().interact, 0);
  }
}

TEST(VirerEvent, TheQuickEntryEndsOnTheSameSpotAndSkipsTheTalk) {
  VirerGame g;
  g.begin([](GameState& s) { s.tempflag[virer::kVirerMet] = 1; });
  ASSERT_NE(g.scene(), nullptr);
  EXPECT_EQ(g.scene()->quick, 1);
  // After these 34 frames the three party actors are each compared with their own heromakex entry
  // plus 66, so a start at 100 would have to end at 166.
  g.step(34);
  for (std::size_t i = 0; i < 3; ++i) {
    const engine::Instance* m = g.game().world().find(g.scene()->c[i]);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x, global().heromakex[i] + 66);
  }
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }, 200));
  // The sum is 123 frames, far below the 269 that the full entry needs by the waits in the played
  // test, so a scene that still held the talk would fail here.
  EXPECT_LT(g.game().frame(), 33 + 10 + 10 + 40 + 30) << "no talk before the battle";
}

TEST(VirerEvent, WithFlashingCalmedTheTrianglesStayOff) {
  VirerGame g;
  g.begin([](GameState& s) { s.flag[flags::kStillBoxCorners] = 1; });
  // Waits for step 28, when the battle has begun, before looking at the triangles; `scene()` is
  // tested first because the condition is asked on every turn.
  ASSERT_TRUE(g.readUntil([&] { return g.scene() && engine::rge(g.scene()->con, 28); }));
  g.game().world().with<obj_virerbg_triangle_real>([](obj_virerbg_triangle_real& t) { EXPECT_EQ(t.on, 0); });
}

}  // namespace
}  // namespace korvanith
