// The party's tables: the reader's checks (every fault named by file and
// line, and a faulty table not used), the shipped tables, and the start
// refused when a table is faulty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/files/table_file.hpp"
#include "frame/tables/column_table.hpp"
#include "frame/tables/data_tables.hpp"
#include "party/tables/party_tables.hpp"
#include "party/tables/records.hpp"
#include "tests/game/party/party_fixture.hpp"

namespace korvanith {
namespace {

namespace fs = std::filesystem;
using tables::Column;
using tables::ColumnKind;

const std::vector<Column> kColumns = {{"id", ColumnKind::Number},
                                      {"price", ColumnKind::Number},
                                      {"use", ColumnKind::Word, {"heal", "none"}},
                                      {"heal", ColumnKind::Amount, {"halfmax"}},
                                      {"name", ColumnKind::Key},
                                      {"pages", ColumnKind::Stages}};

struct FaultCase {
  const char* name;
  std::string text;
  std::string message;  // the one message expected
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }

class TableFaults : public ::testing::TestWithParam<FaultCase> {};

const std::string kHeader = "# a comment\nid price use heal name pages\n";

TEST_P(TableFaults, AreNamedByFileAndLineAndTheTableIsNotUsed) {
  std::vector<std::string> errors;
  const auto table = tables::readColumns(engine::parseTableText(GetParam().text, "data/tables/t.txt"), kColumns, 5, errors);
  EXPECT_FALSE(table);
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(errors[0], GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, TableFaults,
    ::testing::Values(
        FaultCase{"UnknownColumn", "id price use heal name pages colour\n",
                  "data/tables/t.txt:1: unknown column \"colour\""},
        FaultCase{"MissingColumn", "\nid price use heal name\n", "data/tables/t.txt:2: the column \"pages\" is missing"},
        FaultCase{"ColumnTwice", "id price use heal name pages price\n",
                  "data/tables/t.txt:1: the column \"price\" is named twice"},
        FaultCase{"IdNotFirst", "price id use heal name pages\n", "data/tables/t.txt:1: the first column must be \"id\""},
        FaultCase{"TextForNumber", kHeader + "1 cheap heal 4 a_key -\n",
                  "data/tables/t.txt:3: column \"price\": \"cheap\" is not a number"},
        FaultCase{"UnknownWord", kHeader + "1 5 eat 4 a_key -\n",
                  "data/tables/t.txt:3: column \"use\": \"eat\" is not one of heal, none"},
        FaultCase{"BadAmount", kHeader + "1 5 heal half a_key -\n",
                  "data/tables/t.txt:3: column \"heal\": \"half\" is not a number or one of halfmax"},
        FaultCase{"BadKey", kHeader + "1 5 heal 4 Some-Name -\n",
                  "data/tables/t.txt:3: column \"name\": \"Some-Name\" is not a language key (a-z, 0-9, _) or -"},
        FaultCase{"EmptyStage", kHeader + "1 5 heal 4 a_key a,b||c\n",
                  "data/tables/t.txt:3: column \"pages\": \"a,b||c\" is not page lists of language keys separated "
                  "by '|'"},
        FaultCase{"DuplicateId", kHeader + "1 5 heal 4 a -\n\n1 6 none 0 b -\n",
                  "data/tables/t.txt:5: id 1 is given twice"},
        FaultCase{"IdOutsideTable", kHeader + "6 5 heal 4 a -\n",
                  "data/tables/t.txt:3: id 6 is not a whole number from 0 to 5"},
        FaultCase{"FractionalId", kHeader + "1.5 5 heal 4 a -\n",
                  "data/tables/t.txt:3: id 1.5 is not a whole number from 0 to 5"},
        FaultCase{"TooFewValues", kHeader + "1 5 heal 4 a\n", "data/tables/t.txt:3: 5 values for 6 columns"},
        FaultCase{"NoHeader", "# nothing but a comment\n", "data/tables/t.txt: no header line naming the columns"}),
    [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

TEST(TableReader, ReadsEveryKindOfValue) {
  std::vector<std::string> errors;
  const auto table = tables::readColumns(
      engine::parseTableText(kHeader + "3 2.5 heal halfmax some_key a,b|c\r\n0 0 none 7 - -\n", "t.txt"), kColumns, 5,
      errors);
  ASSERT_TRUE(table) << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(table->rows.size(), 2u);
  const tables::Row& r = table->rows[0];
  EXPECT_EQ(r.id, 3u);
  EXPECT_EQ(r.line, 3);
  EXPECT_DOUBLE_EQ(r[1].number, 2.5);
  EXPECT_EQ(r[2].word, "heal");
  EXPECT_EQ(r[3].word, "halfmax");
  EXPECT_EQ(r[4].word, "some_key");
  EXPECT_EQ(r[5].stages, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
  EXPECT_DOUBLE_EQ(table->rows[1][3].number, 7);
  EXPECT_EQ(table->rows[1][4].word, "");
  EXPECT_TRUE(table->rows[1][5].stages.empty());
}

TEST(PartyTables, TheShippedTablesAreAllThereAndSound) {
  for (const char* file : {"items.txt", "keyitems.txt", "weapons.txt", "armours.txt", "litems.txt", "spells.txt"})
    EXPECT_TRUE(fs::exists(fs::path(KORVANITH_DATA_DIR) / "data" / "tables" / file)) << file;
  EXPECT_TRUE(reloadDataTables(KORVANITH_DATA_DIR).empty());
  const PartyTables& t = partyTables();
  int items = 0, keyitems = 0, weapons = 0, armours = 0, litems = 0, spells = 0;
  for (const auto& e : t.items) items += e ? 1 : 0;
  for (const auto& e : t.keyitems) keyitems += e ? 1 : 0;
  for (const auto& e : t.weapons) weapons += e ? 1 : 0;
  for (const auto& e : t.armours) armours += e ? 1 : 0;
  for (const auto& e : t.litems) litems += e ? 1 : 0;
  for (const auto& e : t.spells) spells += e ? 1 : 0;
  EXPECT_EQ(items, 15);     // 1 .. 15
  EXPECT_EQ(keyitems, 8);   // 1 .. 7 and 13
  EXPECT_EQ(weapons, 11);   // 0 .. 10
  EXPECT_EQ(armours, 8);    // 0 .. 7
  EXPECT_EQ(litems, 9);     // 1 .. 8 and 11
  EXPECT_EQ(spells, 8);     // 0 .. 7
}

// A copy of the shipped data with one table spoiled: the executable's check
// names the fault and so refuses to start; a missing table is no fault.
TEST(PartyTables, AFaultyTableRefusesTheStart) {
  const fs::path dir = fs::path(::testing::TempDir()) / "korvanith-party-faulty";
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  fs::copy(fs::path(KORVANITH_DATA_DIR) / "data" / "tables", dir / "data" / "tables");
  {
    std::ofstream out(dir / "data" / "tables" / "spells.txt", std::ios::app);
    out << "3 2 40 0 spell_name_3 spell_nameb_3 spell_desc_3 spell_descb_3\n";
  }
  fs::remove(dir / "data" / "tables" / "litems.txt");
  const std::vector<std::string> faults = gameSetup().checkData(dir.string());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("data/tables/spells.txt:"), std::string::npos) << faults[0];
  EXPECT_NE(faults[0].find("id 3 is given twice"), std::string::npos) << faults[0];
  // The faulty table is not used: every spell reads as the empty record.
  EXPECT_EQ(scr_spellinfo(3).cost, -1);
  EXPECT_TRUE(partyTables().litems[1] == std::nullopt);
  EXPECT_TRUE(reloadDataTables(KORVANITH_DATA_DIR).empty());
  fs::remove_all(dir);
}

TEST(PartyTables, EveryTextKeyHasATextInBothLanguages) {
  party_test::PartyGame g;
  ASSERT_FALSE(partyTables().textKeys.empty());
  for (const auto& [key, place] : partyTables().textKeys)
    EXPECT_EQ(party_test::text(key).find("[" + key + "]"), std::string::npos) << place << ": " << key;
}

}  // namespace
}  // namespace korvanith
