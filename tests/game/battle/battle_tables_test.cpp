// The battle's tables: read and checked at load (every problem named by file
// and line, the game refusing to start), and what an enemy type and an
// encounter write into the records.

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "battle/tables/encounter_table.hpp"
#include "battle/tables/enemy_table.hpp"
#include "frame/state/flags.hpp"
#include "frame/tables/data_tables.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::battle_test {
namespace {

namespace fs = std::filesystem;

// A data folder with the shipped tables, one of them replaced.
class BrokenTables : public ::testing::Test {
 protected:
  // The tables are copied into the session's own folder, so a test can spoil them without touching
  // the project's data.
  void SetUp() override {
    session_.copyProjectData("data/battle");
    session_.copyProjectData("data/tables");
  }
  const fs::path& dir() const { return session_.dir(); }
  // Appends `line` to the table and gives its line number there.
  int append(const char* file, const char* line) {
    const fs::path name = fs::path("data/battle") / file;
    // The text is read before the row is added, so that the row's own line break is not counted. A
    // table of 10 complete lines gives 11 for the new row; this needs the table to end in a line
    // break, or the row would run on from the last line.
    const std::string before = session_.readFile(name.string());
    session_.appendFile(name, line);
    return static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
  }

 private:
  TestSession session_{"broken-tables"};
};

TEST_F(BrokenTables, ShippedTablesReadCleanly) { EXPECT_TRUE(reloadDataTables(KORVANITH_DATA_DIR).empty()); }

struct Fault {
  const char* name;
  const char* file;
  const char* row;
  const char* message;  // a part of the one fault expected, after the file and the appended line's number
};

void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

class BattleTableFaults : public BrokenTables, public ::testing::WithParamInterface<Fault> {};

// Exactly one fault is expected, so an appended row must be right in everything but the thing it
// tests. The whole place is compared, for example data/battle/encounters.txt, the row's line
// number and then the message.
TEST_P(BattleTableFaults, AreNamedByFileAndLineAndRefuseTheStart) {
  const Fault& f = GetParam();
  const int line = append(f.file, f.row);
  const std::vector<std::string> faults = gameSetup().checkData(dir().string());
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  const std::string expected = "data/battle/" + std::string(f.file) + ":" + std::to_string(line) + ": " + f.message;
  EXPECT_NE(faults[0].find(expected), std::string::npos) << faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BattleTableFaults,
    ::testing::Values(
        Fault{"duplicate_type", "enemy_types.txt", "1 5 5 5 5 5 5 enemy_types_1_name -\n", "id 1 is given twice"},
        Fault{"wrong_type_of_value", "enemy_types.txt", "24 lots 5 5 5 5 5 enemy_types_1_name -\n", "column \"hp\""},
        Fault{"too_few_values", "enemy_types.txt", "24 5 5\n", "3 values for 9 columns"},
        Fault{"act_outside_the_grid", "enemy_acts.txt", "200 1 6 1 0 enemy_acts_check - - - - - - -\n",
              "act must be 0 to 5, not 6"},
        Fault{"act_of_no_type", "enemy_acts.txt", "200 24 0 1 0 enemy_acts_check - - - - - - -\n", "type 24 is not in"},
        // Far beyond any int: named as written, never cast.
        Fault{"act_of_a_type_far_too_large", "enemy_acts.txt", "200 2.4e27 0 1 0 enemy_acts_check - - - - - - -\n",
              "type 2.4e+27 is not in"},
        Fault{"same_act_twice", "enemy_acts.txt", "200 1 0 1 0 enemy_acts_check - - - - - - -\n",
              "the same act under the same conditions as line 11"},
        Fault{"unknown_party_word", "enemy_acts.txt", "200 1 0 1 0 enemy_acts_check - ziriru - - - - -\n",
              "column \"party\""},
        Fault{"encounter_of_no_type", "encounters.txt",
              "50 obj_placeholderenemy 24 1 1 - 0 - - - 0 - - - - - - - - -\n", "enemy type 24 is not in"},
        Fault{"encounter_slot_without_place", "encounters.txt",
              "50 obj_placeholderenemy 1 - - - 0 - - - 0 - - - - - - - - -\n",
              "slot 0 needs an object, a type and a place"},
        Fault{"encounter_given_twice", "encounters.txt", "1 - 0 - - - 0 - - - 0 - - - - - - - - -\n",
              "id 1 is given twice"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Tables, AFolderWithoutThemPlaysWithoutEnemies) {
  TestSession session("tables");
  reloadDataTables(session.dir().string());
  EXPECT_TRUE(enemyTable().types.empty());
  EXPECT_TRUE(encounterTable().rows.empty());
  // The tables are shared by the whole program, so the shipped ones are loaded again for the tests
  // that run after this one. The checks above are EXPECTs, which let the test reach this line even
  // when they fail.
  reloadDataTables(KORVANITH_DATA_DIR);
  EXPECT_FALSE(enemyTable().types.empty());
}

// ---- what the tables write

class TableRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    b.start();
    b.step();
  }
  // Sets up a fresh record of slot 0 as `type`, as an enemy's user event 12 does.
  void setUp(double type) {
    // The acts of slot 0 are cleared first, since several tests set up one type after another and
    // an act of the earlier type would otherwise still seem to be offered.
    BattleState& s = battle();
    for (std::size_t k = 0; k < kActCount; ++k) {
      s.canact[0][k] = 0;
      s.actactor[0][k] = 1;
      s.actcost[0][k] = 0;
      s.actdesc[0][k] = " ";
    }
    global().monstertype[0] = type;
    auto* enemy = b.game().world().first<obj_monsterparent>();
    // Whichever enemy comes first in the world is made to stand for slot 0, so that
    // scr_monstersetup writes where the tests look.
    enemy->myself = 0;
    scr_monstersetup(*enemy);
  }
  // Gives the actor of each offered act in the order of the acts: {1, 1, 2} means three acts, the
  // last of them actor 2's.
  std::vector<double> offered() const {
    std::vector<double> acts;
    for (std::size_t k = 0; k < kActCount; ++k)
      if (engine::req(battle().canact[0][k], 1)) acts.push_back(battle().actactor[0][k]);
    return acts;
  }
  // Character 3 takes Zared's place, so the party has two members either way and what changes is
  // who the second one is.
  void withZared(bool on) { global().char_ = {1, on ? 2.0 : 3.0, 0}; }
  BattleGame b;
};

TEST_F(TableRecords, SmallCheckersMarkTheStoryOnlyInEncounter7) {
  global().encounterno = 7;
  global().plot = 39;
  setUp(9);
  EXPECT_EQ(global().plot, 40);
  // A story already past the mark must not be taken back to 40.
  global().plot = 45;
  setUp(9);
  EXPECT_EQ(global().plot, 45);
  global().encounterno = 8;
  global().plot = 39;
  setUp(9);
  EXPECT_EQ(global().plot, 39);
  withZared(false);
  setUp(9);
  EXPECT_EQ(offered(), std::vector<double>({1}));
}

// The story's limit lies between 149 and 150: type 5 loses its fourth act there. Types 6 and 14
// then lose actor 2's act when Zared leaves, while type 6 keeps actor 3's.
TEST_F(TableRecords, ActsFollowThePartyAndTheStory) {
  withZared(true);
  global().plot = 149;
  setUp(5);
  EXPECT_EQ(offered(), std::vector<double>({1, 1, 1, 3}));
  global().plot = 150;
  setUp(5);
  EXPECT_EQ(offered(), std::vector<double>({1, 1, 1}));
  setUp(6);
  EXPECT_EQ(offered(), std::vector<double>({1, 1, 3, 2}));
  EXPECT_EQ(battle().actname[0][3], "Zared: Tease") << "act 3's later name";
  setUp(14);
  EXPECT_EQ(offered(), std::vector<double>({1, 1, 2}));
  withZared(false);
  setUp(6);
  EXPECT_EQ(offered(), std::vector<double>({1, 1, 3}));
  setUp(14);
  EXPECT_EQ(offered(), std::vector<double>({1, 1}));
}

TEST_F(TableRecords, ZaredAsAnEnemyDefendsWithHerEquipment) {
  global().itemdf[2] = {0, 0, 0, 0};
  setUp(19);
  EXPECT_EQ(global().monsterdf[0], -5);
  // The four equipment values are added to a base of -5: -5 + 1 + 2 = -2.
  global().itemdf[2] = {1, 2, 0, 0};
  setUp(19);
  EXPECT_EQ(global().monsterdf[0], -2);
}

TEST_F(TableRecords, SwitchesGiveSecondForms) {
  global().flag[246] = 0;
  setUp(21);
  EXPECT_EQ(battle().actname[0][0], "Check");
  global().flag[246] = 1;
  setUp(21);
  EXPECT_EQ(battle().actname[0][0], "Recheck");
  global().tempflag[5] = 1;
  setUp(25);
  EXPECT_EQ(battle().actcost[0][1], 62);
  EXPECT_NE(battle().actdesc[0][1], " ");
  EXPECT_EQ(battle().actcost[0][2], 0);
  // Act 2 must still look as setUp cleared it, with no cost and a blank description, so the
  // switch's cost of 62 belongs to act 1 and has not spread to its neighbours.
  EXPECT_EQ(battle().actdesc[0][2], " ");
  EXPECT_EQ(battle().actcost[0][3], 0);
  EXPECT_EQ(battle().mercymax[0], 999);
}

// Which set is drawn is left to chance, so the test checks what holds for any of them: the number
// kept in the enemy is 0 to 2, and four acts are offered.
TEST_F(TableRecords, TheRandomActSetIsKeptInTheEnemy) {
  withZared(false);
  setUp(7);
  auto* enemy = b.game().world().first<obj_monsterparent>();
  EXPECT_GE(enemy->myact, 0);
  EXPECT_LE(enemy->myact, 2);
  EXPECT_EQ(offered().size(), 4u) << "without Zared: acts 0 to 3";
}

TEST_F(TableRecords, ATypeWithoutARowIsLoggedAndLeftCleared) {
  global().monstername[0] = " ";
  setUp(24);
  EXPECT_TRUE(b.logHas("enemy type 24 (slot 0) has no row")) << ::testing::PrintToString(b.log());
}

struct PlaceCase {
  const char* name;
  double encounter;
  std::array<double, 3> party;
  std::array<double, 6> heroes;  // x, y of slots 0..2
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class EncounterPlaces : public TableRecords, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(EncounterPlaces, HeroesStandByThePartyAndTheEncounter) {
  const PlaceCase& c = GetParam();
  global().char_ = c.party;
  // The view is moved by different amounts in x and y, so a place that forgot the view or mixed up
  // the two would show. Slot 0 of the pair, at 80, 100 in the table, is expected at 180, 120.
  b.game().room().view.x = 100;
  b.game().room().view.y = 20;
  scr_encountersetup(c.encounter);
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_EQ(global().heromakex[p], 100 + c.heroes[2 * p]) << "slot " << p;
    EXPECT_EQ(global().heromakey[p], 20 + c.heroes[2 * p + 1]) << "slot " << p;
  }
}

// Slots without a member get a place too, as the rows for a lone hero show. Encounter 27 puts that
// hero at y 65 where the party alone would give 140, so the encounter's value must be written
// after the party's; encounter 25 sets all three places itself.
INSTANTIATE_TEST_SUITE_P(
    Encounters, EncounterPlaces,
    ::testing::Values(PlaceCase{"alone", 1, {1, 0, 0}, {80, 140, 80, 130, 80, 210}},
                      PlaceCase{"pair", 1, {1, 2, 0}, {80, 100, 80, 180, 80, 210}},
                      PlaceCase{"slots_0_and_2", 1, {1, 0, 3}, {80, 50, 80, 130, 80, 210}},
                      PlaceCase{"encounter_20_moves_x", 20, {1, 2, 3}, {120, 50, 80, 130, 80, 210}},
                      PlaceCase{"encounter_27_moves_y_after_the_party", 27, {1, 0, 0}, {80, 65, 80, 130, 80, 210}},
                      PlaceCase{"encounter_25_whatever_the_party", 25, {1, 0, 0}, {80, 100, 90, 150, 100, 210}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TableRecords, EncountersWithoutARowAreFoughtAsEncounter0) {
  // All three numbers must give the same three enemies of type 1, one below the other at y 160,
  // 240 and 320.
  for (double n : {0.0, 10.0, 41.0}) {
    scr_encountersetup(n);
    for (std::size_t s = 0; s < 3; ++s) {
      EXPECT_EQ(global().monstertype[s], 1) << n;
      EXPECT_EQ(global().monstermakex[s], 540) << n;
      EXPECT_EQ(global().monstermakey[s], 160 + 80 * static_cast<double>(s)) << n;
    }
  }
  EXPECT_TRUE(b.logHas("encounter 41.000000 has no row"));
}

TEST_F(TableRecords, OpeningLinesFollowTheFieldCount) {
  const char* expected[] = {"* A Facet glitters at you.", "* Another Facet! It seems nervous.",
                            "* The last Facet around here wants revenge.", "* Another Facet! It seems nervous."};
  for (int beaten = 0; beaten < 4; ++beaten) {
    // The count has to be set before the encounter is, since the opening line is chosen during the
    // setup. After three beaten the line of the second fight comes back.
    global().flag[flags::kFieldEnemiesBeaten] = beaten;
    scr_encountersetup(4);
    EXPECT_EQ(battle().battlemsg[0], expected[beaten]) << beaten;
  }
  scr_encountersetup(2);
  EXPECT_EQ(global().monstertype[1], 0) << "an empty slot";
  EXPECT_EQ(global().monstermakex[0], 540);
  EXPECT_EQ(global().monstermakey[0], 200);
}

}  // namespace
}  // namespace korvanith::battle_test
