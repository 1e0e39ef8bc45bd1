// The room tables: an instance's look and words from its room, its place,
// its own counters and the game state, over the shipped tables; a bad row;
// and a read zone removed by its own read, which must still free the player.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "dialogue/box/face_prefix.hpp"
#include "engine/files/table_file.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/tables/data_tables.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/area5/obj_forest_area5_puzzle.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/readables/readables.hpp"
#include "rooms/table/room_table.hpp"
#include "tests/case_names.hpp"
#include "tests/game/messages/message_fixture.hpp"
#include "tests/game/rooms/between_scenes.hpp"

namespace korvanith::room_table_test {
namespace {

using message_test::MessageGame;

// Gives the table tests a room under a real name but with contents of their own, and instances
// made by object name, so that rows keyed on room and position can be tried one at a time.
class RoomGame : public MessageGame {
 public:
  RoomGame(bool dark, const std::string& lang) : MessageGame(dark, lang) {}
  // Into `room` of the given size, holding `lines`.
  void into(const std::string& room, int width, int height, const std::string& lines = "") {
    // The room's text is replaced under its own name, so rows naming it still match while the
    // instances its shipped file places are absent. Width and height matter because some rows
    // compare a position with the middle of the room.
    setRoom(room, gametest::testRoomText(room, width, height, 320, 240, lines));
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on in
    // whatever room it was in.
    ASSERT_TRUE(game().gotoRoom(room)) << room;
    step();
    ASSERT_EQ(game().roomName(), room);
  }
  // An unknown object name is reported but not fatal, because a fatal assertion cannot be used in
  // a function that returns a value. Callers that need the instance check the pointer themselves.
  engine::Instance* make(const std::string& object, double x, double y) {
    const engine::ObjectId id = engine::ObjectRegistry::get().find(object);
    EXPECT_NE(id, engine::kNoObject) << object;
    return game().world().create(id, x, y);
  }
};

// A null instance and one without a valid sprite both give an empty string, so a comparison with
// an expected sprite name fails in a readable way instead of crashing.
std::string spriteOf(engine::Instance* i) {
  return i && i->game().sprites().valid(i->sprite_index) ? i->game().sprites().info(i->sprite_index).name : "";
}

// Fields left out at the end of a row take the defaults below: msc 0 and no sprite check. The
// state function has no default and is called unconditionally, so a case with nothing to set must
// name none, since calling an empty std::function throws.
struct RuleCase {
  const char* name;
  const char* room;
  int width, height;
  bool dark;
  const char* object;
  double x, y;
  std::function<void()> state;     // the game state, before the room is entered
  std::vector<const char*> pages;  // msg[0], msg[1] ... by key; null: not checked
  double msc = 0;                  // the numbered message loaded, 0 none
  const char* sprite = nullptr;    // the sprite chosen at create, null: not checked
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Does nothing, but can be called, which an empty std::function cannot.
void none() {}
// The case whose readable was read once before.
bool readBefore(const RuleCase& c) { return std::string(c.name) == "DeskReadAgain"; }

// Several cases use the same room and object and move only the position, since position picks the
// row: in room_davaroom at y 70, x 40 is the shelf, 110 the desk and 200 the drawer. Names need to
// be unique, as each becomes part of a test name.
const RuleCase kCases[] = {
    {"ShelfHighOnTheLeft",
     "room_davaroom",
     320,
     240,
     false,
     "obj_readable_room1",
     40,
     70,
     none,
     {"obj_readable_room1_davaroom_shelf_0", "obj_readable_room1_davaroom_shelf_1"}},
    {"FloorLowOnTheLeft",
     "room_davaroom",
     320,
     240,
     false,
     "obj_readable_room1",
     20,
     160,
     none,
     {"obj_readable_room1_davaroom_floor_0"}},
    {"DeskInSlotZero",
     "room_davaroom",
     320,
     240,
     false,
     "obj_readable_room1",
     110,
     70,
     none,
     {"obj_readable_room1_davaroom_desk_0", "obj_readable_room1_davaroom_desk_1"}},
    {"DeskInSlotOne",
     "room_davaroom",
     320,
     240,
     false,
     "obj_readable_room1",
     110,
     70,
     [] { global().filechoice = 1; },
     {"obj_readable_room1_davaroom_desk_0", "obj_readable_room1_davaroom_desk_slot1"}},
    {"DeskInSlotTwoHasAThirdPage",
     "room_davaroom",
     320,
     240,
     false,
     "obj_readable_room1",
     110,
     70,
     [] { global().filechoice = 2; },
     {"obj_readable_room1_davaroom_desk_0", "obj_readable_room1_davaroom_desk_slot2_0",
      "obj_readable_room1_davaroom_desk_slot2_1"}},
    {"DeskReadAgain",
     "room_davaroom",
     320,
     240,
     false,
     "obj_readable_room1",
     110,
     70,
     none,
     {"obj_readable_room1_davaroom_desk_again", "obj_readable_room1_davaroom_desk_1"}},
    {"TheLastThresholdPassedDecidesPageZero",
     "room_davaroom",
     320,
     240,
     false,
     "obj_readable_room1",
     200,
     70,
     none,
     {"obj_readable_room1_davaroom_drawer", "obj_readable_room1_davaroom_desk_1"}},
    {"BedAtTheChaptersEndAsksItsQuestion",
     "room_davaroom",
     320,
     240,
     false,
     "obj_readable_room1",
     230,
     100,
     [] { global().plot = 250; },
     {"scr_text_400_0"},
     400},
    {"ClosetAtTheEndKeepsTheQuestionButItsFirstPage",
     "room_davaroom",
     320,
     240,
     false,
     "obj_readable_room1",
     270,
     70,
     [] { global().plot = 250; },
     {"obj_readable_room1_davaroom_closet", "scr_text_400_1"},
     400},
    {"BathAtTheToiletsEdgeOverwritesTheQuestion",
     "room_dorbathroom",
     320,
     240,
     false,
     "obj_readable_room1",
     190,
     90,
     none,
     {"obj_readable_room1_dorbathroom_bath_0", "obj_readable_room1_dorbathroom_bath_1",
      "obj_readable_room1_dorbathroom_bath_2"},
     355},
    {"VaseWithTheShopsFlowers",
     "room_dorhouse",
     640,
     320,
     false,
     "obj_readable_room1",
     345,
     90,
     [] { global().flag[262] = 4; },
     {"obj_readable_room1_dorhouse_vase_flowers"}},
    {"EmptyChairBeforeTheEnd",
     "room_dorhouse",
     640,
     320,
     false,
     "obj_npc_room",
     300,
     200,
     none,
     {"obj_npc_room_dorhouse_chair"},
     0,
     "spr_chairdor_empty"},
    {"OccupiedChairAtTheEnd",
     "room_dorhouse",
     640,
     320,
     false,
     "obj_npc_room",
     300,
     200,
     [] { global().plot = 250; },
     {"scr_text_455_0"},
     455,
     nullptr},
    {"ARoomWithoutRowsShowsTheDefaultPage",
     "room_town_church",
     640,
     480,
     false,
     "obj_npc_sign",
     100,
     100,
     none,
     {"obj_npc_sign_default"}},
    {"ASeatIsToldByItsUpSprite",
     "room_rezoreclass",
     320,
     280,
     false,
     "obj_npc_facing",
     60,
     140,
     none,
     {"scr_text_100_0"},
     100,
     "spr_classmate1_u"},
    {"ABackRowSeatAfterTheScene",
     "room_rezoreclass",
     320,
     280,
     false,
     "obj_npc_facing",
     180,
     240,
     [] { global().plot = 3; },
     {"obj_npc_facing_class_r3r_after_0", "obj_npc_facing_class_r3r_after_1", "obj_npc_facing_class_r3r_after_2",
      "obj_npc_facing_class_r3r_after_3", "obj_npc_facing_class_r3r_after_4"}},
    {"ASeatOnTheRowLineIsNoSeat",
     "room_rezoreclass",
     320,
     280,
     false,
     "obj_npc_facing",
     60,
     172,
     none,
     {"obj_npc_facing_default"},
     0,
     "spr_dorodo_d"},
    {"TheLibrarysNewsComesOnce",
     "room_library",
     320,
     240,
     false,
     "obj_npc_facing",
     90,
     130,
     [] { global().flag[255] = 1; },
     {"obj_npc_facing_library_left_news_0", "obj_npc_facing_library_left_news_1"}},
    {"TheTownHallsFirstGuest",
     "room_townhall",
     320,
     240,
     false,
     "obj_npc_room",
     100,
     90,
     none,
     {"obj_npc_room_townhall_business_0"},
     0,
     "spr_npc_businessguy"},
    {"TheTownHallsDesk",
     "room_townhall",
     320,
     240,
     false,
     "obj_npc_room",
     101,
     90,
     none,
     {"obj_npc_room_townhall_desk_0", "obj_npc_room_townhall_desk_1"},
     0,
     "spr_npc_receptionist"},
    {"TheTownHallsCandidate",
     "room_townhall",
     320,
     240,
     false,
     "obj_npc_room",
     201,
     120,
     none,
     {"obj_npc_room_townhall_bear_0", "obj_npc_room_townhall_bear_1", "obj_npc_room_townhall_bear_2"},
     0,
     "spr_npc_politicsbear"},
    {"TheCooksGiftWithFullPockets",
     "room_diner",
     320,
     240,
     false,
     "obj_npc_room",
     130,
     100,
     [] {
       // Fills the whole item list, so that the gift finds no free cell. The talk then differs
       // from page 11 on, and the ten null pages before that are left unchecked.
       for (double& cell : global().litem) cell = 2;
     },
     {"obj_npc_room_qc_0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      "obj_npc_room_qc_noroom_11", "obj_npc_room_qc_noroom_12", "obj_npc_room_qc_noroom_13"},
     0,
     "spr_npc_qc"},
    {"TheCooksGiftOnlyOnce",
     "room_diner",
     320,
     240,
     false,
     "obj_npc_room",
     130,
     100,
     [] { global().flag[261] = 2; },
     {"obj_npc_room_qc_later"}},
    {"AContainerInTheMiddleKeepsTheFirstColour",
     "room_flowershop_2f",
     320,
     240,
     false,
     "obj_npc_sign",
     150,
     100,
     none,
     {nullptr},
     0,
     "spr_flowercontainer"},
    {"ASignExactlyAtTheMiddleMatchesNeither",
     "room_field1",
     1920,
     720,
     true,
     "obj_npc_sign",
     960,
     130,
     none,
     {"obj_npc_sign_default"}},
    {"TheDeadEndsSecondVisit",
     "room_forest_maze_deadend",
     640,
     480,
     true,
     "obj_npc_facing",
     300,
     200,
     [] { global().flag[293] = 1; },
     {"obj_npc_facing_deadend_back_0", nullptr, "obj_npc_facing_deadend_back_2"}},
    {"TheSecondDeadEndsWallTalk",
     "room_forest_maze_deadend2",
     640,
     480,
     true,
     "obj_npc_facing",
     300,
     200,
     none,
     {"obj_npc_facing_deadend2_0", nullptr, "obj_npc_facing_deadend2_2", nullptr, "obj_npc_facing_deadend2_4",
      "obj_npc_facing_deadend2_5", nullptr, "obj_npc_facing_deadend2_7", nullptr, "obj_npc_facing_deadend2_8"}},
    {"TreeAfterItFellShowsOnePage",
     "room_forest_area5",
     1800,
     720,
     true,
     "obj_readable_room1",
     900,
     120,
     [] { global().flag[flags::kFallenTree] = 1; },
     {"obj_readable_room1_forest_area5_tree_after"}},
};

class RoomTableRule : public ::testing::TestWithParam<std::tuple<RuleCase, std::string>> {};

TEST_P(RoomTableRule, ChoosesLookAndWordsByRoomPlaceAndState) {
  // The state is set before the room and the instance exist because the look is chosen at
  // creation: a state set later could change the words but not the sprite already picked.
  const RuleCase& c = std::get<0>(GetParam());
  RoomGame g(c.dark, std::get<1>(GetParam()));
  // Marks the first twelve pages, so that a page no row wrote is seen as "untouched" in the
  // failure instead of passing on a leftover text.
  for (std::size_t i = 0; i < 12; ++i) global().msg[i] = "untouched";
  c.state();
  g.into(c.room, c.width, c.height);
  // Made after the room is entered, so that its create rows see the right room name and size.
  engine::Instance* thing = g.make(c.object, c.x, c.y);
  ASSERT_NE(thing, nullptr);
  // Checked before the talk, as this is the look chosen at create and a talk may change it.
  if (c.sprite) {
    EXPECT_EQ(spriteOf(thing), c.sprite);
  }
  if (readBefore(c)) {
    // The read counter belongs to the instance, so it can be raised only after the instance is
    // made. With 1 in it the desk's page 0 turns to the "again" text while page 1 stays the same.
    MessageGame::setField(thing, "read", 1);
  }
  scr_interact(*thing);
  for (std::size_t i = 0; i < c.pages.size(); ++i)
    if (c.pages[i]) {
      // The expected text is looked up by key in the language the game runs in, so one table of
      // keys serves both languages.
      EXPECT_EQ(global().msg[i], langTextOfTable(c.pages[i])) << "page " << i;
    }
  // Compared in all cases, also where it is 0, so a row that loads a numbered message by mistake
  // is caught. The closet case shows why it is separate from the pages: message 400 stays loaded
  // while its page 0 is replaced by the closet's text.
  EXPECT_EQ(global().msc, c.msc);
  EXPECT_EQ(global().interact, 1) << "the player is held while it talks";
  EXPECT_NE(g.box(), nullptr);
}

// Pairs each case with both languages and puts the language at the end of the name, as in
// "ShelfHighOnTheLeft_en", which keeps the two runs apart.
INSTANTIATE_TEST_SUITE_P(Cases, RoomTableRule,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values("en", "ja")),
                         [](const ::testing::TestParamInfo<std::tuple<RuleCase, std::string>>& p) {
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param);
                         });

// At the second dead end Ziriru asks to go on and Zared gives in: his
// answer is shown with his own portrait, not with the one that asked.
TEST(RoomTableFaces, TheAnswerAtTheSecondDeadEndIsZaredsOwn) {
  RoomGame g(true, "en");
  g.into("room_forest_maze_deadend2", 640, 480);
  engine::Instance* zared = g.make("obj_npc_facing", 300, 200);
  ASSERT_NE(zared, nullptr);
  scr_interact(*zared);
  // The page index and the number in the key differ because face changes take pages of their own:
  // key 8 sits on page 9, and page 8 holds the face.
  ASSERT_EQ(global().msg[9], langTextOfTable("obj_npc_facing_deadend2_8"));
  // A copy, taken because the next call writes over the same page.
  const std::string before = global().msg[8];
  // Writes the face anew into page 8. If the talk had put another portrait there, the page would
  // now differ from the copy.
  scr_zarface(8, 2);
  EXPECT_EQ(before, global().msg[8]) << "Zared's face comes before his answer";
}

// The lobby's lockers step through five texts, whichever is read, and
// then keep the fifth.
TEST(RoomTableCounters, TheLobbysLockersShareOneCount) {
  RoomGame g(false, "en");
  g.into("room_schoollobby", 840, 480);
  // Two separate instances at different places. With a count kept in each, the second read, which
  // is b's first, would show text 0 again instead of text 1.
  engine::Instance* a = g.make("obj_readable_room1", 150, 70);
  engine::Instance* b = g.make("obj_readable_room1", 200, 70);
  const char* expected[] = {"obj_readable_room1_schoollobby_lockers_0", "obj_readable_room1_schoollobby_lockers_1",
                            "obj_readable_room1_schoollobby_lockers_2", "obj_readable_room1_schoollobby_lockers_3",
                            "obj_readable_room1_schoollobby_lockers_4", "obj_readable_room1_schoollobby_lockers_4"};
  // Reads alternate a, b, a, b, a, b. The list names text 4 twice, so the sixth read proves that
  // the count stops at the fifth text rather than running past it or starting over.
  for (int i = 0; i < 6; ++i) {
    scr_interact(i % 2 ? *b : *a);
    EXPECT_EQ(global().msg[0], langTextOfTable(expected[i])) << "read " << i;
  }
}

// The fourth different heart read first gives the special text once;
// reading one again adds nothing.
TEST(RoomTableCounters, TheFourthHeartReadFirstSetsTheFlag) {
  RoomGame g(true, "en");
  g.into("room_cc_zirer", 1280, 720);
  std::vector<engine::Instance*> hearts;
  // Four places wide apart in a room of width 1280, one instance at each, so that every heart has
  // a first read of its own.
  for (double x : {200, 500, 800, 1100}) hearts.push_back(g.make("obj_readable_room1", x, 110));
  // Three different hearts, then the first again. That is four reads but three hearts; if reads
  // were counted, the last one would already give the special text.
  for (int i : {0, 1, 2, 0}) {
    scr_interact(*hearts[i]);
    EXPECT_EQ(global().msg[0], langTextOfTable("obj_readable_room1_cc_zirer_0"));
  }
  EXPECT_EQ(global().flag[252], 0) << "a heart read again counts nothing";
  // The fourth different heart: 0, 1, 2 and now 3. The special text and the flag come in the same
  // read.
  scr_interact(*hearts[3]);
  EXPECT_EQ(global().msg[0], langTextOfTable("obj_readable_room1_cc_zirer_four_0"));
  EXPECT_EQ(global().flag[252], 1);
  // The same heart again goes back to the ordinary text, so the special one belongs to the moment
  // the count reaches four and not to this heart.
  scr_interact(*hearts[3]);
  EXPECT_EQ(global().msg[0], langTextOfTable("obj_readable_room1_cc_zirer_0"));
}

// The glint hides once read, turns the text's fast-forward on, and shows
// its other first page when read again; it is not there on a later visit.
TEST(RoomTableCounters, TheGlintHidesOnceReadAndIsGoneLater) {
  RoomGame g(true, "en");
  g.into("room_dark1", 1280, 720);
  engine::Instance* glint = g.make("obj_npc_room_animated", 500, 300);
  EXPECT_EQ(spriteOf(glint), "spr_shine");
  scr_interact(*glint);
  EXPECT_EQ(global().msg[0], langTextOfTable("obj_npc_room_animated_glint_0"));
  // Hidden but not destroyed: the same instance is read once more below, which needs it to be
  // still in the world.
  EXPECT_FALSE(glint->visible);
  EXPECT_EQ(global().flag[flags::kAutoMash], 1);
  // Called directly, so being hidden does not stop it; this is how the "again" page is reached.
  scr_interact(*glint);
  EXPECT_EQ(global().msg[0], langTextOfTable("obj_npc_room_animated_glint_again"));
  // A second glint stands for a later visit. Only its id is kept, because the instance is expected
  // to be gone after one frame and a pointer to it could not be used then.
  const engine::InstanceId later = g.make("obj_npc_room_animated", 500, 300)->id;
  g.step();
  EXPECT_FALSE(g.alive(later)) << "read once, it is not made again";
}

// A flower container shows its frame and says its colour.
TEST(RoomTableCounters, AFlowerContainerSaysItsColour) {
  RoomGame g(false, "en");
  g.into("room_flowershop_2f", 320, 240);
  // The frame shown and the colour named are listed side by side because they are numbered
  // differently: frame 6 goes with colour 4, and frame 3 with colour 6. Neither can be worked out
  // from the other.
  struct Place {
    double x, y, frame;
    const char* colour;
  };
  // Each place falls to another row: the same x of 200 gives frame 1 at y 70 and frame 6 at y 140,
  // so both coordinates take part in the choice.
  for (const Place& p : {Place{150, 100, 0, "obj_npc_sign_colour_1"}, Place{200, 70, 1, "obj_npc_sign_colour_2"},
                         Place{200, 140, 6, "obj_npc_sign_colour_4"}, Place{100, 112, 3, "obj_npc_sign_colour_6"}}) {
    engine::Instance* c = g.make("obj_npc_sign", p.x, p.y);
    EXPECT_EQ(c->image_index, p.frame) << p.x << ", " << p.y;
    // The container speaks one shared sentence with the colour's own text put into it; both parts
    // come from the language file.
    scr_interact(*c);
    EXPECT_EQ(global().msg[0],
              scr_zq_get_subst_string(langTextOfTable("obj_npc_sign_flowers"), {langTextOfTable(p.colour)}));
  }
}

// One notice read in the castle town turns every notice to its second text.
TEST(RoomTableCounters, OneNoticeReadTurnsThemAll) {
  RoomGame g(true, "en");
  g.into("room_castle_town", 1600, 1200);
  engine::Instance* first = g.make("obj_readable_room1", 200, 150);
  // This notice has not been read when its turn comes, so a count held by the instance would still
  // give the first text. The "again" text shows that the state is common to the notices.
  engine::Instance* other = g.make("obj_readable_room1", 1000, 150);
  scr_interact(*first);
  EXPECT_EQ(global().msg[0], langTextOfTable("obj_readable_room1_castle_town"));
  scr_interact(*other);
  EXPECT_EQ(global().msg[0], langTextOfTable("obj_readable_room1_castle_town_again"));
}

// The tree's own read zone goes with the tree while it is being read; the
// talk still ends, and the player is free again.
TEST(RoomTableRelease, AReadZoneRemovedByItsOwnReadStillFreesThePlayer) {
  RoomGame g(true, "en");
  // The room is given a tree and a player by its text rather than by make, so both are there from
  // the entry. The player is needed for the last check, which reads a field of it.
  g.into("room_forest_area5", 1800, 720,
         "inst obj_tempblock_room 900 120 xscale=2 yscale=26\ninst obj_mainchara 880 400\n");
  auto* block = g.game().world().first<obj_tempblock_room>();
  ASSERT_NE(block, nullptr);
  // The tree makes its own read zone and keeps the zone's id in talkto; the test reads that zone,
  // not one of its own.
  engine::Instance* zone = g.game().world().find(block->talkto);
  ASSERT_NE(zone, nullptr);
  // Kept before the read, since the zone is removed as a result of it and its pointer must not be
  // used afterwards.
  const engine::InstanceId zoneId = zone->id;
  scr_interact(*zone);
  // The flag is set by the read itself, before the box has been advanced, and the zone's removal
  // follows in the next frame.
  EXPECT_EQ(global().flag[flags::kFallenTree], 1);
  EXPECT_EQ(global().msg[0], langTextOfTable("obj_readable_room1_forest_area5_tree_calm_0"));
  g.step();
  EXPECT_FALSE(g.alive(zoneId)) << "the zone went with the tree";
  // The box must outlive the zone that opened it. From here on, freeing the player cannot depend
  // on the zone.
  ASSERT_NE(g.box(), nullptr);
  // At most 150 presses of confirm, each followed by five frames, and an end as soon as the box is
  // gone. The limit keeps a talk that never closes from hanging the test.
  for (int frame = 0; frame < 900 && g.box(); frame += 6) {
    g.press(gametest::keys::kConfirm);
    g.step(5);
  }
  // Tells the two ways out of the loop apart: the box closed, or the presses ran out.
  ASSERT_EQ(g.box(), nullptr);
  g.step(2);
  EXPECT_EQ(global().interact, 0) << "the player is free again";
  EXPECT_EQ(g.game().world().first<obj_mainchara>()->onebuffer < 3, true);
}

// A removed character whose talk is on screen: its box still ends the talk.
TEST(RoomTableRelease, ACharacterRemovedDuringItsTalkFreesThePlayerWhenTheBoxCloses) {
  RoomGame g(false, "en");
  g.into("room_davaroom", 320, 240, "inst obj_mainchara 200 200\n");
  engine::Instance* wagon = g.make("obj_npc_room", 60, 190);
  scr_interact(*wagon);
  // Destroyed before a single frame has passed, so the whole talk runs without its speaker.
  wagon->destroy();
  g.step();
  // The same way of paging through as for the tree, with a limit of 100 presses.
  for (int frame = 0; frame < 600 && g.box(); frame += 6) {
    g.press(gametest::keys::kConfirm);
    g.step(5);
  }
  ASSERT_EQ(g.box(), nullptr);
  g.step(2);
  EXPECT_EQ(global().interact, 0);
}

// Bad rows are named by file and line; a page whose text is unknown shows
// "..." and a row naming an unknown room never runs.
TEST(RoomTableRows, BadRowsAreNamedAndShowAVisibleFallback) {
  RoomGame g(false, "en");
  RoomTable table("data/room_content/test.txt", RoomTable::Unregistered{});
  const engine::TableFile file = engine::parseTableText(
      "[sets]\n"
      "one spr_normalnpc spr_normalnpc spr_nosuchsprite spr_normalnpc\n"
      "[create]\n"
      "sprite=spr_nosuchsprite if room=room_davaroom\n"
      "[talk]\n"
      "page0=no_such_text page1=obj_npc_room_default if room=room_davaroom\n"
      "page0=obj_npc_room_default if room=room_nowhere\n"
      "hook=no_such_hook if room=room_davaroom\n"
      "shout=loudly if room=room_davaroom\n"
      "page0=obj_npc_room_default if sunny\n",
      "data/room_content/test.txt");
  // The names the loader may accept are handed in rather than taken from the game, so anything not
  // listed is unknown to it. That makes "room_nowhere" and "no_such_text" bad while the rest of
  // their rows is sound.
  RoomTableNames names;
  names.rooms = {"room_davaroom"};
  names.sprites = {"spr_normalnpc"};
  names.keys = {"obj_npc_room_default", "table_page_unreadable"};
  std::vector<std::string> problems;
  table.load(file, names, problems);
  const std::vector<std::string> expected = {
      "data/room_content/test.txt:2: \"spr_nosuchsprite\" is not a sprite",
      "data/room_content/test.txt:4: \"spr_nosuchsprite\" is not a sprite",
      "data/room_content/test.txt:6: \"no_such_text\" is not a text of both language files",
      "data/room_content/test.txt:7: \"room_nowhere\" is not a room",
      "data/room_content/test.txt:8: \"no_such_hook\" is not a room hook",
      "data/room_content/test.txt:9: \"shout=loudly\" is not an action",
      "data/room_content/test.txt:10: \"sunny\" is not a condition",
  };
  // Must be fatal: the loop below indexes problems by the length of expected.
  ASSERT_EQ(problems.size(), expected.size());
  // Finding the text at position 0 makes this a comparison of the beginning, so a message may go
  // on after the quoted part.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(problems[i].rfind(expected[i], 0), 0u) << problems[i];
  ASSERT_EQ(table.talkRows().size(), 1u) << "only the row with the unknown text is kept";
  g.into("room_davaroom", 320, 240);
  engine::Instance* thing = g.make("obj_npc_room", 60, 190);
  // The test table's rows are run by hand on an instance that the shipped tables have already
  // dressed, hence the red wagon sprite it must keep.
  runRoomRows(table, table.createRows(), *thing);
  EXPECT_EQ(spriteOf(thing), "spr_redwagon") << "an unknown sprite leaves the instance's own";
  // A marker, so that the fallback on page 0 is seen to be written and not left over.
  global().msg[0] = "before";
  runRoomRows(table, table.talkRows(), *thing);
  EXPECT_EQ(global().msg[0], langTextOfTable(kUnreadablePageKey));
  // The good page of the same row is still shown; one unknown text does not spoil its neighbour.
  EXPECT_EQ(global().msg[1], langTextOfTable("obj_npc_room_default"));
}

// The shipped tables load without a problem, and every text they name is
// in both language files.
TEST(RoomTableRows, TheShippedTablesAreSound) {
  // Each problem the reload returns becomes a failure of its own, so one run lists them all.
  for (const std::string& problem : reloadDataTables(gametest::projectDataDir().string())) ADD_FAILURE() << problem;
  // A table added to or taken from the shipped set needs this count changed too.
  EXPECT_EQ(roomTables().size(), 6u);
  // A table that loaded but names no text would otherwise pass unnoticed.
  for (const RoomTable* t : roomTables()) EXPECT_FALSE(t->textKeys().empty()) << t->file();
}

}  // namespace
}  // namespace korvanith::room_table_test

