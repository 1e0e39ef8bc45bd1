// The regular enemies given what their tables do not hold: an enemy object
// with no profile, an act it does not have, and faulty rows of the enemy
// tables. Each is logged and the battle can still be left.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "battle/battle_end.hpp"
#include "battle/tables/encounter_table.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/tables/data_tables.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::enemy_test {
namespace {

namespace fs = std::filesystem;

// Both have to be gone: while an obj_endbattle is still there the battle is not over, even without
// its controller.
bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

TEST(EnemyBadInput, AnEnemyWithoutAProfileIsLoggedAndItsBattleCanBeLeft) {
  BattleGame b;
  // Works on a copy of the table and installs it before start, because the battle looks up
  // encounter 61 as it begins. That is also why this test uses BattleGame and calls start itself.
  EncounterTable table = encounterTable();
  EncounterRow row;
  row.number = 61;
  row.slots[0] = {"obj_regularenemy", 5, {480, 140}};
  table.rows[61] = row;
  setEncounterTable(table);
  global().encounterno = 61;
  b.start();
  EXPECT_TRUE(b.logHas("obj_regularenemy has no row in data/enemies/regular_enemies.txt"))
      << ::testing::PrintToString(b.log());
  global().charmove[1] = 0;
  b.act(0, 0);  // the check, with a placeholder page that still closes
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); })) << "talk and bullets went on";
  // Set by hand, since an enemy without a profile has no act of its own to earn it. 100 is enough
  // to spare.
  battle().mercymod[0] = 100;
  b.spare(0);
  EXPECT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
  // The installed table is shared with the tests that follow, so the project's own data is loaded
  // again to drop row 61.
  reloadDataTables(KORVANITH_DATA_DIR);
}

TEST(EnemyBadInput, AnActTheEnemyLacksIsLoggedAndTheTurnGoesOn) {
  EnemyBattle b(4);
  // Acts count from 1 here but from 0 in the log: acting 6 is reported as act 5, and the diamond's
  // four acts are 0 to 3. With no page to show, the battle moves straight on to the fight bars.
  b.performAct(0, 6);
  EXPECT_TRUE(b.logHas("obj_diamondenemy (slot 0) has no act 5 (it has 4)")) << ::testing::PrintToString(b.log());
  EXPECT_EQ(global().myfight, myfight::kFightBars);
  EXPECT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 3000));
}

// The language file lacks an enemy's act and talk texts: each shows the
// short closing line, and its turn still goes on to the next menus.
TEST(EnemyBadInput, MissingActTextsCloseWithTheStandInLineAndTheTurnGoesOn) {
  // The first key of a row must be a text that its act is sure to ask for, as the log is searched
  // for that one alone. The others just have to be absent without stalling the turn.
  const struct {
    double encounter, acting;
    std::vector<std::string> keys;
  } cases[] = {{8,
                4,
                {"obj_clubsenemy_act_agree_ziriru", "obj_clubsenemy_act_agree_head_1", "obj_clubsenemy_act_agree_end",
                 "obj_clubsenemy_talk_agree_0"}},
               {30, 3, {"obj_headhethra_scold_first_4", "obj_headhethra_scold_first_9", "obj_headhethra_leaves_1"}},
               {7, 2, {"obj_smallcheckers_enemy_jump_5", "obj_smallcheckers_enemy_struck_1"}}};
  for (const auto& c : cases) {
    EnemyBattle b(c.encounter);
    b.benchZared();
    // Erased after the battle is set up and before the act asks for its texts.
    for (const std::string& key : c.keys) localization().lang_map.erase(key);
    b.performAct(0, c.acting);
    ASSERT_TRUE(
        b.confirmTextsUntil([&] { return b.inMenus() || !b.game().world().exists<obj_battlecontroller>(); }, 4000))
        << "encounter " << c.encounter << " stalled";
    EXPECT_TRUE(b.logHas(c.keys.front())) << ::testing::PrintToString(b.log());
  }
}

// row is appended to file as it stands, so it ends with its own newline; message is a part of the
// expected fault, not its full text.
struct Fault {
  const char* name;
  const char* file;
  const char* row;
  const char* message;
};

void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

class EnemyTableFaults : public ::testing::TestWithParam<Fault> {
 protected:
  // The faulty rows go into a copy in the session's directory, so the project's tables on disk
  // stay as they are.
  void SetUp() override { session_.copyProjectData("data/enemies"); }
  TestSession session_{"enemy-tables"};
};

TEST_P(EnemyTableFaults, AreNamedByFileAndLineAndRefuseTheStart) {
  const Fault& f = GetParam();
  session_.appendFile(fs::path("data/enemies") / f.file, f.row);
  const std::vector<std::string> faults = gameSetup().checkData(session_.dir().string());
  // Exactly one fault is required, so a new row must be correct in everything except what its case
  // is about.
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_NE(faults[0].find(f.message), std::string::npos) << faults[0];
  // Puts the project's tables back in memory after the check on the faulty copy.
  reloadDataTables(KORVANITH_DATA_DIR);
}

// The numbers 90 and 990 keep the added rows apart from existing ones, so the object name is what
// clashes in same_object_twice. The two answer cases differ: `-` gives no act at all, while 9 is
// an act outside 1 to 6.
INSTANTIATE_TEST_SUITE_P(
    Tables, EnemyTableFaults,
    ::testing::Values(
        Fault{"same_object_twice", "regular_enemies.txt", "90 obj_diamondenemy a b c 0 - 140 - -\n",
              "obj_diamondenemy has a row already"},
        Fault{"no_length", "regular_enemies.txt", "90 obj_other a b c 0 - 0 - -\n", "length must be above 0"},
        Fault{"kill_flag_outside", "regular_enemies.txt", "90 obj_other a b c 0 - 140 99999 -\n",
              "killflag and autokillflag must be cells of flag"},
        Fault{"line_of_no_enemy", "enemy_lines.txt", "990 obj_other talk - obj_other_talk\n",
              "obj_other is not in data/enemies/regular_enemies.txt"},
        Fault{"answer_without_act", "enemy_lines.txt", "990 obj_diamondenemy answer - obj_diamondenemy_talk_0\n",
              "act is given for an answer, and only for one"},
        Fault{"answer_outside_the_acts", "enemy_lines.txt", "990 obj_diamondenemy answer 9 obj_diamondenemy_talk_0\n",
              "act of an answer is the `acting` value, 1 to 6"},
        Fault{"second_check", "enemy_lines.txt", "990 obj_diamondenemy check - obj_diamondenemy_talk_0\n",
              "obj_diamondenemy has its check line already"},
        Fault{"unknown_role", "enemy_lines.txt", "990 obj_diamondenemy song - obj_diamondenemy_talk_0\n",
              "column \"role\""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith::enemy_test
