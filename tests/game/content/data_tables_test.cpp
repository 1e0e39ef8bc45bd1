// The tables of data/ (door rows, text styles, area songs, counted trophies,
// chest contents, chase enemies):
// the shipped files load without a problem; a bad row is named by its file
// and line and left out while the rest of the table stays; a missing file
// leaves its table empty; the game made for the tests still starts, and the
// executable refuses to start over a bad row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/boot.hpp"
#include "dialogue/text_styles.hpp"
#include "frame/state/game_state.hpp"
#include "frame/tables/data_tables.hpp"
#include "overworld/chests/chest_contents.hpp"
#include "overworld/doors/door_targets.hpp"
#include "overworld/encounters/chase_table.hpp"
#include "overworld/music/musicer.hpp"
#include "tests/case_names.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith {
namespace {

using gametest::projectDataDir;
using gametest::TestSession;

// One good row each, so that a case's bad row is the only problem.
constexpr const char* kGoodDoors = "[obj_doorX]\nroom_good room_target\n";
// Ten fields, the number a style row must have; the bad style rows below differ from this shape in
// one thing each.
constexpr const char* kGoodStyles = "1 main 16777215 1 1 snd_text 8 18 plain 0\n";
constexpr const char* kGoodSongs = "obj_musicer_town town.ogg 0.8 0.97\n";
// Trophy 5 with threshold 4, counted by the flags 932 and 933: a row may name more than one flag.
constexpr const char* kGoodTrophies = "5 4 932 933\n";
// Flag 117 is deliberately not 104, the flag a chest has without any row, so the checks can tell a
// row that was read from a default.
constexpr const char* kGoodChests = "itemflag=117 itemtype=key t_itemid=7 if room=room_good\n";
constexpr const char* kGoodChasers = "myencounter=5 if room=room_good\n";

// The room's name, the place in it (x, y) and the room's width and height. The good rows ask only
// for the room, so the four numbers do not decide anything for them.
const RowPlace kGoodPlace{"room_good", 10, 10, 640, 480};

// Writes all six tables on each call, with the text in place of the good row for the one named
// file. The other five have to be there because expectGoodRows looks into tables other than the
// one under test. The file must be spelt exactly as in the comparisons here, or the text is not
// written at all.
void writeTables(const TestSession& s, const std::string& file, const std::string& text) {
  s.writeFile("data/doors.txt", file == "data/doors.txt" ? text : kGoodDoors);
  s.writeFile("data/text_styles.txt", file == "data/text_styles.txt" ? text : kGoodStyles);
  s.writeFile("data/area_music.txt", file == "data/area_music.txt" ? text : kGoodSongs);
  s.writeFile("data/trophies.txt", file == "data/trophies.txt" ? text : kGoodTrophies);
  s.writeFile("data/chests.txt", file == "data/chests.txt" ? text : kGoodChests);
  s.writeFile("data/chase_enemies.txt", file == "data/chase_enemies.txt" ? text : kGoodChasers);
}

// The good rows are there (the trophies' are read by the trophy tests).
void expectGoodRows() {
  const DoorTable& doors = *doorKind("obj_doorX")->table;
  // Checked before at(), which would throw for a room without a row. A failed ASSERT leaves only
  // this function, so the calling test goes on to its next statement.
  ASSERT_EQ(doors.count("room_good"), 1u);
  EXPECT_EQ(doors.at("room_good").front().room, "room_target");
  ASSERT_NE(findTextStyle(1), nullptr);
  EXPECT_EQ(findTextStyle(1)->sound, "snd_text");
  // The good song row has no condition, so it must answer for a room that it does not name.
  ASSERT_TRUE(areaSong("obj_musicer_town", "room_town_mid").has_value());
  EXPECT_EQ(areaSong("obj_musicer_town", "room_town_mid")->file, "town.ogg");
  EXPECT_EQ(chestContents(kGoodPlace).itemflag, 117);
  EXPECT_EQ(chestContents(kGoodPlace).itemtype, "key");
  EXPECT_EQ(chaseEnemySetUp(kGoodPlace).number("myencounter"), 5.0);
}

TEST(DataTables, TheShippedTablesLoadWithoutAProblem) {
  TestSession s("tables");
  const std::vector<std::string> problems = reloadDataTables(projectDataDir().string());
  // Each problem becomes a failure of its own, so one run lists them all.
  for (const std::string& p : problems) ADD_FAILURE() << p;
  int styles = 0;
  // The number of styles comes back through the argument; when the shipped styles change in
  // number, the 45 has to follow.
  textStyles(styles);
  EXPECT_EQ(styles, 45);
  EXPECT_EQ(doorKind("obj_doorX")->table->count("room_forest_maze1"), 1u);
}

// The chests' rows by place: the two chests of one room, the prison chest
// that stands only while the reward waits, the default elsewhere.
TEST(DataTables, ChestRowsFollowTheRoomThePlaceAndTheFlags) {
  TestSession s("tables");
  ASSERT_TRUE(reloadDataTables(projectDataDir().string()).empty());
  // The same state that chestContents consults: the flags set below change its answers for the
  // prison without loading the tables again.
  GameState& g = global();
  // Half of the room's width of 1600 is 800, so x 300 is the left-hand chest and x 1400 the
  // right-hand one.
  const ChestContents left = chestContents({"room_forest_dancers1", 300, 1200, 1600, 1440});
  const ChestContents right = chestContents({"room_forest_dancers1", 1400, 200, 1600, 1440});
  const ChestContents hidden = chestContents({"room_forest_secret1", 1000, 300, 1280, 960});
  EXPECT_EQ(left.itemflag, 107);
  EXPECT_EQ(left.itemtype, "item");
  EXPECT_EQ(right.itemflag, 116) << "the right-hand chest shares its flag with the hidden room's";
  EXPECT_EQ(hidden.itemflag, 116);
  EXPECT_EQ(right.itemtype, "key");
  EXPECT_EQ(hidden.t_itemid, right.t_itemid);
  const ChestContents gold = chestContents({"room_forest_area4", 900, 300, 1280, 1440});
  EXPECT_EQ(gold.itemtype, "gold");
  EXPECT_EQ(gold.t_itemid, 40);
  // The room is 1440 high, so its middle is at 720: the gold chest at y 300 lies above it and this
  // one at y 1100 below, with a flag of its own.
  EXPECT_EQ(chestContents({"room_forest_area4", 300, 1100, 1280, 1440}).itemflag, 111);
  const RowPlace prison{"room_cc_prison_previrer", 600, 200, 1280, 480};
  EXPECT_TRUE(chestContents(prison).removed) << "no reward waits";
  g.flag[242] = 1;
  EXPECT_FALSE(chestContents(prison).removed);
  EXPECT_EQ(chestContents(prison).itemtype, "weapon");
  g.flag[242] = 2;
  EXPECT_EQ(chestContents(prison).itemtype, "armor");
  EXPECT_EQ(chestContents(prison).t_itemid, 7);
  // Flag 242 is still 2 here, so a reward is still marked as waiting; the chest's own flag 112
  // must win over it and remove the chest.
  g.flag[112] = 1;
  EXPECT_TRUE(chestContents(prison).removed) << "the reward was taken";
  // No row fits this room, which leaves the defaults: flag 104 and armor 4.
  const ChestContents other = chestContents({"room_field1", 10, 10, 640, 480});
  EXPECT_EQ(other.itemflag, 104);
  EXPECT_EQ(other.itemtype, "armor");
  EXPECT_EQ(other.t_itemid, 4);
  EXPECT_EQ(chestContents({"room_field_maze", 10, 10, 640, 480}).extratext, 1);
}

struct BadRowCase {
  const char* name;
  const char* file;
  const char* text;  // the good row first where the file allows it
  const char* says;  // "FILE:LINE: " is put before it
  int line;
};
// Makes googletest show a failing case by its name.
void PrintTo(const BadRowCase& c, std::ostream* os) { *os << c.name; }

class BadTableRow : public ::testing::TestWithParam<BadRowCase> {};

// Loads one bad row among good ones and follows it three ways: the returned problem, the log, and
// the tables themselves, where the good rows must have survived.
TEST_P(BadTableRow, IsNamedByFileAndLineAndLeftOut) {
  const BadRowCase& c = GetParam();
  TestSession s("tables");
  writeTables(s, c.file, c.text);
  const std::vector<std::string> problems = reloadDataTables(s.dir().string());
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
  // For DoorWithoutTarget this gives "data/doors.txt:3: a row is ROOM TARGET". It is searched for
  // within the problem, not compared with the whole, so a folder before it or a longer ending,
  // such as the list after "is none of", does no harm.
  const std::string expected = std::string(c.file) + ":" + std::to_string(c.line) + ": " + c.says;
  EXPECT_NE(problems.front().find(expected), std::string::npos) << problems.front() << "\nwanted: " << expected;
  EXPECT_EQ(s.logged(expected), 1) << "each problem is logged";
  expectGoodRows();
  // The tables are shared by the whole process and not owned by the session, so the shipped ones
  // are put back for the tests that run after this one.
  reloadDataTables(projectDataDir().string());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadTableRow,
    ::testing::Values(
        BadRowCase{"DoorOutsideATableDoor", "data/doors.txt", "[obj_doorX]\nroom_good room_target\n[obj_doorQ]\na b\n",
                   "the section [obj_doorQ] names no table door", 4},
        BadRowCase{"DoorWithoutTarget", "data/doors.txt", "[obj_doorX]\nroom_good room_target\nroom_alone\n",
                   "a row is ROOM TARGET", 3},
        BadRowCase{"DoorUnknownOption", "data/doors.txt",
                   "[obj_doorX]\nroom_good room_target\n# a comment\n\nroom_a room_b sometimes\n",
                   "\"sometimes\" is not an option", 5},
        BadRowCase{"DoorFlagOutOfRange", "data/doors.txt",
                   "[obj_doorX]\nroom_good room_target\nroom_a room_b set flag[9999]=1\n",
                   "\"flag[9999]=1\" is not flag[INDEX]=VALUE", 3},
        BadRowCase{"DoorUnknownCondition", "data/doors.txt",
                   "[obj_doorX]\nroom_good room_target\nroom_a room_b if plot<<3\n", "\"plot<<3\" is not a condition",
                   3},
        BadRowCase{"DoorIfWithoutCondition", "data/doors.txt", "[obj_doorX]\nroom_good room_target\nroom_a room_b if\n",
                   "\"if\" without a condition", 3},
        BadRowCase{"StyleShortRow", "data/text_styles.txt",
                   "1 main 16777215 1 1 snd_text 8 18 plain 0\n2 main 16777215 2 2 - 8 18 plain\n",
                   "a style has 10 fields", 2},
        BadRowCase{"StyleSixteen", "data/text_styles.txt",
                   "1 main 16777215 1 1 snd_text 8 18 plain 0\n16 main 16777215 2 2 - 8 18 plain 0\n",
                   "\"16\" is not a style number", 2},
        // Numbers far beyond any int are checked, never cast (undefined).
        BadRowCase{"StyleNumberFarTooLarge", "data/text_styles.txt",
                   "1 main 16777215 1 1 snd_text 8 18 plain 0\n2.4e27 main 16777215 2 2 - 8 18 plain 0\n",
                   "\"2.4e27\" is not a style number", 2},
        BadRowCase{"DoorFlagFarTooLarge", "data/doors.txt",
                   "[obj_doorX]\nroom_good room_target\nroom_a room_b set flag[2.4e27]=1\n",
                   "\"flag[2.4e27]=1\" is not flag[INDEX]=VALUE", 3},
        BadRowCase{"StyleColourByName", "data/text_styles.txt",
                   "1 main 16777215 1 1 snd_text 8 18 plain 0\n2 main white 2 2 - 8 18 plain 0\n",
                   "COLOUR \"white\" is not a number", 2},
        BadRowCase{"StyleUnknownLook", "data/text_styles.txt",
                   "1 main 16777215 1 1 snd_text 8 18 plain 0\n2 main 0 2 2 - 8 18 shiny 0\n",
                   "LOOK \"shiny\" is none of", 2},
        BadRowCase{"StyleTwice", "data/text_styles.txt",
                   "1 main 16777215 1 1 snd_text 8 18 plain 0\n1 main 0 2 2 - 8 18 plain 0\n",
                   "style 1 has a row already", 2},
        BadRowCase{"SongWithoutPitch", "data/area_music.txt",
                   "obj_musicer_town town.ogg 0.8 0.97\nobj_musicer_forest forest.ogg 0.7\n",
                   "a row is MUSICER SONG VOLUME PITCH", 2},
        BadRowCase{"SongUnknownCondition", "data/area_music.txt",
                   "obj_musicer_town town.ogg 0.8 0.97\nobj_musicer_forest silent if sunny\n",
                   "\"sunny\" is not a condition", 2},
        BadRowCase{"ChestUnknownField", "data/chests.txt",
                   "itemflag=117 itemtype=key t_itemid=7 if room=room_good\nitemname=7 if room=room_b\n",
                   "\"itemname\" is not a field of this table", 2},
        BadRowCase{"ChestUnknownKind", "data/chests.txt",
                   "itemflag=117 itemtype=key t_itemid=7 if room=room_good\nitemtype=hat\n",
                   "\"hat\" is not a value of itemtype", 2},
        BadRowCase{"ChestFlagNotANumber", "data/chests.txt",
                   "itemflag=117 itemtype=key t_itemid=7 if room=room_good\nitemflag=many\n",
                   "\"many\" is not a number (itemflag)", 2},
        BadRowCase{"ChaserWithoutValue", "data/chase_enemies.txt", "myencounter=5 if room=room_good\nradius=\n",
                   "\"radius=\" is not FIELD=VALUE", 2},
        BadRowCase{"ChaserLookNotASprite", "data/chase_enemies.txt",
                   "myencounter=5 if room=room_good\nsprite=diverav\n", "\"diverav\" is not a sprite name (sprite)", 2},
        BadRowCase{"ChaserOnlyConditions", "data/chase_enemies.txt",
                   "myencounter=5 if room=room_good\nif room=room_b\n", "a row sets no field", 2},
        BadRowCase{"ChaserBadHalf", "data/chase_enemies.txt",
                   "myencounter=5 if room=room_good\nradius=9 if x<depth/2\n", "\"x<depth/2\" is not a condition", 2},
        BadRowCase{"TrophyOutOfRange", "data/trophies.txt", "5 4 932 933\n30 4 932\n", "\"30\" is not a trophy id", 2},
        BadRowCase{"TrophyWithoutCounter", "data/trophies.txt", "5 4 932 933\n6 8\n", "a row is TROPHY THRESHOLD FLAG",
                   2},
        BadRowCase{"TrophyCounterOutOfRange", "data/trophies.txt", "5 4 932 933\n6 8 99999\n",
                   "\"99999\" is not a flag index", 2},
        BadRowCase{"TrophyTwice", "data/trophies.txt", "5 4 932 933\n5 8 934\n", "trophy 5 has a row already", 2}),
    test_names::byName);

// No file is no fault (the runtime's test data has none): the table is empty.
TEST(DataTables, AMissingFileLeavesItsTableEmptyAndSaysSo) {
  TestSession s("tables");
  // A missing file is written to the log but is not among the returned problems, unlike a bad row.
  EXPECT_TRUE(reloadDataTables(s.dir().string()).empty());
  // The six tables of rows, the party's six tables, the battle's three, the
  // two shops' two files each, the regular enemies' profiles (whose lines
  // are not read without them) and the six room tables.
  EXPECT_EQ(s.logged("data tables: data/"), 26);
  // The sum above is 6 + 6 + 3 + 4 + 1 + 6 = 26, one line for each absent file, and this is one of
  // them. A table file added to the loading changes the total.
  EXPECT_EQ(s.logged("data/text_styles.txt cannot be read"), 1);
  EXPECT_EQ(findTextStyle(1), nullptr);
  // The kind of door is found even without the file; only its table of rooms is empty. The pointer
  // can therefore be followed here.
  EXPECT_TRUE(doorKind("obj_doorX")->table->empty());
  EXPECT_FALSE(areaSong("obj_musicer_town", "room_town_mid").has_value());
  EXPECT_EQ(chestContents(kGoodPlace).itemflag, 104) << "a chest keeps its defaults";
  // A chaser differs from a chest: without a row the field is absent, where the chest falls back
  // on a default.
  EXPECT_FALSE(chaseEnemySetUp(kGoodPlace).has("myencounter"));
  // Puts the shipped tables back, since the empty ones would otherwise remain for later tests.
  reloadDataTables(projectDataDir().string());
}

// The game starts over a bad table; its boot says where the problem is.
TEST(DataTables, TheGameStartsOverABadTable) {
  gametest::TestGame t("tables");
  // The bad tables and the data folder are set before the game is made and started, so that its
  // own boot reads them.
  writeTables(t.session(), "data/doors.txt", "[obj_doorX]\nroom_good room_target\nroom_alone\n");
  t.options().dataDir = t.dir().string();
  t.make();
  t.game().start();
  t.step(3);
  // Exactly one log line: the boot must report the bad row, and report it once.
  EXPECT_EQ(t.logged("data/doors.txt:3: a row is ROOM TARGET"), 1);
  expectGoodRows();
}

// The executable's data check names the fault, so the start is refused.
TEST(DataTables, ABadRowRefusesTheExecutablesStart) {
  TestSession s("tables");
  writeTables(s, "data/text_styles.txt", "1 main 16777215 1 1 snd_text 8 18 plain 0\n2 main 0 2 2 - 8 18 shiny 0\n");
  // checkData hands the faults back as a list, so the refusal can be tested without running the
  // executable. The same kind of fault does not stop the game in the test before.
  const std::vector<std::string> faults = gameSetup().checkData(s.dir().string());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("data/text_styles.txt:2: LOOK \"shiny\""), std::string::npos) << faults[0];
  // The other half of the rule: the shipped tables must pass, or a check that found fault with
  // everything would satisfy this test.
  EXPECT_TRUE(gameSetup().checkData(projectDataDir().string()).empty());
}

}  // namespace
}  // namespace korvanith
