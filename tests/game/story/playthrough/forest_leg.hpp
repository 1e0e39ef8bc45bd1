#pragma once
// The forest played as a player plays it, from the end of the field to the
// capture at the card castle: the doors walked through, every text read,
// the puzzles pressed out on their buttons and the battles spared (or,
// played the killing way, fought down, but for the pair's).
//
// Needs on entry: room_field_checkersboss with its checkers' scene behind
// (`plot` 60), or room_field_forest where that scene moves the party on, the party Dava and Ziriru, as that scene
// leaves them, and at least 40 gold for the bake sale. Leaves: room_cc_prison_cells entered by the capture, Dava alone,
// `plot` 130 (the capture raises none of its own), the robot of speed in its record and `flag` 229 at 12.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_state.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "enemies/vediva/obj_vediva_enemy.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/maze/maze_rules.hpp"
#include "story/field/robot/obj_zuvivocontroller.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/playthrough/autopilot.hpp"
#include "tests/game/story/playthrough/leg.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith::playthrough {

inline constexpr double kDava = 1, kZared = 2, kZiriru = 3;

// The act a player who spares everyone picks against each kind of enemy
// met on the way (its slot in the ACT list), and whether its window wants
// confirm pressed fast.
struct SparingActs {
  const char* enemy;
  std::vector<double> slots;  // taken in turn, one a turn
};
inline const SparingActs kSparingActs[] = {
    {"obj_diverav_enemy", {1}},     // blow the dust off it
    {"obj_clubsenemy", {2, 3, 5}},  // share, agree, wait: each pays once
    {"obj_vediva_enemy", {1}},      // rebuild it in order
};

inline std::string enemyIn(story_test::StoryGame& g, std::size_t slot) {
  const engine::Instance* e = g.game().world().find(static_cast<engine::InstanceId>(battle().monsterinstance[slot]));
  return e ? e->objectName() : "";
}

inline constexpr std::size_t kPairsDadodi = 1;  // Dadodi's slot in the fight against the pair
inline constexpr double kPairsWay[] = {1, 2};   // his talk, and the talk with Ziriru, in the ACT list

// The vediva's rebuild: its middle pieces picked in their order, the menu
// button pressed as each wanted one floats within reach.
inline void rebuildInOrder(story_test::StoryGame& g, std::size_t slot) {
  auto* v = dynamic_cast<obj_vediva_enemy*>(
      g.game().world().find(static_cast<engine::InstanceId>(battle().monsterinstance[slot])));
  if (!v || !g.confirmTextsUntil([&] { return engine::req(v->swaptime, 2); }, 600)) {
    ADD_FAILURE() << "the vediva's pieces never came";
    return;
  }
  for (int f = 0; f < 2000 && v->selecttotal < 3; ++f) {
    const int reach = v->pieceInReach();
    const auto n = static_cast<std::size_t>(v->selecttotal);
    if (reach >= 0 && v->threebuffer < 0 && engine::req(v->part[static_cast<std::size_t>(reach) + 1], n + 1.0))
      g.tap(kMenuKey);
    else
      g.step();
  }
}

