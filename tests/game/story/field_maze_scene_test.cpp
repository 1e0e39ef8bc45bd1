// Dadodi's zirer ambush in the field maze: his talk and run, the battle he
// comments on after an unhurt first turn, his victory talk in place of the
// usual one, and Ziriru's remark on the chest's armour.
#include <gtest/gtest.h>

#include "battle/battle_state.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/maze/obj_hethrafightevent.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

constexpr const char* kScene = "obj_hethrafightevent";
constexpr double kCheerEveryone = 2;  // the zirer's third act
constexpr double kZiriru = 3;

// Dava and Ziriru in the maze before the ambush, Dava just short of the
// corner where Dadodi waits.
struct Maze : StoryGame {
  // Plot and party are written before start(), so the room begins with them already in place.
  explicit Maze(double plot = 35, const std::string& lang = "en") : StoryGame("room_field_maze", lang) {
    global().plot = plot;
    global().char_[1] = kZiriru;
    start();
    step(2);
  }
  obj_hethrafightevent* scene() { return game().world().first<obj_hethrafightevent>(); }
  void toTheCorner() {
    // Only the last stretch is walked. The result of holdUntil is dropped, so a scene that fails
    // to trigger within the limit shows up in the caller's next assertion.
    player()->x = 1340;
    player()->y = 860;
    holdUntil(
        kDown, [] { return engine::req(global().interact, 1); }, 120);
  }
  // Dava cheers every zirer; Ziriru, when the act leaves him his turn, defends.
  void cheer() {
    act(0, kCheerEveryone);
    step(2);
    // Checking charturn as well as the menus keeps defend() from being entered for Dava, or after
    // the act has used up Ziriru's turn.
    if (inMenus() && engine::req(battle().charturn, 1)) defend();
  }
  // Cheers every zirer and spares them all: three turns.
  bool winBySparing() {
    if (!stepUntil([&] { return inMenus(); }, 600)) return false;
    cheer();
    // Dava spares slot 0 and Ziriru slot 1, then on the next turn Dava spares slot 2. The battle
    // may also end before a pass begins, which counts as won.
    for (double slot : {0.0, 2.0}) {
      if (!confirmTextsUntil([&] { return inMenus() || !controller(); }, 4000)) return false;
      if (!controller()) return true;
      spare(slot);
      if (engine::req(battle().charturn, 1)) spare(1);
    }
    return confirmTextsUntil([&] { return !controller(); }, 6000);
  }
};

TEST(MazeAmbush, DadodiTalksRunsAndTheZirersComeAtTheirFrames) {
  Maze m;
  m.toTheCorner();
  const int seen = m.frame();
  ASSERT_TRUE(m.stepUntil([&] { return m.frameOf(kScene, 3) >= 0; }, 40));
  // The frame of the sighting is itself the first of the 30: seen at 100, step 3 comes at 129.
  EXPECT_EQ(m.frameOf(kScene, 3), seen + 30 - 1) << "the balloon's 30 frames from the frame the player was seen";
  // How long the talk lasts depends on its pages, so the later steps are timed from step 4 instead
  // of from the sighting.
  ASSERT_TRUE(m.readUntil([&] { return m.frameOf(kScene, 4) >= 0; }));
  const int ran = m.frameOf(kScene, 4);
  ASSERT_TRUE(m.stepUntil([&] { return m.frameOf(kScene, 8) >= 0; }, 100));
  EXPECT_EQ(m.frameOf(kScene, 6), ran + 10);
  EXPECT_EQ(m.frameOf(kScene, 8), ran + 35);
  EXPECT_EQ(global().plot, 36);
  EXPECT_EQ(global().encounterno, 9);
  EXPECT_TRUE(m.game().world().exists<obj_battlecontroller>()) << "the enemies stand where the markers stopped";
  // h holds the ids of the markers, and none of them may still find a live instance once the
  // battle has the real enemies.
  for (engine::InstanceId z : m.scene()->h) EXPECT_EQ(m.game().world().find(z), nullptr);
}

TEST(MazeAmbush, AnUnhurtFirstTurnBringsDadodiInAndTheNextTurnWaitsForHim) {
  Maze m;
  m.toTheCorner();
  ASSERT_TRUE(m.readUntil([&] { return m.game().world().exists<obj_battlecontroller>(); }));
  ASSERT_TRUE(m.stepUntil([&] { return m.inMenus(); }, 600));
  m.cheer();
  ASSERT_TRUE(m.confirmTextsUntil([&] { return m.frameOf(kScene, 17) >= 0; }, 4000));
  EXPECT_EQ(m.frameOf(kScene, 17), m.frameOf(kScene, 15) + 15);
  EXPECT_EQ(m.controller()->noreturn, 1);
  ASSERT_TRUE(m.confirmTextsUntil([&] { return m.frameOf(kScene, 18) >= 0; }, 4000));
  const int closed = m.frameOf(kScene, 18);
  ASSERT_TRUE(m.stepUntil([&] { return m.inMenus(); }, 100));
  // frame() is already one past the frame that opened the menus. With the last page closed at 500
  // it reads 522, so the turn began at 521, one frame after step 20.
  EXPECT_EQ(m.frame() - 1, closed + 21) << "the next turn starts 21 frames after the last page";
  // The result needs no assertion: an unreached step gives -1, which fails the next comparison.
  m.stepUntil([&] { return m.frameOf(kScene, 20) >= 0; }, 40);
  EXPECT_EQ(m.frameOf(kScene, 20), closed + 20);
  EXPECT_EQ(m.controller()->noreturn, 0);
}

