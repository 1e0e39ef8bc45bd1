// Slot files that hold no whole save (cut short, bytes changed, empty,
// another file's bytes, far too large) and files the player's folder only
// links to: never loaded, never copied over the temporary save, shown as
// unreadable so that they can be erased or overwritten.
#include <filesystem>
#include <string>

#include "engine/input/key_codes.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/save_container.hpp"
#include "save/files/slot_summary.hpp"
#include "save/save_file/save_file.hpp"
#include "save/summary/kv_ini.hpp"
#include "save/summary/scr_save.hpp"
#include "save/title/DEVICE_MENU.hpp"
#include "tests/case_names.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::save_test {
namespace {

constexpr int kDown = engine::vk::kDown, kRight = engine::vk::kRight;

class SlotFiles : public ::testing::Test {
 protected:
  // Slot `slot` saved in the castle town by Dava, with some gold.
  void plant(int slot, double gold = 100) {
    s.make("room_castle_town");
    global().filechoice = slot;
    global().truename = "Dava";
    global().time = 1800;
    global().gold = gold;
    ASSERT_TRUE(scr_save());
  }
  DEVICE_MENU& open() {
    s.make("PLACE_MENU");
    s.step(3);  // past the opening guard
    return menu();
  }
  DEVICE_MENU& menu() { return *s.game().world().first<DEVICE_MENU>(); }
  void presses(std::initializer_list<int> keys) {
    for (int k : keys) s.tap(k, 3);
  }

  SaveGame s{"damaged"};
};

struct DamageCase {
  const char* name;
  std::string (*damage)(const std::string& save, const std::string& iniText);
  const char* why;  // what the log says of it
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// The lines of a save joined again, one of them replaced.
std::string withLine(const std::string& save, std::size_t fromEnd, const std::string& line) {
  std::vector<std::string> lines = crlfLines(save);
  lines[lines.size() - 1 - fromEnd] = line;
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
  return out;
}

class DamagedSlot : public SlotFiles, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSlot, IsShownUnreadableAndNeverLoaded) {
  const DamageCase& c = GetParam();
  plant(0);
  const std::string damaged = c.damage(s.readFile("filech1_0"), s.readFile("kv.ini"));
  s.writeFile("filech1_0", damaged);
  const std::string temp = s.readFile("filech1_9");
  ASSERT_FALSE(temp.empty());

  DEVICE_MENU& m = open();
  EXPECT_EQ(m.slots.FILE[0], kSlotUnreadable);
  EXPECT_EQ(m.slots.NAME[0], scr_zq_get_lang_string(kSlotUnreadableKey));
  EXPECT_EQ(m.slots.TIME_STRING[0], "--:--");
  EXPECT_GE(s.linesMentioning(std::string("filech1_0 is damaged (") + c.why), 1);

  // Chosen, it offers a new game in its place, never Continue.
  presses({'Z'});
  EXPECT_EQ(menu().MENU_NO, 1);
  s.tap('Z', 0);
  s.step();
  EXPECT_EQ(s.game().roomName(), "PLACE_CONTACT");
  EXPECT_EQ(global().gold, 0);
  EXPECT_EQ(s.readFile("filech1_0"), damaged);
  EXPECT_EQ(s.readFile("filech1_9"), temp);
}

TEST_P(DamagedSlot, IsNotLoadedEvenWhenAskedFor) {
  const DamageCase& c = GetParam();
  plant(0);
  const std::string damaged = c.damage(s.readFile("filech1_0"), s.readFile("kv.ini"));
  s.writeFile("filech1_0", damaged);
  const std::string temp = s.readFile("filech1_9");
  s.make("room_castle_town");
  global().filechoice = 0;
  scr_load();
  s.step();
  EXPECT_EQ(global().gold, 0);  // a new game, not half a save
  EXPECT_EQ(s.readFile("filech1_0"), damaged);
  EXPECT_EQ(s.readFile("filech1_9"), temp);
  EXPECT_GE(s.linesMentioning("it is not loaded, and no file is changed"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedSlot,
    ::testing::Values(
        DamageCase{"CutShort", [](const std::string& save, const std::string&) { return save.substr(0, 200); },
                   "it holds "},
        DamageCase{"LineEndsChanged",
                   [](const std::string& save, const std::string&) {
                     std::string out = save;
                     out[out.find("\r\n", 5000)] = 'x';
                     out[out.find("\r\n", 5000) + 1] = 'x';
                     return out;
                   },
                   "it holds 10317 of the 10318 lines"},
        DamageCase{"RoomChanged",
                   [](const std::string& save, const std::string&) { return withLine(save, 1, "1o3x6"); },
                   "its room names no room"},
        // Whole numbers, but no room's id: they would send the load to the
        // room of unknown saves.
        DamageCase{"RoomNamesNoRoom",
                   [](const std::string& save, const std::string&) { return withLine(save, 1, "12345"); },
                   "its room names no room"},
        DamageCase{"RoomFarPastEveryRoom",
                   [](const std::string& save, const std::string&) { return withLine(save, 1, "1e300"); },
                   "its room names no room"},
        DamageCase{"Empty", [](const std::string&, const std::string&) { return std::string(); },
                   "it holds 0 of the 10318 lines"},
        DamageCase{"AnotherFilesBytes", [](const std::string&, const std::string& ini) { return ini; }, "it holds"},
        DamageCase{"MoreThanASave", [](const std::string& save, const std::string&) { return save + "\r\n7\r\n8"; },
                   "it holds more of the 10318 lines"},
        // Far larger than any save: refused before it is read whole.
        DamageCase{"FarTooLarge",
                   [](const std::string& save, const std::string&) { return save + std::string(2u << 20, '7'); },
                   "it holds 0 of the 10318 lines"}),
    test_names::byName);

// On the consoles a slot is an entry of the container, judged the same way
// (223 lines of lists there).
TEST_F(SlotFiles, ADamagedConsoleEntryIsShownUnreadableToo) {
  s.make("room_castle_town", "switch");
  ASSERT_TRUE(scr_saveprocess(0));
  SlotSummaries read;
  scr_zq_load_ini(read);
  EXPECT_EQ(read.FILE[0], kSlotFilled);
  std::string& entry = saveContainer().savedata->at("filech1_0");
  entry = entry.substr(0, entry.size() / 2);
  scr_zq_load_ini(read);
  EXPECT_EQ(read.FILE[0], kSlotUnreadable);
  EXPECT_GE(s.linesMentioning("of the 223 lines of a save"), 1);
}

TEST_F(SlotFiles, AFarTooLargeSlotIsRefusedBeforeItIsRead) {
  plant(0);
  s.writeFile("filech1_0", std::string(3u << 20, '1'));
  open();
  EXPECT_GE(s.linesMentioning("more than the 1048576 a file of its kind can hold"), 1);
}

TEST_F(SlotFiles, AnUnreadableSlotCanBeErased) {
  plant(1);
  s.writeFile("filech1_1", "broken");
  DEVICE_MENU& m = open();
  presses({kDown, kDown, kDown, kRight, 'Z'});  // Erase
  ASSERT_EQ(m.MENU_NO, 5);
  presses({kDown, 'Z'});
  EXPECT_EQ(m.MENU_NO, 6);  // asked, as for any file
  presses({'Z', 'Z'});
  EXPECT_EQ(m.MENU_NO, 0);
  EXPECT_FALSE(s.exists("filech1_1"));
  EXPECT_EQ(m.slots.FILE[1], kSlotEmpty);
}

TEST_F(SlotFiles, AnUnreadableSlotIsNoSourceButCanBeCopiedOver) {
  plant(0, 300);
  plant(1);
  s.writeFile("filech1_1", "broken");
  DEVICE_MENU& m = open();
  presses({kDown, kDown, kDown, 'Z'});  // Copy
  ASSERT_EQ(m.MENU_NO, 2);
  presses({kDown, 'Z'});  // from the unreadable slot 1
  EXPECT_EQ(m.MENU_NO, 2);
  EXPECT_EQ(m.TEMPCOMMENT, scr_zq_get_lang_string("DEVICE_MENU_remark_unreadable_source"));
  presses({engine::vk::kUp, 'Z', kDown, 'Z'});  // from slot 0 onto slot 1
  EXPECT_EQ(m.MENU_NO, 4);                      // asked first, as over any file
  presses({'Z'});
  EXPECT_EQ(s.readFile("filech1_1"), s.readFile("filech1_0"));
  EXPECT_EQ(m.slots.FILE[1], kSlotFilled);
}

// A slot file that only links elsewhere counts as missing: the player's
// folder never leads the game to read a file outside it.
TEST_F(SlotFiles, ALinkInTheSaveFolderCountsAsMissing) {
  plant(0);
  const std::filesystem::path outside = s.dir().parent_path() / (s.dir().filename().string() + "-outside");
  std::filesystem::create_directories(outside);
  std::filesystem::copy_file(s.path("filech1_0"), outside / "filech1_0");
  std::filesystem::remove(s.path("filech1_0"));
  std::filesystem::create_symlink(outside / "filech1_0", s.path("filech1_0"));
  std::filesystem::copy_file(s.path("kv.ini"), outside / "kv.ini");
  std::filesystem::remove(s.path("kv.ini"));
  std::filesystem::create_symlink(outside / "kv.ini", s.path("kv.ini"));

  DEVICE_MENU& m = open();
  EXPECT_EQ(m.slots.FILE[0], kSlotEmpty);
  EXPECT_EQ(s.linesMentioning("filech1_0 is a symbolic link; it counts as missing"), 1);
  EXPECT_EQ(s.linesMentioning("kv.ini is a symbolic link; it counts as missing"), 1);
  std::filesystem::remove_all(outside);
}

TEST_F(SlotFiles, ASlotNumberThatIsNoSlotNamesNoFile) {
  s.make("room_castle_town");
  for (double slot : {-1.0, 10.0, 1.5, -1e308, 1e308}) {
    SCOPED_TRACE(slot);
    global().filechoice = slot;
    EXPECT_FALSE(scr_save());
    EXPECT_FALSE(scr_saveprocess(slot));
    scr_load();
  }
  for (const auto& entry : std::filesystem::directory_iterator(s.dir()))
    EXPECT_EQ(entry.path().filename().string().find("filech1_"), std::string::npos) << entry.path();
  EXPECT_GE(s.linesMentioning("is no slot number"), 5);
}

}  // namespace
}  // namespace korvanith::save_test
