// Player files far larger than their kind: refused before they are read,
// told once a run, and, for the summaries and the bindings that a save
// writes, replaced whole by the next save, which then says it saved.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/ini.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/game_state.hpp"
#include "frame/touch/touch_layout.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"
#include "save/files/slot_summary.hpp"
#include "save/summary/scr_save.hpp"
#include "save/title/DEVICE_MENU.hpp"
#include "tests/case_names.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::save_test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kOneMegabyte = std::size_t{1} << 20;

// `head`, then zero bytes up to `size` (a sparse file: no disk is spent on it).
void plantLarge(const fs::path& file, const std::string& head, std::size_t size) {
  { std::ofstream(file, std::ios::binary) << head; }
  fs::resize_file(file, size);
}

std::string refusal(const SaveGame& s, const std::string& name, std::size_t size, std::size_t limit) {
  return "files: refused to read " + s.path(name).string() + ": it holds " + std::to_string(size) +
         " bytes, more than the " + std::to_string(limit);
}

class OversizedFiles : public ::testing::Test {
 protected:
  void TearDown() override { resetLocalization(); }
  SaveGame s{"oversized"};
};

// A settings file of 150 MB is refused before it is read: the values at its
// top are never seen, and the game starts as without it.
TEST_F(OversizedFiles, ASettingsFileOf150MegabytesIsNotRead) {
  constexpr std::size_t kSize = 150u << 20;
  plantLarge(s.path("true_config.ini"), "[SCREEN]\nFULLSCREEN=\"1\"\n[LANG]\nLANG=\"ja\"\n", kSize);
  s.make();
  ASSERT_TRUE(s.runUntilRoom("PLACE_CONTACT", 400) || s.game().roomIndex() > 0);
  EXPECT_FALSE(s.game().display().fullscreen());
  EXPECT_EQ(localization().lang, scr_zq_system_language());
  EXPECT_EQ(s.linesMentioning(refusal(s, "true_config.ini", kSize, engine::IniFile::kMaxBytes)), 1);
}

TEST_F(OversizedFiles, ATouchLayoutFarTooLargeIsNotRead) {
  constexpr std::size_t kSize = 150u << 20;
  plantLarge(s.path("touchconfig.ini"), "[CONFIG]\nbutton_scale=\"1\"\n", kSize);
  s.make("room_castle_town");
  const TouchLayout read = loadTouchLayout(*s.game().files());
  const TouchLayout defaults;
  EXPECT_EQ(read.button_scale, defaults.button_scale);
  EXPECT_EQ(s.linesMentioning(refusal(s, "touchconfig.ini", kSize, engine::IniFile::kMaxBytes)), 1);
}

struct WrittenFile {
  const char* name;
  const char* file;     // in the save folder, or the container's entry
  const char* section;  // what the save writes into it
};
void PrintTo(const WrittenFile& c, std::ostream* os) { *os << c.name; }

class OversizedWrittenFile : public OversizedFiles, public ::testing::WithParamInterface<WrittenFile> {
 protected:
  void saveSlot0() {
    GameState& g = global();
    g.filechoice = 0;
    g.truename = "Dava";
    g.time = 1800;
  }
};

// Saving works again at once: the file that could not be read is written
// whole, and every later save is a clean one.
TEST_P(OversizedWrittenFile, IsReplacedWholeByTheNextSave) {
  const WrittenFile& c = GetParam();
  plantLarge(s.path(c.file), std::string("[") + c.section + "]\n", 2 * kOneMegabyte);
  s.make("room_castle_town");
  saveSlot0();
  EXPECT_TRUE(scr_save());
  const std::string text = s.readFile(c.file);
  EXPECT_LT(text.size(), 4096u);
  EXPECT_NE(text.find(std::string("[") + c.section + "]"), std::string::npos) << text;
  EXPECT_TRUE(scr_save());
  EXPECT_EQ(s.linesMentioning("could not write the ini"), 0);
}

TEST_P(OversizedWrittenFile, IsReplacedWholeOnTheConsolesToo) {
  const WrittenFile& c = GetParam();
  s.make("room_castle_town", "switch");
  saveContainer().savedata = std::map<std::string, std::string>{
      {c.file, std::string("[") + c.section + "]\n" + std::string(2 * kOneMegabyte, ';')}};
  saveContainer().containerLoaded = true;
  // Only read, it is kept as it is.
  ossafe_ini_open(c.file);
  ossafe_ini_close();
  EXPECT_GT(saveContainer().savedata->at(c.file).size(), 2 * kOneMegabyte);
  saveSlot0();
  EXPECT_TRUE(scr_save());
  const std::string& entry = saveContainer().savedata->at(c.file);
  EXPECT_LT(entry.size(), 4096u);
  EXPECT_NE(entry.find(std::string("[") + c.section + "]"), std::string::npos) << entry;
}

INSTANTIATE_TEST_SUITE_P(Files, OversizedWrittenFile,
                         ::testing::Values(WrittenFile{"Summaries", "kv.ini", "G0"},
                                           WrittenFile{"Bindings", "keyconfig_0.ini", "KEYBOARD_CONTROLS"}),
                         test_names::byName);

// However often the game reads an oversized file in one run (the start, the
// file menu, a language switch that reads the summaries again), the log
// tells of it once.
TEST_F(OversizedFiles, ARefusedFileIsToldOnceARun) {
  s.make("room_castle_town");
  GameState& g = global();
  g.filechoice = 0;
  ASSERT_TRUE(scr_save());
  plantLarge(s.path("kv.ini"), "[G0]\n", 2 * kOneMegabyte);
  s.make();
  ASSERT_TRUE(s.runUntilRoom("PLACE_MENU"));
  s.step(3);
  DEVICE_MENU& m = *s.game().world().first<DEVICE_MENU>();
  m.MENUCOORD[0] = 6;  // the language entry
  s.tap(kKeyZ, 3);
  ASSERT_EQ(localization().lang, "ja");  // switched, and the summaries read again
  scr_zq_load_ini();
  EXPECT_EQ(s.linesMentioning(refusal(s, "kv.ini", 2 * kOneMegabyte, kOneMegabyte)), 1);
  EXPECT_EQ(s.linesMentioning("cannot read the ini \"kv.ini\""), 1);
}

}  // namespace
}  // namespace korvanith::save_test