TEST(MazeAmbush, AHurtFirstTurnLeavesOnlyTheVictoryTalk) {
  Maze m;
  m.unhurt = false;
  m.dodge = false;
  m.toTheCorner();
  ASSERT_TRUE(m.readUntil([&] { return m.game().world().exists<obj_battlecontroller>(); }));
  // Takes 1 HP from Dava in each frame of the enemies' turn, so the hurt doesn't depend on a
  // bullet landing. The floor keeps him standing: 7 goes to 6, then 5, and stays there.
  m.onFrame = [] {
    if (engine::req(global().mnfight, 2) && global().hp[1] > 5) global().hp[1] -= 1;
  };
  ASSERT_TRUE(m.winBySparing());
  EXPECT_EQ(m.frameOf(kScene, 15), -1);
  EXPECT_GE(m.frameOf(kScene, 30), 0);
}

TEST(MazeAmbush, TheVictoryIsDadodisAndHeStaysToTalk) {
  Maze m;
  m.toTheCorner();
  ASSERT_TRUE(m.readUntil([&] { return m.game().world().exists<obj_battlecontroller>(); }));
  // Read before the win, so that the gain is compared whatever gold the game starts with.
  const double goldBefore = global().gold;
  ASSERT_TRUE(m.winBySparing());
  EXPECT_TRUE(m.shown("obj_hethrafightevent_30_0"));
  EXPECT_FALSE(m.shown("obj_battlecontroller_victory"));
  EXPECT_EQ(global().gold - goldBefore, battle().monstergold[3]);
  // These steps must be over by the time the controller is gone. Had neither been entered, -1
  // would be compared with 14 and fail.
  EXPECT_EQ(m.frameOf(kScene, 33), m.frameOf(kScene, 31) + 15);
  EXPECT_EQ(m.frameOf(kScene, 36), m.frameOf(kScene, 34) + 20);
  // Looked up by the id the scene kept, so another character in the room can't pass for Dadodi.
  const auto* dadodi = m.game().world().find<obj_npc_room>(m.scene()->npc);
  ASSERT_NE(dadodi, nullptr);
  EXPECT_EQ(dadodi->x, 1740);
  m.step(30);
  EXPECT_EQ(global().interact, 0) << "the ordinary end of battle frees the player";
}

struct ArmourCase {
  const char* name;
  double plot;
  bool zared;
  const char* lastPage;
};
// gtest finds this by argument-dependent lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const ArmourCase& c, std::ostream* os) { *os << c.name; }
class MazeArmour : public ::testing::TestWithParam<ArmourCase> {};

TEST_P(MazeArmour, ZiriruRemarksOnceHeWearsIt) {
  const ArmourCase& c = GetParam();
  Maze m(c.plot);
  if (c.zared) global().char_[2] = 2;
  // Arms the remark directly, without playing the chest. From here equipcon goes from 1, waiting,
  // to 2, talking, to -1, done.
  m.scene()->equipcon = 1;
  m.step(3);
  EXPECT_EQ(m.scene()->equipcon, 1) << "nothing while nobody wears it";
  global().chararmor1[1] = 4;
  m.step(3);
  EXPECT_EQ(m.scene()->equipcon, 1) << "Dava wearing it is no cause";
  // The armour arrays are indexed by character number, not party slot: Ziriru is 3 here though he
  // stands in slot 1. Using his second armour cell shows that either one counts, not just the
  // first.
  global().chararmor2[3] = 4;
  m.step(2);
  EXPECT_EQ(m.scene()->equipcon, 2);
  EXPECT_EQ(global().interact, 1);
  ASSERT_TRUE(m.readAll());
  m.step(2);
  EXPECT_EQ(m.scene()->equipcon, -1);
  EXPECT_EQ(global().interact, 0);
  EXPECT_TRUE(m.shown(c.lastPage));
}

INSTANTIATE_TEST_SUITE_P(Remarks, MazeArmour,
                         ::testing::Values(ArmourCase{"Alone", 35, false, "obj_hethrafightevent_armour_2"},
                                           ArmourCase{"WithZaredOnALaterVisit", 39, true,
                                                      "obj_hethrafightevent_armour_zared_8"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith
