// The fight against Zared and Dadodi in the forest (room_forest_fightzared):
// the ambush played from the command line with its steps at their frames,
// first and later tries; the fight won, and lost, revived in the clearing
// before the room and won on the way back, each ending with Zared back in
// the party and `plot` 130; and the room afterwards.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/damage/party_damage.hpp"
#include "battle/heroes/enemy_damage.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/characters/room_characters.hpp"
#include "save/savepoint/obj_savepoint.hpp"
#include "story/field/forest/obj_zaredanddadodi_event.hpp"
#include "tests/game/bosses/boss_fixture.hpp"
#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

using Steps = std::vector<std::pair<double, int>>;
using namespace gametest::keys;

constexpr const char* kScene = "obj_zaredanddadodi_event";
constexpr const char* kRoom = "room_forest_fightzared";
constexpr double kDava = 1, kZared = 2, kZiriru = 3;
constexpr double kPairsEncounter = 31;

struct AmbushCase {
  std::string name;
  std::vector<std::string> sets;
  int approach;  // frames from the party passing to the first talk
  int lightUp;   // frames the robot takes to light up
};
void PrintTo(const AmbushCase& c, std::ostream* os) { *os << c.name; }

// The frame the scene first held the player: the party passing it.
int heldAt(const std::string& trace) {
  for (const trace_test::Json& j : trace_test::traceLines(trace))
    if (j["event"] == "global" && j["name"] == "interact" && j["new"].is_number() && j["new"].get<double>() == 1)
      return static_cast<int>(j["frame"].get<double>());
  ADD_FAILURE() << "the player was never held";
  return -1;
}

class ForestAmbush : public ::testing::TestWithParam<AmbushCase> {};

// The walk in and the pan, the talk, the robot lighting up, the talk; the
// pair's walk in (40) and halt (20); the blast (70 frames); Zared's stance
// (20 frames once it has struck); Dadodi's lap and the question, then the battle.
TEST_P(ForestAmbush, PlaysItsStepsAtTheirFramesUpToTheBattle) {
  TestSession session("forest-ambush-" + GetParam().name);
  std::vector<std::string> sets = {"plot=120", "char[1]=3"};
  for (const std::string& s : GetParam().sets) sets.push_back(s);
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, sets, "forest_ambush.input", 2400);
  const Steps steps = played.steps(kScene);
  EXPECT_EQ(scene_test::enteredAt(steps, 2) - heldAt(played.trace), GetParam().approach);
  EXPECT_EQ(scene_test::enteredAt(steps, 4) - scene_test::enteredAt(steps, 3), GetParam().lightUp);
  EXPECT_EQ(scene_test::enteredAt(steps, 19) - scene_test::enteredAt(steps, 17), 40);
  EXPECT_EQ(scene_test::enteredAt(steps, 21) - scene_test::enteredAt(steps, 19), 20);
  EXPECT_EQ(scene_test::enteredAt(steps, 21.3) - scene_test::enteredAt(steps, 21.2), 69);
  EXPECT_EQ(scene_test::enteredAt(steps, 29) - scene_test::enteredAt(steps, 27), 39);
  const std::vector<trace_test::Json> battles = trace_test::traced(played.trace, "battle_start");
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0]["encounter"], kPairsEncounter);
  EXPECT_EQ(battles[0]["specialbattle"], 3);
  EXPECT_EQ(scene_test::enteredAt(steps, 35), static_cast<int>(battles[0]["frame"].get<double>()));
}

INSTANTIATE_TEST_SUITE_P(ByTry, ForestAmbush,
                         ::testing::Values(AmbushCase{"FirstTry", {}, 90, 59},
                                           AmbushCase{"SecondTry", {"flag[250]=1"}, 45, 29},
                                           AmbushCase{"LaterTryInJapanese", {"flag[250]=4", "lang=ja"}, 45, 29}),
                         [](const ::testing::TestParamInfo<AmbushCase>& i) { return i.param.name; });

// The whole visit in the game itself.
class FightVisit : public boss_test::BossGame {
 public:
  explicit FightVisit(double plot = 120) : BossGame(kPairsEncounter) {
    options().room = kRoom;
    make();
    global().plot = plot;
    global().char_ = {kDava, kZiriru, 0};
    start();
  }
  obj_zaredanddadodi_event* scene() { return game().world().first<obj_zaredanddadodi_event>(); }
  // Walks right into the ambush and reads on into the battle.
  bool intoTheBattle() {
    setKey(kRight, true);
    const bool held = stepUntil([&] { return scene() && !engine::req(scene()->con, 0); }, 600);
    setKey(kRight, false);
    return held && confirmTextsUntil([&] { return game().world().exists<obj_battlecontroller>(); }, 4000);
  }
  // One blow larger than all of Dadodi's HP ends the fight on his floor.
  void winAtOnce() {
    toMenus();
    step(2);
    scr_damage_enemy(1, 5000, 0);
    defend();
    for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
      step();
      if (inMenus() && engine::req(battle().charturn, 1)) defend();
    }
    confirmTextsUntil([&] { return battleOver(); }, 4000);
  }
};

