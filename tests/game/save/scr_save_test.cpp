// The save of a save point: both save files, the slot's summary in "kv.ini"
// with the optional boss's result, and the slot's key bindings.
#include <set>
#include <string>

#include "engine/files/ini.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/slot_summary.hpp"
#include "save/summary/kv_ini.hpp"
#include "save/summary/scr_save.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::save_test {
namespace {

// The sections of an ini text and the keys of each.
std::map<std::string, std::set<std::string>> iniKeys(const std::string& text) {
  // A section enters the map with its first key, so a header without keys leaves no entry.
  std::map<std::string, std::set<std::string>> out;
  std::string section;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // A last line without a newline runs to the end of the text; pos then becomes size + 1 and the
    // loop ends.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // For "[G1]" the size is 4, so substr(1, 2) gives the G1 between the brackets.
    if (line.size() > 2 && line.front() == '[') section = line.substr(1, line.size() - 2);
    else if (const std::size_t eq = line.find('='); eq != std::string::npos) out[section].insert(line.substr(0, eq));
  }
  return out;
}

TEST(ScrSave, WritesBothSaveFilesTheSummaryAndTheKeyBindings) {
  SaveGame s;
  s.make("room_castle_town");
  GameState& g = global();
  // Slot 1 shows up in every name checked below: filech1_1, the section G1, the key 1_1 under URA
  // and keyconfig_1.ini.
  g.filechoice = 1;
  g.truename = "Dava";
  g.lv = 3;
  g.llv = 2;
  g.time = 1800;
  g.flag[flags::kIntroInJapanese] = 1;
  g.flag[flags::kOptionalBoss] = 7;
  scr_save();
  // Writing the second file, filech1_9, must leave the chosen slot as it was, or the next save
  // would go elsewhere.
  EXPECT_EQ(global().filechoice, 1);
  ASSERT_TRUE(s.exists("filech1_1"));
  EXPECT_EQ(s.readFile("filech1_9"), s.readFile("filech1_1"));

  const auto kv = iniKeys(s.readFile("kv.ini"));
  // Compares the whole set, so a surplus key fails the test just as a missing one does.
  EXPECT_EQ(kv.at("G1"), (std::set<std::string>{"Name", "Level", "Love", "Time", "Date", "Room", "InitLang",
                                                  "UraBoss", "Version"}));
  EXPECT_EQ(kv.at("URA"), (std::set<std::string>{"1_1"}));
  const auto keys = iniKeys(s.readFile("keyconfig_1.ini"));
  EXPECT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys.at("KEYBOARD_CONTROLS").size(), 10u);
  EXPECT_EQ(keys.at("GAMEPAD_CONTROLS").size(), 10u);
  EXPECT_EQ(keys.at("SHOULDERLB_REASSIGN").size(), 1u);

  ossafe_ini_open(kSharedIni);
  EXPECT_EQ(ini_read_string("G1", "Name", ""), "Dava");
  EXPECT_EQ(ini_read_real("G1", "Level", 0), 3);
  EXPECT_EQ(ini_read_real("G1", "Love", 0), 2);
  EXPECT_EQ(ini_read_real("G1", "Time", 0), 1800);
  // The room is stored as an id, not as its index: the castle town is 45 in the room order and
  // 10326 here.
  EXPECT_EQ(ini_read_real("G1", "Room", 0), 10326);
  EXPECT_EQ(ini_read_real("G1", "InitLang", 0), 1);
  // The boss flag's 7 is stored as result 2, in the slot's section and again under URA.
  EXPECT_EQ(ini_read_real("G1", "UraBoss", 0), 2);
  EXPECT_EQ(ini_read_string("G1", "Version", ""), global().version);
  EXPECT_GT(ini_read_real("G1", "Date", 0), 40000);  // days since the end of 1899
  EXPECT_EQ(ini_read_real("URA", "1_1", 0), 2);
  ossafe_ini_close();
}

// The result already stored, the new one, and what must be stored afterwards. 1 and 2 are the two
// ways and 3 means both, so 1 followed by 2 gives 3. This is no plain bitwise or: 3 followed by 1
// gives 1, and a new result of 0 keeps the old value.
struct UraCase {
  const char* name;
  double stored, result, after;
};
void PrintTo(const UraCase& c, std::ostream* os) { *os << c.name; }
class UraResult : public ::testing::TestWithParam<UraCase> {};

TEST_P(UraResult, CombinesWithTheStoredOne) {
  const UraCase& c = GetParam();
  SaveGame s;
  s.make("room_castle_town");
  scr_set_ura_value(kChapterNumber, 0, c.stored);
  scr_store_ura_result(kChapterNumber, 0, c.result);
  EXPECT_EQ(scr_get_ura_value(kChapterNumber, 0), c.after);
}

INSTANTIATE_TEST_SUITE_P(Results, UraResult,
                         ::testing::Values(UraCase{"FirstBrokenDown", 0, 1, 1}, UraCase{"FirstEndedOtherwise", 0, 2, 2},
                                           UraCase{"BothWays", 1, 2, 3}, UraCase{"BothWaysTheOtherOrder", 2, 1, 3},
                                           UraCase{"Repeat", 1, 1, 1}, UraCase{"AfterBoth", 3, 1, 1},
                                           UraCase{"NothingChangesNothing", 2, 0, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ScrSave, NamesWithIniAndLineCharactersComeBackWhole) {
  SaveGame s;
  s.make("room_castle_town");
  // These names hold characters that mean something in an ini file, such as =, brackets,
  // semicolons and quotes, or outer spaces that trimming would lose.
  const std::string tricky[] = {"a=b", "semi;colon", "[G2]", "say \"hi\"", "\"quoted\"", "#hash", " padded "};
  for (const std::string& name : tricky) {
    SCOPED_TRACE(name);
    global().filechoice = 0;
    global().truename = name;
    scr_save();
    ossafe_ini_open(kSharedIni);
    EXPECT_EQ(ini_read_string("G0", "Name", "------"), name);
    // Only slot 0 is saved, so a G2 section could come only from the name "[G2]" being read as a
    // header.
    EXPECT_FALSE(ini_section_exists("G2"));
    ossafe_ini_close();
  }
  // Line breaks and NUL are dropped, so the name cannot start a line of its own.
  global().truename = std::string("Da\nva\r[URA]\r\n1_0=3\0x", 21);
  // The length 21 takes in both NULs, the one before x and the literal's own end; without a length
  // the string would stop at the first.
  scr_save();
  const std::string kv = s.readFile("kv.ini");
  ossafe_ini_open(kSharedIni);
  EXPECT_EQ(ini_read_string("G0", "Name", ""), "Dava[URA]1_0=3x");
  // Had a line break got through, the rest of the name would have set 1_0 to 3 under URA.
  EXPECT_EQ(ini_read_real("URA", "1_0", 0), 0);
  EXPECT_EQ(ini_read_real("G0", "Time", -1), global().time);  // the keys after it are intact
  ossafe_ini_close();
  SlotSummaries summary;
  scr_zq_load_ini(summary);
  EXPECT_EQ(summary.NAME[0], "Dava[URA]1_0=3x");
}

}  // namespace
}  // namespace korvanith::save_test
