// Durer's two trap rooms: the trap springs once the whole party is inside,
// Durer appears and sets out the block, and the block on its tile lowers
// the spikes and sets the room's flag; the pen lets no push strand the
// block, and reading his read zone puts it back where it started. Played
// from the command line in both languages, and walked in the game itself.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/collision/collision.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/puzzles/blocks/obj_pushableblock.hpp"
#include "overworld/walls.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/readables/readables.hpp"
#include "story/castle/durer/obj_durer_event.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"
#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using namespace gametest::keys;

constexpr const char* kScene = "obj_durer_event";
constexpr double kZiriru = 3, kZared = 2;

struct TrapCase {
  std::string name;
  const char* room;
  std::vector<std::string> sets;
};

void PrintTo(const TrapCase& c, std::ostream* os) { *os << c.name; }

class TrapRoomPlayed : public ::testing::TestWithParam<TrapCase> {};

TEST_P(TrapRoomPlayed, SpringsAndSetsOutThePuzzleAtTheFramesOfItsWaits) {
  const TrapCase& c = GetParam();
  TestSession session("trap-room-" + c.name);
  std::vector<std::string> sets = {"plot=165", "char[1]=3", "char[2]=2"};
  sets.insert(sets.end(), c.sets.begin(), c.sets.end());
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, c.room, sets, "durer_trap.input", 1200);
  const auto steps = played.steps(kScene);
  const auto at = [&](double con) { return scene_test::enteredAt(steps, con); };
  const bool first = std::string(c.room) == "room_cc_durer1";
  const int sprung = at(0) + 1;  // the trap's step timer of 30 frames follows the trigger
  ASSERT_GT(steps.size(), 1u);
  if (first) {
    EXPECT_EQ(at(2) - steps[1].second, 0);
    EXPECT_EQ(at(5) - at(3), 60 + 19) << "the dark deepens 60 frames, then 20 more";
  } else {
    EXPECT_EQ(steps[1].first, 8) << "the second room goes straight to Durer";
  }
  EXPECT_GT(steps[1].second, sprung);
  EXPECT_EQ(at(15) - at(8), 60) << "the beam";
  EXPECT_EQ(at(17) - at(15), 21);
  EXPECT_EQ(at(19), at(18));
  EXPECT_EQ(at(20) - at(19), 9) << "the white flash, 0.1 a frame";
  EXPECT_EQ(at(25), at(21));
  EXPECT_EQ(played.global("interact"), 0) << "the puzzle is the player's";
  int blocks = 0;
  for (const Json& inst : played.dump["instances"])
    if (inst["object"] == "obj_pushableblock") {
      ++blocks;
      EXPECT_EQ(inst["x"], first ? 320 : 340);
      EXPECT_EQ(inst["y"], 240);
    }
  EXPECT_EQ(blocks, 1);
}

INSTANTIATE_TEST_SUITE_P(ByRoom, TrapRoomPlayed,
                         ::testing::Values(TrapCase{"FirstRoom", "room_cc_durer1", {}},
                                           TrapCase{"FirstRoomInJapanese", "room_cc_durer1", {"lang=ja"}},
                                           TrapCase{"SecondRoom", "room_cc_durer2", {}},
                                           TrapCase{"SecondRoomInJapanese", "room_cc_durer2", {"lang=ja"}}),
                         [](const ::testing::TestParamInfo<TrapCase>& i) { return i.param.name; });

// The rooms walked in the game: the party walks in, every box is read, and
// the puzzle waits for the player.
class TrapGame : public puzzle_test::PuzzleGame {
 public:
  void begin(const char* room, double secondFollower = kZared, std::vector<std::pair<std::size_t, double>> set = {}) {
    start(room, [&](GameState& s) {
      s.plot = 165;
      s.char_[1] = kZiriru;
      s.char_[2] = secondFollower;
      for (const auto& [i, v] : set) s.flag[i] = v;
    });
  }
  obj_durer_event* scene() { return game().world().first<obj_durer_event>(); }
  obj_pushableblock* block() { return scene() ? game().world().find<obj_pushableblock>(scene()->block) : nullptr; }
  // Right, up into the hall, right again: the party follows the player in.
  void walkIn() {
    hold(kRight, true);
    step(28);
    hold(kRight, false);
    hold(kUp, true);
    step(20);
    hold(kUp, false);
    hold(kRight, true);
    step(40);
    hold(kRight, false);
    step();
  }
  // Steps, reading every box and free text, until `done` (false after `limit` frames).
  template <class F>
  bool readUntil(F done, int limit = 3000) {
    for (int f = 0; f < limit; ++f) {
      if (done()) return true;
      if ((d_ex() || game().world().exists<obj_writer>()) && f % 8 == 0)
        confirm(0);
      else
        step();
    }
    return done();
  }
  bool toPuzzle() {
    walkIn();
    return readUntil([&] { return scene() && engine::req(scene()->con, 25) && engine::req(global().interact, 0); });
  }
  // Puts the player beside the block on the side away from `arrow`, facing it,
  // and presses confirm: a push in the arrow's direction.
  void pushFrom(int arrow) {
    obj_pushableblock* b = block();
    ASSERT_NE(b, nullptr);
    const double bx = b->x, by = b->y;
    // The player's walking mask is 30 x 24 from (x + 4, y + 52).
    double px = bx - 4 + 5, py = by - 52 + 8;
    if (arrow == kLeft) px = bx + 40 - 4 + 2;
    if (arrow == kRight) px = bx - 34 - 2;
    if (arrow == kUp) py = by + 40 - 52 + 2;
    if (arrow == kDown) py = by - 76 - 2;
    player().x = px;
    player().y = py;
    face(arrow);
    confirm(8);
  }
  bool standsOnSolid() {
    return game().collision().placeMeeting(player(), player().x, player().y, engine::objectId<obj_solidblock>());
  }
};