// Wins the running battle without a blow: the leader acts on the first enemy
// still there until it can be spared (first, while the automatic Zared would
// strike it, with the act that makes her miss), then spares it; the others
// defend.
inline bool spareTheBattle(story_test::StoryGame& g) {
  const auto over = [&] { return !g.game().world().exists<obj_battlecontroller>(); };
  std::size_t acted = 0;
  bool rebuild = false;
  for (int turn = 0; turn < 30; ++turn) {
    if (!g.confirmTextsUntil([&] { return over() || g.inMenus(); }, 6000)) {
      ADD_FAILURE() << "the battle stands still: myfight " << global().myfight << ", mnfight " << global().mnfight;
      return false;
    }
    if (over()) return true;
    std::size_t slot = 0;
    while (slot < 3 && engine::req(global().monster[slot], 0)) ++slot;
    if (slot == 3) return false;
    if (enemyIn(g, kPairsDadodi) == "obj_dadodiboss3") {
      // Zared and Dadodi: talked to, alone and with Ziriru by turns, until
      // Dadodi blocks his ears and gives up.
      g.act(static_cast<double>(kPairsDadodi), kPairsWay[acted++ % 2]);
    } else if (const double miss = zaredMissAct(slot); miss >= 0) {
      g.act(static_cast<double>(slot), miss);
    } else if (battle().mercymod[slot] >= 100) {
      g.spare(static_cast<double>(slot));
    } else {
      const std::string kind = enemyIn(g, slot);
      double act = -1;
      for (const SparingActs& a : kSparingActs)
        if (kind == a.enemy) act = a.slots[acted++ % a.slots.size()];
      if (act < 0) {
        ADD_FAILURE() << "no sparing act for " << kind;
        return false;
      }
      g.act(static_cast<double>(slot), act);
      rebuild = kind == "obj_vediva_enemy";
    }
    for (int i = 0; i < 20 && g.inMenus() && battle().charturn > 0; ++i) g.defend();
    if (rebuild) rebuildInOrder(g, slot);
    rebuild = false;
  }
  return over();
}

// Wins the running battle the given way: without a blow as above, or by
// fighting every enemy down (a boss's battle is still played its own way).
inline bool winTheBattleOnTheWay(story_test::StoryGame& g, Way way) {
  if (way == Way::Spare || bossInTheBattle(g)) return spareTheBattle(g);
  return Autopilot(g, Way::Kill).win();
}

// The party's three slots.
inline std::vector<double> partyNow() { return {global().char_[0], global().char_[1], global().char_[2]}; }

class ForestWalk {
 public:
  static constexpr const char* kHiddenRoom = "room_man";

  // Any battle that starts on the way (an enemy of the paths catching the
  // party) is spared before the walk goes on; the hazards of the paths are
  // kept from harm, as the road's other runs keep them, so that the walk
  // does not hang on how well it dodges.
  explicit ForestWalk(story_test::StoryGame& g, Way way = Way::Spare) : g_(g), way_(way), w_(g.game()) {
    const auto upkeep = [this] {
      if (global().inv < 5) global().inv = 10;
      spareAnyBattle();
      readAnyTalk();
    };
    w_.eachFrame = upkeep;
    g_.onFrame = upkeep;
  }
  ~ForestWalk() { g_.onFrame = nullptr; }

  // Through the door of the running room that leads to `next`.
  void through(const std::string& next, const std::vector<route_test::Point>& via = {}) {
    const std::string from = g_.room();
    walking_ = true;
    const std::string why = w_.walkTo(next, via);
    walking_ = false;
    ASSERT_EQ(why, "") << "from " << from;
    ASSERT_EQ(g_.room(), next);
  }
  // Through the dark way's east door to `next`. Once in fifty, while it is
  // unseen, that door leads to a hidden room instead, whose own door goes
  // back to the bake sale's clearing: a player who finds it walks round.
  void throughTheDarkWay(const std::string& next) {
    for (int tries = 0; tries < 3; ++tries) {
      walking_ = true;
      const std::string why = w_.walkTo(next, {});
      walking_ = false;
      if (g_.room() != kHiddenRoom) {
        ASSERT_EQ(why, "") << "from the dark way";
        ASSERT_EQ(g_.room(), next);
        return;
      }
      for (const char* back : {"room_forest_savepoint2", "room_forest_area4", "room_forest_area5"})
        ASSERT_NO_FATAL_FAILURE(through(back));
    }
    FAIL() << "the dark way's door kept leading to the hidden room";
  }
  // Walks on towards (x, y) until a scene holds the player, then reads it
  // until `done`.
  void meet(double x, double y, const std::function<bool()>& done, std::vector<double> answers = {}) {
    ASSERT_TRUE(g_.walkTo(x, y) || global().interact != 0) << "never held: " << where();
    ASSERT_TRUE(g_.readUntil(done, std::move(answers), 12000)) << "the scene never ended: " << where();
    g_.releaseArrows();
  }

