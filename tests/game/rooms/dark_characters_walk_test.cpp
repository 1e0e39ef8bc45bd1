// Every still character of the dark world talked to as a player does, in
// its real room, at the points of the story where it stands there, in
// English and in Japanese: the player stands before it facing it, confirm
// opens the talk, confirm pages through it (a question answered with its
// second option) to its end, and the player is free again. The ones that
// scenes bring in are made where those scenes make them. The trace names
// the key of every page shown; the pages the case names must be among them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/collision/collision.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/characters/room_characters.hpp"
#include "tests/game/messages/message_dialogue.hpp"
#include "tests/game/messages/message_fixture.hpp"

namespace korvanith::dark_walk_test {
namespace {

using message_test::MessageGame;

// Turns each table row into two parameterised cases, one per language. A case writes its story
// state into the shared GameState, enters the room, adds the instances its row lists, and then
// takes the ids of the obj_npc_room instances present. For each id the player is moved onto its
// mask, a talk is opened and played to its end, and the instance is destroyed before the next
// one's turn. The pages shown are judged only after the last talk, by parsing the trace text line
// by line, so the trace is opened before the room is entered and closed before it is read.
struct Spot {
  double x, y;
};

struct WalkCase {
  // Becomes part of the gtest case name through nameOf, so it must be unique in the table and hold
  // only letters, digits and underscores.
  const char* name;
  const char* room;
  // Runs once the game is built but before gotoRoom, so the room is entered with these values in
  // place. A row with nothing to set passes none, because calling an empty std::function throws.
  std::function<void(GameState&)> state;
  std::vector<Spot> made;          // characters that a scene brings in
  // A minimum, not a full list: other pages may be shown as well, the order does not matter, and a
  // key shown twice counts once.
  std::vector<const char*> pages;  // keys that must be shown
  // Exact count of obj_npc_room instances once those in made have been added, so one missing or
  // one too many fails. FieldMaze makes one by hand and expects 2, so the room itself must supply
  // the other.
  int characters;                  // the characters talked to
};

void none(GameState&) {}
// Fills the second and third party slots and leaves slot 0 as the new game set it.
void withBoth(GameState& s) {
  s.char_[1] = 2;
  s.char_[2] = 3;
}

const WalkCase kCases[] = {
    {"CastleTutorialDummy", "room_castle_tutorial", none, {}, {"obj_npc_room_dummy_0"}, 1},  // the practice scene makes
                                                                                             // it
    {"MeadowAfterASparedBattle",
     "room_field2",
     [](GameState& s) {
       // Both values are set before the character at 1000, 400 is created. It is the only one this
       // row expects, so the room must bring none of its own.
       s.flag[501] = 2;
       s.plot = 34;
     },
     {{1000, 400}},
     {"obj_npc_room_field2_spared_0"},
     1},
    {"CandyTrees", "room_field2A", none, {}, {"scr_text_145_0"}, 1},
    {"SecondCandyTree", "room_field_puzzle1", none, {}, {"scr_text_147_0"}, 1},
    {"TopChefAndTheCake", "room_field_topchef", none, {}, {"obj_npc_room_topchef_0", "scr_text_149_0"}, 2},
    {"FieldMaze",
     "room_field_maze",
     [](GameState& s) { s.plot = 36; },
     {{1740, 1080}},
     {"obj_npc_room_maze_dareduru_0", "obj_npc_room_maze_dadodi_0"},
     2},
    {"FieldShop", "room_field_shop1", none, {}, {"obj_npc_room_field_shop1_0"}, 1},
    {"PuzzleTutorial", "room_field_puzzletutorial", none, {}, {"obj_npc_room_puzzletutorial_0"}, 1},
    // Past the puzzle piece's lecture, which the walk up to the tree would bring on first.
    {"FieldFourWithTheParty",
     "room_field4",
     [](GameState& s) {
       // The only row that fills the party slots; the page it requires is the tree's party one.
       withBoth(s);
       s.plot = 42;
     },
     {},
     {"obj_npc_room_field4_tree_party_0"},
     1},
    {"CheckersPicnic",
     "room_field_checkers7",
     none,
     {},
     {"obj_npc_room_checkers_elegance_0", "obj_npc_room_checkers_society_0"},
     2},
    {"CheckersLater",
     "room_field_checkers7",
     [](GameState& s) { s.plot = 60; },
     {},
     {"obj_npc_room_checkers_society_alone_0"},
     1},
    {"ForestSaveBeforeThePieceMoves", "room_forest_savepoint1", none, {}, {"obj_npc_room_sp1_elegance_0"}, 1},
    {"ForestSaveAfterThePieceMoves",
     "room_forest_savepoint1",
     [](GameState& s) { s.flag[251] = 1; },
     {},
     {"obj_npc_room_sp1_piece_0", "obj_npc_room_sp1_elegance_piece_0"},
     2},
    {"ForestAreaOne", "room_forest_area1", none, {}, {"obj_npc_room_area1_diamond_0"}, 1},
    {"ForestAreaTwoA",
     "room_forest_area2A",
     none,
     {},
     {"obj_npc_room_area2a_jack_closed_0", "obj_npc_room_area2a_ball_0"},
     2},
    {"ForestAreaThree", "room_forest_area3", none, {}, {"obj_npc_room_area3_0"}, 1},
    {"ForestAreaThreeA",
     "room_forest_area3A",
     none,
     {},
     {"obj_npc_room_area3a_blue_0", "obj_npc_room_area3a_orange_0"},
     2},
    {"BakeSale", "room_forest_savepoint2", none, {}, {"scr_text_325_0", "scr_text_327_0", "scr_text_330_0"}, 3},
    {"BakeSaleClosed",
     "room_forest_savepoint2",
     [](GameState& s) { s.plot = 80; },
     {},
     {"obj_npc_room_bakesale_closed_0"},
     3},
    {"ForestAreaFour", "room_forest_area4", none, {}, {"obj_npc_room_area4_coody_0"}, 1},
    {"Moonstrider", "room_forest_moonstrider", none, {{2200, 200}}, {"obj_npc_room_moonstrider_0"}, 1},
    {"RestRoom",
     "room_forest_savepoint_relax",
     none,
     {},
     {"obj_npc_room_relax_diamond_0", "obj_npc_room_relax_dadodi_0", "obj_npc_room_relax_zared_0"},
     3},
    {"RestRoomLater",
     "room_forest_savepoint_relax",
     [](GameState& s) { s.plot = 90; },
     {},
     {"obj_npc_room_relax_diamond_late_0"},
     1},
    // Dadodi stands there once the fight is over; the party comes back from
    // the next room, as the way in from the left is closed by then.
    {"ForestFightRoom",
     "room_forest_fightzared",
     [](GameState& s) {
       s.plot = 130;
       s.entrance = 2;
       // The room is entered with interact at 3, yet the walk expects 0 after the talk, so control
       // has to come back to the player along the way.
       s.interact = 3;
     },
     {},
     {"obj_npc_room_fightzared_dadodi_0"},
     1},
    {"PrisonCells",
     "room_cc_prison_cells",
     [](GameState& s) { s.plot = 156; },  // past the cells' scenes, which hold the player
     {},
     {"obj_npc_room_cells_diamond_0"},
     1},
    {"PrisonCages",
     "room_cc_prison2",
     none,
     {},
     {"obj_npc_room_prison2_guard_king_0", "obj_npc_room_prison2_guard_piece_0", "obj_npc_room_prison2_guard_razara_0",
      "obj_npc_room_prison2_guard_animals_0", "obj_npc_room_prison2_king_0", "obj_npc_room_prison2_piece_0",
      "obj_npc_room_prison2_razara_0", "obj_npc_room_prison2_animals_0"},
     8},
    {"CastleRazaras", "room_cc_razara", none, {}, {"obj_npc_room_razara_left_0", "obj_npc_room_razara_gift_0"}, 2},
    {"DurerRooms", "room_cc_durer1", none, {{280, 160}}, {"obj_npc_room_durer1_diamond_0"}, 1},
    {"DurerRoomsLater", "room_cc_durer2", none, {{280, 160}}, {"obj_npc_room_durer2_diamond_0"}, 1},
    {"CastleHethras",
     "room_cc_zirer",
     [](GameState& s) { s.flag[521] = 1; },
     {},
     {"obj_npc_room_zirer_left_0", "obj_npc_room_zirer_forgive_0"},
     2},
    {"VaduduRoom",
     "room_cc_vadudu",
     none,
     {},
     {"obj_npc_room_vadudu_clubs_0", "obj_npc_room_vadudu_diamond_0", "obj_npc_room_vadudu_heart_0"},
     3},
    {"ThroneRoomAfterTheKing",
     "room_cc_throneroom",
     [](GameState& s) {
       s.plot = 240;
       s.flag[253] = 1;
     },
     {},
     {"obj_npc_room_throne_guard_0", "obj_npc_room_throne_guard_animals_0", "obj_npc_room_throne_king_0",
      "obj_npc_room_throne_animals_0", "obj_npc_room_throne_diamond_0", "obj_npc_room_throne_chef_tart_0"},
     6},
    {"PreRoofAfterTheKing",
     "room_cc_preroof",
     [](GameState& s) { s.plot = 240; },
     {},
     {"obj_npc_room_preroof_diamond_0", "obj_npc_room_preroof_heart_0", "obj_npc_room_preroof_clubs_0",
      "obj_npc_room_preroof_last_0"},
     4},
    {"KingBattleStands",
     "room_cc_kingbattle",
     [](GameState& s) { s.plot = 240; },
     {},
     {"obj_npc_room_kingbattle_durer_0", "obj_npc_room_kingbattle_society_0", "obj_npc_room_kingbattle_elegance_0",
      "obj_npc_room_kingbattle_block1_0", "obj_npc_room_kingbattle_block2_0", "obj_npc_room_kingbattle_block3_0",
      "obj_npc_room_kingbattle_block4_0", "obj_npc_room_kingbattle_piece_0", "obj_npc_room_kingbattle_jack_0",
      "obj_npc_room_kingbattle_ball_0"},
     10},
};

// Holds the case by value, with its own copies of the vectors and the function, so a parameter
// does not depend on the table it came from.
struct WalkParam {
  WalkCase walk;
  std::string lang;
};
// CandyTrees with "ja" gives CandyTreesJapanese. Whatever is not "ja" is named English, so a third
// language would produce duplicate names, which gtest rejects, unless it is given its own suffix
// here.
std::string nameOf(const WalkParam& p) { return std::string(p.walk.name) + (p.lang == "ja" ? "Japanese" : "English"); }
// Found by gtest through argument-dependent lookup; without it a failing case would print its
// parameter as raw bytes.
void PrintTo(const WalkParam& p, std::ostream* os) { *os << nameOf(p); }

// The whole table comes first in English and then again in Japanese, so a new row adds two tests.
std::vector<WalkParam> everyCaseInBothLanguages() {
  std::vector<WalkParam> out;
  for (const char* lang : {"en", "ja"})
    for (const WalkCase& c : kCases) out.push_back({c, lang});
  return out;
}

class DarkStillCharacters : public ::testing::TestWithParam<WalkParam> {};

TEST_P(DarkStillCharacters, AreTalkedToAndLetThePlayerGo) {
  const WalkCase& c = GetParam().walk;
  MessageGame g(true, GetParam().lang);
  c.state(global());
  std::ostringstream traced;
  // Opened before the room is entered, so that pages shown on the way in are recorded too.
  g.game().trace().open(traced);
  ASSERT_TRUE(g.game().gotoRoom(c.room));
  g.step(3);
  // Compared after the steps rather than straight after gotoRoom, so a room that sends the player
  // straight on to another one fails here and not in the talks.
  ASSERT_EQ(g.game().roomName(), c.room);
  // Made after the room has run its first steps and before the ids are collected, so these count
  // towards the expected number.
  for (const Spot& s : c.made) g.game().world().create<obj_npc_room>(s.x, s.y);
  obj_mainchara* player = g.game().world().first<obj_mainchara>();
  ASSERT_NE(player, nullptr);
  std::vector<engine::InstanceId> characters;
  // Ids are gathered first and the talks held afterwards, because the loop below destroys
  // instances and so must not run inside the iteration over them.
  g.game().world().with<obj_npc_room>([&](obj_npc_room& i) { characters.push_back(i.id); });
  EXPECT_EQ(static_cast<int>(characters.size()), c.characters);
  for (engine::InstanceId id : characters) {
    engine::Instance* thing = g.game().world().find(id);
    ASSERT_NE(thing, nullptr);
    const engine::Rect mask = g.game().collision().bounds(*thing);
    // Puts the middle of the player's sprite on the middle of the character's mask, with x and y
    // as the sprite's top left corner. A mask from 100 to 140 and a sprite 38 wide give x = 120 -
    // 19 = 101.
    player->x = (mask.left + mask.right) / 2 - player->spriteWidth() / 2;
    player->y = (mask.top + mask.bottom) / 2 - player->spriteHeight() / 2;
    // 2 is up, the value that oneoff_props_test.cpp names kUp.
    global().facing = 2;
    g.step(8);
    // Built before confirm is pressed, so the messages below can still tell the place without
    // reading the character after its talk.
    const std::string where =
        "(" + std::to_string(static_cast<int>(thing->x)) + ", " + std::to_string(static_cast<int>(thing->y)) + ")";
    g.press(gametest::keys::kConfirm);
    g.step();
    // Records the failure and goes on to the next id, where an ASSERT would end the test and leave
    // the other characters untried.
    if (!g.box()) {
      ADD_FAILURE() << where << ": confirm in front of it opened no talk";
      continue;
    }
    // One round runs to a question or to the end, so a talk with a single question takes two. The
    // limit of 8 stops a talk that keeps asking, and the check after the loop then reports it.
    for (int turn = 0; turn < 8 && g.box(); ++turn) {
      const message_test::Seen seen = message_test::playUntilChoiceOrEnd(g);
      // Options count from 0, so 1 is the second.
      if (seen.choiceOpen) message_test::answer(g, 1);
    }
    EXPECT_EQ(g.box(), nullptr) << where << ": its talk never ended";
    // The release is checked a few steps after the box has gone, which leaves room for it to come
    // later than the box's end.
    g.step(3);
    EXPECT_EQ(global().interact, 0) << where << ": the player is still held";
    // A prisoner stands on its guard: the one talked to steps aside.
    if (engine::Instance* done = g.game().world().find(id)) done->destroy();
  }
  g.game().trace().close();
  std::set<std::string> shown;
  std::istringstream lines(traced.str());
  for (std::string line; std::getline(lines, line);) {
    // The last argument turns exceptions off: a line that is not JSON comes back as a discarded
    // value and is skipped, instead of ending the test with a throw.
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || event.value("event", "") != "page") continue;
    const std::string key = event.value("key", "");
    // Applies to each page event, listed in the case or not, so a page whose text is empty in the
    // language under test is reported by its key.
    EXPECT_FALSE(event.value("text", "").empty()) << key;
    shown.insert(key);
  }
  for (const char* key : c.pages) EXPECT_TRUE(shown.count(key)) << key << " was not shown";
}

INSTANTIATE_TEST_SUITE_P(Rooms, DarkStillCharacters, ::testing::ValuesIn(everyCaseInBothLanguages()),
                         [](const auto& p) { return nameOf(p.param); });

}  // namespace
}  // namespace korvanith::dark_walk_test