struct PushCase {
  std::string name;
  const char* room;
  int arrow;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class TrapRoomPushes : public ::testing::TestWithParam<PushCase> {};

// A push from the start in any direction (the player put beside the block
// even where no walk leads, as on the tile's walled cell) keeps the block in
// its row and never past its tile; from there pushes from the right, where
// the player can always walk, still bring it home and open the room.
TEST_P(TrapRoomPushes, NoPushStrandsTheBlock) {
  const PushCase& c = GetParam();
  TrapGame g;
  g.begin(c.room);
  ASSERT_TRUE(g.toPuzzle());
  const obj_durer_event::Puzzle p = obj_durer_event::puzzleOf(std::string(c.room) == "room_cc_durer1");
  g.pushFrom(c.arrow);
  obj_pushableblock* b = g.block();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->y, p.y) << "the block never leaves its row";
  EXPECT_GE(b->x, p.tileX) << "nor past its tile";
  for (int push = 0; push < 4 && g.scene() && engine::req(g.scene()->con, 25); ++push) {
    g.pushFrom(kLeft);
    EXPECT_FALSE(g.standsOnSolid()) << "the player can stand right of the block";
  }
  ASSERT_TRUE(g.readUntil([&] { return !g.scene() || engine::rge(g.scene()->con, 30); }));
  const std::size_t flag = std::string(c.room) == "room_cc_durer1" ? flags::kFirstTrapSolved : flags::kSecondTrapSolved;
  EXPECT_EQ(global().flag[flag], 1);
  EXPECT_EQ(global().interact, 0);
  EXPECT_TRUE(g.fileExists("filech1_9")) << "the temporary save";
  obj_durer_event* e = g.scene();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(g.game().world().find(e->spikewall1), nullptr);
  EXPECT_EQ(g.game().world().find(e->spikewall2), nullptr);
  for (engine::InstanceId s : e->spike) EXPECT_EQ(g.game().world().find(s)->image_index, 1) << "the spikes are down";
}

INSTANTIATE_TEST_SUITE_P(ByDirection, TrapRoomPushes,
                         ::testing::Values(PushCase{"FirstRoomLeft", "room_cc_durer1", kLeft},
                                           PushCase{"FirstRoomRight", "room_cc_durer1", kRight},
                                           PushCase{"FirstRoomUp", "room_cc_durer1", kUp},
                                           PushCase{"FirstRoomDown", "room_cc_durer1", kDown},
                                           PushCase{"SecondRoomLeft", "room_cc_durer2", kLeft},
                                           PushCase{"SecondRoomRight", "room_cc_durer2", kRight},
                                           PushCase{"SecondRoomUp", "room_cc_durer2", kUp},
                                           PushCase{"SecondRoomDown", "room_cc_durer2", kDown}),
                         [](const ::testing::TestParamInfo<PushCase>& i) { return i.param.name; });

TEST(TrapRoom, ReadingDurersZonePutsTheBlockBack) {
  TrapGame g;
  g.begin("room_cc_durer2");
  ASSERT_TRUE(g.toPuzzle());
  g.pushFrom(kLeft);
  ASSERT_EQ(g.block()->x, 300) << "one push of two";
  auto* zone = g.game().world().find<obj_readable_room1>(g.scene()->interactable);
  ASSERT_NE(zone, nullptr);
  g.player().x = 300;
  g.player().y = 60;  // in the hall above the zone
  g.face(kDown);
  g.confirm(2);
  ASSERT_TRUE(d_ex()) << "Durer's lines";
  g.closeBoxes();
  g.step(2);
  EXPECT_EQ(zone->read, 1);
  EXPECT_EQ(g.block()->x, 340);
  EXPECT_EQ(g.block()->y, 240);
  EXPECT_EQ(global().flag[flags::kSecondTrapSolved], 0);
}

TEST(TrapRoom, WithoutTheWholePartyTheTrapNeverSprings) {
  TrapGame g;
  g.begin("room_cc_durer1", 0);
  g.walkIn();
  g.step(60);
  ASSERT_NE(g.scene(), nullptr);
  EXPECT_EQ(g.scene()->con, 0);
  EXPECT_EQ(global().interact, 0);
}

TEST(TrapRoom, ASolvedRoomShowsItsGuardWithTheSpikesDown) {
  TrapGame g;
  g.begin("room_cc_durer1", kZared, {{flags::kFirstTrapSolved, 1}});
  EXPECT_EQ(g.scene(), nullptr);
  const obj_npc_room* guard = g.game().world().first<obj_npc_room>();
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->x, 280);
  EXPECT_EQ(guard->y, 160);
  EXPECT_EQ(g.game().world().count<obj_pushableblock>(), 0);
  int floorWalls = 0;
  g.game().world().with<obj_soliddark>([&](obj_soliddark& w) {
    if (w.x == 280 && w.y == 240) ++floorWalls;
    EXPECT_FALSE(w.x == 80 && w.y == 240) << "no exit wall";
  });
  EXPECT_EQ(floorWalls, 1) << "the floor wall stays";
  g.walkIn();
  EXPECT_EQ(global().interact, 0);
}

}  // namespace
}  // namespace korvanith