  // Presses the suit button at (x, y) from below, as a player does.
  void pressButton(double x, double y) {
    ASSERT_TRUE(g_.walkTo(x, y + 40, false)) << "to the button at " << x << " in " << g_.room();
    g_.setKey(story_test::kUp, true);  // up against it
    g_.step(20);
    g_.setKey(story_test::kUp, false);
    g_.tap(story_test::kConfirm);
    g_.step(8);
  }
  void pressButtons(const std::vector<double>& xs, double y) {
    for (double x : xs) ASSERT_NO_FATAL_FAILURE(pressButton(x, y));
  }
  // Faces `arrow`'s way, confirms and reads what comes.
  void talk(int arrow, std::vector<double> answers = {}) {
    g_.setKey(arrow, true);
    g_.step(20);
    g_.setKey(arrow, false);
    g_.tap(story_test::kConfirm);
    ASSERT_TRUE(g_.readAll(std::move(answers))) << where();
    g_.step(2);
  }
  // Builds a robot in the builder: each part's list opened, walked down to
  // the option and confirmed, then the finish entry and its yes; the keys
  // five frames apart, so that no lockout swallows one.
  void buildRobot(const std::vector<int>& parts) {
    const auto press = [&](int key) {
      g_.setKey(key, true);
      g_.step();
      g_.setKey(key, false);
      g_.step(4);
    };
    for (int option : parts) {
      press(story_test::kConfirm);
      for (int i = 0; i < option; ++i) press(story_test::kDown);
      press(story_test::kConfirm);
      press(story_test::kDown);
    }
    press(story_test::kConfirm);  // finish
    press(story_test::kConfirm);  // yes
  }
  // One pass of a maze room: out by the exit no guide takes, as the
  // guides show it, up through its door until the pass changes.
  void mazePass() {
    const double progress = global().flag[flags::kMazeProgress];
    const std::optional<maze::Configuration> pass = maze::configuration(progress);
    ASSERT_TRUE(pass.has_value()) << "pass " << progress;
    const double x = kMazeExitMiddles[static_cast<std::size_t>(pass->proper_choice)] - kHalfWidth;
    // Across on a lane clear of the pass's hazards: the dancers and pits
    // stand in the middle of the room.
    bool there = false;
    for (int tries = 0; tries < 6 && !there; ++tries)
      there = g_.walkTo(g_.player()->x, kMazeLanes[tries % 3], false, 200) && g_.walkTo(x, g_.player()->y, true, 200);
    ASSERT_TRUE(there) << "to the exit " << pass->proper_choice << ": " << where();
    const std::string from = g_.room();
    ASSERT_TRUE(
        g_.holdUntil(story_test::kUp,
                     [&] { return g_.room() != from || !engine::req(global().flag[flags::kMazeProgress], progress); }))
        << "out by the exit " << pass->proper_choice << ": " << where();
    ASSERT_TRUE(g_.stepUntil([&] { return g_.player() && global().interact == 0; }, 300)) << where();
  }
  int battles() const { return battles_; }

  route_test::RouteWalker& walker() { return w_; }
  // Where the walk stands, for a failure's message.
  std::string where() {
    std::ostringstream out;
    out << g_.room() << ": plot " << global().plot << ", interact " << global().interact << ", box " << g_.anyBox();
    if (auto* p = g_.player()) out << ", player at (" << p->x << ", " << p->y << ")";
    return out.str();
  }

 private:
  static constexpr double kHalfWidth = 19;                 // the player's, from its left edge to its middle
  static constexpr double kMazeLanes[] = {160, 460, 240};  // where the walk to a maze exit goes across
  // The middles of the maze rooms' north doors, by exit: 0 and 1 in the
  // first room, 2 to 4 in the second.
  static constexpr double kMazeExitMiddles[] = {160, 480, 180, 340, 500};