void expectZaredBack(FightVisit& v) {
  ASSERT_TRUE(v.confirmTextsUntil([&] { return v.scene() && engine::req(v.scene()->con, 99); }, 6000));
  EXPECT_EQ(global().plot, 130);
  EXPECT_EQ(global().char_[0], kDava);
  EXPECT_EQ(global().char_[1], kZiriru);
  EXPECT_EQ(global().char_[2], kZared);
  EXPECT_EQ(global().flag[flags::kDadodiWalk], 1);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(v.game().world().count<obj_savepoint>(), 1);
  EXPECT_EQ(v.game().world().count<obj_npc_room>(), 1) << "Dadodi stands there";
  const obj_mainchara* p = v.game().world().first<obj_mainchara>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->visible);
  EXPECT_EQ(p->cutscene, 0);
}

TEST(ForestFight, WonZaredRejoinsAndThePlotIs130) {
  FightVisit v;
  ASSERT_TRUE(v.intoTheBattle()) << (v.scene() ? v.scene()->con : -1) << " "
                                 << v.game().world().first<obj_mainchara>()->x << " " << v.game().roomName();
  EXPECT_EQ(global().flag[flags::kDuoTries], 1);
  v.winAtOnce();
  ASSERT_TRUE(v.battleOver());
  expectZaredBack(v);
}

TEST(ForestFight, LostTheClearingRevivesThePartyAndTheShorterRetryIsWon) {
  FightVisit v;
  ASSERT_TRUE(v.intoTheBattle());
  // Both defend, and a blow in the pair's turn downs them both.
  v.toMenus();
  v.defend();
  for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
    v.step();
    if (v.inMenus() && engine::req(battle().charturn, 1)) v.defend();
  }
  ASSERT_TRUE(v.confirmTextsUntil([&] { return v.game().world().exists<obj_heart>(); }, 3000));
  double everyone = 3;
  global().inv = -1;
  scr_damage_all(1000, everyone);
  v.step(2);
  EXPECT_EQ(v.game().roomName(), "room_forest_savepoint3")
      << "no game over " << global().myfight << " " << global().mnfight << " " << global().hp[1] << " "
      << global().hp[3] << " " << v.game().world().exists<obj_battlecontroller>() << " " << v.scene()->con;
  EXPECT_EQ(global().plot, 120);
  EXPECT_EQ(global().flag[flags::kDuoTries], 1);
  ASSERT_EQ(v.game().roomName(), "room_forest_savepoint3");
  ASSERT_TRUE(v.stepUntil([&] { return engine::req(global().interact, 0); }, 2000));
  EXPECT_GE(global().hp[1], 1);
  // Back to the right into the fight's room.
  v.setKey(kRight, true);
  ASSERT_TRUE(v.stepUntil([&] { return v.game().roomName() == kRoom; }, 1200));
  v.setKey(kRight, false);
  ASSERT_NE(v.scene(), nullptr);
  EXPECT_EQ(v.scene()->con, 0) << "the scene plays again";
  ASSERT_TRUE(v.intoTheBattle());
  EXPECT_EQ(global().flag[flags::kDuoTries], 2);
  v.winAtOnce();
  ASSERT_TRUE(v.battleOver());
  expectZaredBack(v);
}

// After the fight the way back is closed: Ziriru turns Dava round.
TEST(ForestFight, AfterItTheWayBackBouncesDava) {
  FightVisit v(130);
  ASSERT_NE(v.scene(), nullptr);
  EXPECT_EQ(v.scene()->con, 99);
  EXPECT_EQ(v.game().world().count<obj_npc_room>(), 1) << "the room's standing Dadodi stays";
  v.setKey(kLeft, true);
  ASSERT_TRUE(v.stepUntil([&] { return engine::req(v.scene()->con, 100); }, 200));
  v.setKey(kLeft, false);
  EXPECT_EQ(v.game().world().first<obj_mainchara>()->x, 82);
  ASSERT_TRUE(v.confirmTextsUntil([&] { return engine::req(v.scene()->con, 99); }, 600));
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(v.game().roomName(), kRoom);
}

}  // namespace
}  // namespace korvanith
