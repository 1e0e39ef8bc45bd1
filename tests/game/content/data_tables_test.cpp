// The tables of data/ (door rows, text styles, area songs, counted trophies):
// the shipped files load without a problem; a bad row is named by its file
// and line and left out while the rest of the table stays; a missing file
// leaves its table empty; the game made for the tests still starts, and the
// executable refuses to start over a bad row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/boot.hpp"
#include "dialogue/text_styles.hpp"
#include "frame/tables/data_tables.hpp"
#include "overworld/doors/door_targets.hpp"
#include "overworld/music/musicer.hpp"
#include "tests/case_names.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith {
namespace {

using gametest::projectDataDir;
using gametest::TestSession;

// One good row each, so that a case's bad row is the only problem.
constexpr const char* kGoodDoors = "[obj_doorX]\nroom_good room_target\n";
constexpr const char* kGoodStyles = "1 main 16777215 1 1 snd_text 8 18 plain 0\n";
constexpr const char* kGoodSongs = "obj_musicer_town town.ogg 0.8 0.97\n";
constexpr const char* kGoodTrophies = "5 4 932 933\n";

void writeTables(const TestSession& s, const std::string& file, const std::string& text) {
  s.writeFile("data/doors.txt", file == "data/doors.txt" ? text : kGoodDoors);
  s.writeFile("data/text_styles.txt", file == "data/text_styles.txt" ? text : kGoodStyles);
  s.writeFile("data/area_music.txt", file == "data/area_music.txt" ? text : kGoodSongs);
  s.writeFile("data/trophies.txt", file == "data/trophies.txt" ? text : kGoodTrophies);
}

// The good rows are there (the trophies' are read by the trophy tests).
void expectGoodRows() {
  const DoorTable& doors = *doorKind("obj_doorX")->table;
  ASSERT_EQ(doors.count("room_good"), 1u);
  EXPECT_EQ(doors.at("room_good").front().room, "room_target");
  ASSERT_NE(findTextStyle(1), nullptr);
  EXPECT_EQ(findTextStyle(1)->sound, "snd_text");
  ASSERT_TRUE(areaSong("obj_musicer_town", "room_town_mid").has_value());
  EXPECT_EQ(areaSong("obj_musicer_town", "room_town_mid")->file, "town.ogg");
}

TEST(DataTables, TheShippedTablesLoadWithoutAProblem) {
  TestSession s("tables");
  const std::vector<std::string> problems = reloadDataTables(projectDataDir().string());
  for (const std::string& p : problems) ADD_FAILURE() << p;
  int styles = 0;
  textStyles(styles);
  EXPECT_EQ(styles, 45);
  EXPECT_EQ(doorKind("obj_doorX")->table->count("room_forest_maze1"), 1u);
}

struct BadRowCase {
  const char* name;
  const char* file;
  const char* text;  // the good row first where the file allows it
  const char* says;  // "FILE:LINE: " is put before it
  int line;
};
void PrintTo(const BadRowCase& c, std::ostream* os) { *os << c.name; }

class BadTableRow : public ::testing::TestWithParam<BadRowCase> {};

TEST_P(BadTableRow, IsNamedByFileAndLineAndLeftOut) {
  const BadRowCase& c = GetParam();
  TestSession s("tables");
  writeTables(s, c.file, c.text);
  const std::vector<std::string> problems = reloadDataTables(s.dir().string());
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
  const std::string expected = std::string(c.file) + ":" + std::to_string(c.line) + ": " + c.says;
  EXPECT_NE(problems.front().find(expected), std::string::npos) << problems.front() << "\nwanted: " << expected;
  EXPECT_EQ(s.logged(expected), 1) << "each problem is logged";
  expectGoodRows();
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
  EXPECT_TRUE(reloadDataTables(s.dir().string()).empty());
  EXPECT_EQ(s.logged("data tables: data/"), 4);
  EXPECT_EQ(s.logged("data/text_styles.txt cannot be read"), 1);
  EXPECT_EQ(findTextStyle(1), nullptr);
  EXPECT_TRUE(doorKind("obj_doorX")->table->empty());
  EXPECT_FALSE(areaSong("obj_musicer_town", "room_town_mid").has_value());
  reloadDataTables(projectDataDir().string());
}

// The game starts over a bad table; its boot says where the problem is.
TEST(DataTables, TheGameStartsOverABadTable) {
  gametest::TestGame t("tables");
  writeTables(t.session(), "data/doors.txt", "[obj_doorX]\nroom_good room_target\nroom_alone\n");
  t.options().dataDir = t.dir().string();
  t.make();
  t.game().start();
  t.step(3);
  EXPECT_EQ(t.logged("data/doors.txt:3: a row is ROOM TARGET"), 1);
  expectGoodRows();
}

// The executable's data check names the fault, so the start is refused.
TEST(DataTables, ABadRowRefusesTheExecutablesStart) {
  TestSession s("tables");
  writeTables(s, "data/text_styles.txt", "1 main 16777215 1 1 snd_text 8 18 plain 0\n2 main 0 2 2 - 8 18 shiny 0\n");
  const std::vector<std::string> faults = gameSetup().checkData(s.dir().string());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("data/text_styles.txt:2: LOOK \"shiny\""), std::string::npos) << faults[0];
  EXPECT_TRUE(gameSetup().checkData(projectDataDir().string()).empty());
}

}  // namespace
}  // namespace korvanith