  // A talk that stops the party on its way through a room is read to its end.
  void readAnyTalk() {
    if (!walking_ || reading_ || sparing_ || !g_.anyBox()) return;
    reading_ = true;
    g_.releaseArrows();
    EXPECT_TRUE(g_.readUntil([] { return global().interact == 0; })) << "a talk that never ends: " << where();
    reading_ = false;
  }
  void spareAnyBattle() {
    if (sparing_ || failed_ || !g_.game().world().exists<obj_battlecontroller>()) return;
    sparing_ = true;
    g_.releaseArrows();
    ++battles_;
    failed_ = !winTheBattleOnTheWay(g_, way_);
    EXPECT_FALSE(failed_) << "a battle in " << g_.room() << " was not won";
    sparing_ = false;
  }

  story_test::StoryGame& g_;
  Way way_;
  bool sparing_ = false, failed_ = false, walking_ = false, reading_ = false;
  int battles_ = 0;
  route_test::RouteWalker w_;
};

// From the field's end to the card castle; the battles on the way won the
// given way.
inline void playTheForest(story_test::StoryGame& g, Way way = Way::Spare) {
  ForestWalk walk(g, way);
  ASSERT_EQ(partyNow(), (std::vector<double>{kDava, kZiriru, 0}));
  // A run that comes through the field has been moved on by the checkers.
  if (g.room() != "room_field_forest") {
    ASSERT_EQ(g.room(), "room_field_checkersboss");
    ASSERT_NO_FATAL_FAILURE(walk.through("room_field_forest"));
  }
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_area0"));
  // Zared and Dadodi pose as bad guys on the forest's first path.
  ASSERT_NO_FATAL_FAILURE(walk.meet(1300, 440, [] { return global().plot >= 70 && global().interact == 0; }));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_savepoint1"));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_area1"));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_area2"));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_puzzle1"));
  EXPECT_EQ(global().plot, 71);
  // The suit lock beside which the pair wait: spade, diamond, spade, swap.
  constexpr double kSpade = 140, kDiamond = 200, kSwap = 260;
  ASSERT_NO_FATAL_FAILURE(walk.pressButtons({kSpade, kDiamond, kSpade, kSwap}, 100));
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 72 && global().interact == 0; })) << walk.where();
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_beforetrefoil", {{400, 300}, {700, 300}}));  // over the spikes
  // The lock before the trefoil: spade, diamond, swap, spade, swap.
  ASSERT_NO_FATAL_FAILURE(walk.pressButtons({320, 380, 440, 320, 440}, 120));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_area3", {{420, 200}, {420, 400}}));  // down through the gate
  EXPECT_EQ(global().flag[flags::kTrefoilLockOpen], 1);
  // The trefoil: diamond, swap, spade, diamond lowers the spikes; at the top
  // Vadudu rises and is spared.
  ASSERT_NO_FATAL_FAILURE(walk.pressButtons({540, 600, 480, 540}, 540));
  EXPECT_EQ(global().flag[flags::kTrefoilSpikesDown], 1);
  ASSERT_TRUE(g.walkTo(660, g.player()->y)) << "round the buttons: " << walk.where();
  ASSERT_TRUE(g.walkTo(660, 400, false)) << walk.where();
  ASSERT_TRUE(g.walkTo(521, 400)) << walk.where();
  ASSERT_TRUE(g.walkTo(521, 150, false)) << "through the spikes' passage: " << walk.where();
  ASSERT_NO_FATAL_FAILURE(walk.meet(780, 60, [] { return global().plot >= 75 && global().interact == 0; }));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_dancers1"));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_savepoint2"));
  // The bake sale: Dadodi's stand is paid, and the two run off and back.
  ASSERT_NO_FATAL_FAILURE(walk.pressButton(1000, 160));
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 80 && global().interact == 0; }, {0})) << walk.where();
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_area4"));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_area5"));
  // The fallen tree on the dark way, read and knocked over.
  ASSERT_TRUE(g.walkTo(820, 300, false)) << walk.where();
  ASSERT_NO_FATAL_FAILURE(walk.talk(story_test::kRight));
  EXPECT_EQ(global().flag[flags::kFallenTree], 1);
  ASSERT_NO_FATAL_FAILURE(walk.throughTheDarkWay("room_forest_moonstrider"));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_zuvivomaker"));
  // The robot builder: a robot of speed (the gun, body option 1, feet option
  // 1), which Zared judges by its speed.
  const auto building = [&] {
    auto* b = g.game().world().first<obj_zuvivocontroller>();
    return b && engine::req(b->con, obj_zuvivocontroller::kMenus);
  };
  ASSERT_TRUE(g.readUntil(building, {}, 6000)) << walk.where();
  ASSERT_NO_FATAL_FAILURE(walk.buildRobot({0, 1, 1}));
  ASSERT_TRUE(g.readUntil([] {
    return engine::req(global().flag[flags::kRobotSceneDone], 1) && global().interact == 0;
  })) << walk.where();
  EXPECT_TRUE(g.shown("obj_zuvivomaker_event_stat4_0")) << "the verdict of speed";
  EXPECT_EQ(partyNow(), (std::vector<double>{kDava, kZiriru, 0}));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_afterzuvivo1"));
  // Dadodi stops the party on the way out of the clearing.
  ASSERT_NO_FATAL_FAILURE(
      walk.meet(900, g.player()->y, [] { return global().flag[flags::kDadodiWalk] >= 1 && global().interact == 0; }));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_savepoint_relax"));
  // The maze: four passes of its first room, Zared's room, four of the second.
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_maze1"));
  EXPECT_EQ(global().plot, 90);
  for (int pass = 0; pass < 4; ++pass) ASSERT_NO_FATAL_FAILURE(walk.mazePass());
  ASSERT_EQ(g.room(), "room_forest_maze_zared") << walk.where();
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 100 && global().interact == 0; })) << walk.where();
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_maze2"));
  for (int pass = 0; pass < 4; ++pass) ASSERT_NO_FATAL_FAILURE(walk.mazePass());
  ASSERT_EQ(g.room(), "room_forest_savepoint3") << walk.where();
  EXPECT_EQ(global().plot, 120);
  // Zared and Dadodi's ambush, the fight won by Dadodi giving up, and Zared
  // back in the party.
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_fightzared"));
  ASSERT_NO_FATAL_FAILURE(
      walk.meet(1000, g.player()->y, [] { return global().plot >= 130 && global().interact == 0; }));
  EXPECT_EQ(global().flag[flags::kForestEarBlock], 1) << "won the peaceful way";
  EXPECT_EQ(global().flag[flags::kDuoTries], 1);
  EXPECT_EQ(partyNow(), (std::vector<double>{kDava, kZiriru, kZared}));
  // Dadodi walks with the party to the castle view, where he runs off with
  // the two after him.
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_afterzuvivo2"));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_afterzuvivo3"));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_afterzuvivo4"));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_castleview"));
  EXPECT_EQ(partyNow(), (std::vector<double>{kDava, kZiriru, kZared}));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_chase1"));
  EXPECT_EQ(partyNow(), (std::vector<double>{kDava, 0, 0})) << "Dava runs on alone";
  EXPECT_EQ(global().flag[flags::kDadodiWalk], 12);
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_chase2"));
  ASSERT_NO_FATAL_FAILURE(walk.through("room_forest_castlefront"));
  // The capture: the gate shut, the guards' ring, and the prison.
  ASSERT_TRUE(g.readUntil([&] { return g.room() == "room_cc_prison_cells"; }, {}, 6000)) << walk.where();
  EXPECT_EQ(partyNow(), (std::vector<double>{kDava, 0, 0}));
  EXPECT_EQ(global().plot, 130) << "the capture raises no plot of its own";
  EXPECT_GT(walk.battles(), 3) << "the paths' enemies, Vadudu and the pair, all spared";
}

}  // namespace korvanith::playthrough