namespace korvanith::room_table_test {
namespace {

// The rooms whose files place table objects, with their world.
std::vector<std::pair<std::string, bool>> roomsWithTableObjects() {
  std::vector<std::pair<std::string, bool>> rooms;
  // Anchored at the line's start and closed by a space, so the object name must match whole and a
  // longer name that merely begins with one of these is not taken.
  const std::regex placed(
      R"(^inst (obj_readable_room1|obj_npc_facing|obj_npc_room|obj_npc_room_animated|obj_npc_sign) )");
  for (const auto& entry : std::filesystem::directory_iterator(gametest::projectDataDir() / "data" / "rooms")) {
    if (entry.path().extension() != ".room") continue;
    std::ifstream in(entry.path());
    bool places = false, dark = false;
    for (std::string line; std::getline(in, line);) {
      // The file is read to its end even after a match, because the line that marks the world as
      // dark may come later.
      places = places || std::regex_search(line, placed);
      dark = dark || line == "meta world dark";
    }
    if (places) rooms.emplace_back(entry.path().stem().string(), dark);
  }
  // A directory is listed in no particular order; sorting keeps the run and its failures in the
  // same order everywhere.
  std::sort(rooms.begin(), rooms.end());
  return rooms;
}

// Every instance placed in a room speaks, in both languages: its talk
// opens a box over texts the language file holds.
TEST(RoomTableRooms, EveryPlacedInstanceSpeaksInBothLanguages) {
  const auto rooms = roomsWithTableObjects();
  // With no rooms found the loops below would do nothing and the test would pass empty.
  ASSERT_FALSE(rooms.empty());
  const char* objects[] = {"obj_readable_room1", "obj_npc_facing", "obj_npc_room", "obj_npc_room_animated",
                           "obj_npc_sign"};
  for (const std::string lang : {"en", "ja"}) {
    for (const auto& [room, dark] : rooms) {
      SCOPED_TRACE(room + " " + lang);
      // A new game for each room and language, so flags and counters raised by one room's talks do
      // not choose the words in the next.
      RoomGame g(dark, lang);
      // Set before the room is entered, since the entry reads the story state.
      room_test::storyPastTheRoomsScene(room);
      ASSERT_TRUE(g.game().gotoRoom(room));
      g.step();
      ASSERT_EQ(g.game().roomName(), room);
      // Ids are gathered before the first talk, not pointers: a talk may remove other instances of
      // the list, and a stale id can be looked up without harm.
      std::vector<engine::InstanceId> things;
      for (const char* object : objects)
        g.game().world().with<engine::Instance>([&](engine::Instance& i) {
          if (i.objectName() == object) things.push_back(i.id);
        });
      for (engine::InstanceId id : things) {
        engine::Instance* thing = g.game().world().find(id);
        if (!thing) continue;  // a hook of an earlier talk removed it
        // Built before the talk, because the talk may remove the very thing it describes and the
        // messages below still need its name and place.
        const std::string where = thing->objectName() + " at (" + std::to_string(static_cast<int>(thing->x)) + ", " +
                                  std::to_string(static_cast<int>(thing->y)) + ")";
        // Emptied so that a thing which writes no page cannot pass on the text of the one before
        // it.
        global().msg[0] = "";
        scr_interact(*thing);
        const std::string page = global().msg[0];
        EXPECT_FALSE(page.empty()) << where;
        // Rejects a page that is nothing but something in square brackets before the closing
        // codes, for example "[some_key]/%%", which is not a text to be read.
        EXPECT_FALSE(page.front() == '[' && page.ends_with("]/%%")) << where << ": " << page;
        EXPECT_NE(g.box(), nullptr) << where;
        // The boxes are destroyed instead of being paged through, which keeps the run short. What
        // is checked is that the player is freed once they are gone.
        g.game().world().with<engine::Instance>([](engine::Instance& i) {
          if (i.objectName() == "obj_dialoguer" || i.objectName() == "obj_writer") i.destroy();
        });
        g.step(2);
        // A talk may start a short scene of the room (a window that opens and
        // speaks); its boxes go the same way, and it must let the player go.
        for (int frame = 0; frame < 300 && global().interact != 0; ++frame) {
          // New boxes may open on any frame of such a scene, so they are cleared before each step,
          // for 300 frames at most. A scene that still holds the player then fails the check after
          // the loop.
          g.game().world().with<engine::Instance>([](engine::Instance& i) {
            if (i.objectName() == "obj_dialoguer" || i.objectName() == "obj_writer") i.destroy();
          });
          g.step();
        }
        EXPECT_EQ(global().interact, 0) << where << ": the talk's end frees the player";
      }
    }
  }
}

}  // namespace
}  // namespace korvanith::room_table_test
