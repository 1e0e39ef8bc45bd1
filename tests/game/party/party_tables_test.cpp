// The party's tables: the shipped tables, the start refused when a table is
// faulty, and their texts (the reader's checks: content/column_table_test).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "frame/tables/data_tables.hpp"
#include "party/tables/party_tables.hpp"
#include "party/tables/records.hpp"
#include "tests/game/party/party_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith {
namespace {

namespace fs = std::filesystem;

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
  TestSession session("party-faulty");
  session.copyProjectData("data/tables");
  session.appendFile("data/tables/spells.txt", "3 2 40 0 spell_name_3 spell_nameb_3 spell_desc_3 spell_descb_3\n");
  fs::remove(session.dir() / "data" / "tables" / "litems.txt");
  const std::vector<std::string> faults = gameSetup().checkData(session.dir().string());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("data/tables/spells.txt:"), std::string::npos) << faults[0];
  EXPECT_NE(faults[0].find("id 3 is given twice"), std::string::npos) << faults[0];
  // The faulty table is not used: every spell reads as the empty record.
  EXPECT_EQ(scr_spellinfo(3).cost, -1);
  EXPECT_TRUE(partyTables().litems[1] == std::nullopt);
  EXPECT_TRUE(reloadDataTables(KORVANITH_DATA_DIR).empty());
}

TEST(PartyTables, EveryTextKeyHasATextInBothLanguages) {
  party_test::PartyGame g;
  ASSERT_FALSE(partyTables().textKeys.empty());
  for (const auto& [key, place] : partyTables().textKeys)
    EXPECT_EQ(party_test::text(key).find("[" + key + "]"), std::string::npos) << place << ": " << key;
}

}  // namespace
}  // namespace korvanith
