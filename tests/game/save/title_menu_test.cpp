// The file-select menu driven by keys from the start of the game: its two
// looks, continue, start, copy and erase with what each does to the stored
// files, the erase refusal, the console's missing End Program, and slots
// whose files are garbage or gone (damaged slot files: damaged_slot_test).
#include <cstdlib>
#include <string>

#include "engine/files/save_area.hpp"
#include "engine/input/key_codes.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/room_ids.hpp"
#include "save/summary/kv_ini.hpp"
#include "save/summary/scr_save.hpp"
#include "save/title/DEVICE_MENU.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::save_test {
namespace {

// Walks the file-select menu with key presses and checks the menu's own state, the stored files
// and the running game's globals after them. plantSlot runs a game that saves into the shared
// folder, and open then starts another over the same folder, so planting comes first and the menu
// knows only what was stored. MENU_NO is the page shown, MENUCOORD the choice on a page, and
// TEMPCOMMENT the remark on display.
constexpr int kDown = engine::vk::kDown, kUp = engine::vk::kUp, kLeft = engine::vk::kLeft, kRight = engine::vk::kRight;

// Saves slot `slot` as a save point in `room` would, with `name` and `time`.
void plantSlot(SaveGame& s, int slot, const std::string& name, double time, const std::string& room = "room_castle_town") {
  // The room has to be entered first, since scr_save records the one the game is in, and the
  // globals below belong to the game just made.
  s.make(room);
  global().filechoice = slot;
  global().truename = name;
  global().time = time;
  // Differs from slot to slot, so that a load can be told by its gold: 101 means slot 1.
  global().gold = 100 + slot;
  scr_save();
}

class TitleMenu : public ::testing::Test {
 protected:
  // The start-up chain up to the file-select room.
  DEVICE_MENU& open(const std::string& platform = "desktop") {
    s.make("", platform);
    const bool reached = s.runUntilRoom("PLACE_MENU");
    EXPECT_TRUE(reached);
    if (!reached) s.game().gotoRoom("PLACE_MENU");  // so the test fails without a crash
    s.step(3);  // past the opening guard
    return menu();
  }
  // Only for use while the file-select room is up, as the pointer is not checked. The reference it
  // gives ends with that menu object.
  DEVICE_MENU& menu() { return *s.game().world().first<DEVICE_MENU>(); }
  void press(int key) { s.tap(key, 3); }
  void presses(std::initializer_list<int> keys) {
    for (int k : keys) press(k);
  }
  std::string kv(const std::string& section, const std::string& key) {
    ossafe_ini_open(kSharedIni);
    // The default "(none)" sets an absent key apart from a stored "0" or "[EMPTY]".
    const std::string v = ini_read_string(section, key, "(none)");
    ossafe_ini_close();
    return v;
  }

  SaveGame s{"title"};
};

TEST_F(TitleMenu, ContinueLoadsTheSlotIntoItsRoom) {
  plantSlot(s, 1, "Dava", 3600);
  DEVICE_MENU& m = open();
  EXPECT_EQ(m.TYPE, DEVICE_MENU::kFirstPlay);
  EXPECT_EQ(m.slots.FILE[1], 1);
  EXPECT_EQ(m.slots.NAME[1], "Dava");
  // 3600 counts at 30 to the second are 120 seconds.
  EXPECT_EQ(m.slots.TIME_STRING[1], "0:02:00");
  EXPECT_EQ(m.slots.PLACE[1], scr_zq_get_lang_string("scr_roomname_45"));
  presses({kDown, 'Z'});
  EXPECT_EQ(menu().MENU_NO, 1);
  press('Z');  // continue
  // Input goes off with the choice, so no later key can act while the room changes.
  EXPECT_FALSE(menu().input_enabled);
  EXPECT_EQ(global().filechoice, 1);
  ASSERT_TRUE(s.runUntilRoom("room_castle_town", 60));
  EXPECT_EQ(global().gold, 101);
  EXPECT_EQ(global().truename, "Dava");
}

TEST_F(TitleMenu, StartOnAnEmptySlotGoesToTheIntro) {
  plantSlot(s, 0, "Dava", 30);
  open();
  // Only slot 0 was planted, so two moves down reach an empty slot.
  presses({kDown, kDown, 'Z'});
  EXPECT_EQ(menu().MENU_NO, 1);
  s.tap('Z', 0);
  s.step();
  EXPECT_EQ(s.game().roomName(), "PLACE_CONTACT");
  EXPECT_EQ(global().filechoice, 2);
}

TEST_F(TitleMenu, CopyIntoAnEmptySlotCopiesTheFileTheSummaryAndTheBindings) {
  plantSlot(s, 0, "Dava", 1800);
  // Set after the save, so slot 0's section still holds the older result; the copy has to carry
  // this one from 1_0 to 1_1 under URA by itself.
  scr_set_ura_value(kChapterNumber, 0, 2);
  DEVICE_MENU& m = open();
  // Three moves down pass slots 1 and 2 and land on Copy. Page 2 then picks the source and page 3
  // the target.
  presses({kDown, kDown, kDown, 'Z'});  // Copy
  EXPECT_EQ(m.MENU_NO, 2);
  press('Z');  // from slot 0
  EXPECT_EQ(m.MENU_NO, 3);
  presses({kDown, 'Z'});  // onto slot 1, empty: no question
  EXPECT_EQ(m.MENU_NO, 0);
  EXPECT_EQ(m.TEMPCOMMENT, scr_zq_get_lang_string("DEVICE_MENU_remark_copied_empty_0"));
  EXPECT_EQ(s.readFile("filech1_1"), s.readFile("filech1_0"));
  EXPECT_EQ(s.readFile("keyconfig_1.ini"), s.readFile("keyconfig_0.ini"));
  for (const char* key : {"Name", "Time", "Room", "Level", "Love", "Date", "InitLang", "UraBoss", "Version"})
    EXPECT_EQ(kv("G1", key), kv("G0", key)) << key;
  EXPECT_EQ(kv("URA", "1_1"), "2");
  EXPECT_EQ(m.slots.FILE[1], 1);
  EXPECT_EQ(m.slots.NAME[1], "Dava");
  EXPECT_EQ(m.slots.TIME_STRING[1], m.slots.TIME_STRING[0]);
}

TEST_F(TitleMenu, CopyOntoAFilledSlotAsksOnceAndCancelGoesBackToTheSource) {
  plantSlot(s, 0, "Dava", 1800);
  plantSlot(s, 2, "Other", 60);
  DEVICE_MENU& m = open();
  presses({kDown, kDown, kDown, 'Z', 'Z', kDown, kDown, 'Z'});  // slot 0 onto slot 2
  // Slot 2 holds a save, so page 4 asks before anything is overwritten.
  EXPECT_EQ(m.MENU_NO, 4);
  press('X');
  EXPECT_EQ(m.MENU_NO, 2);  // choosing the source again
  presses({'Z', kDown, kDown, 'Z'});
  EXPECT_EQ(m.MENU_NO, 4);
  // The question opens on yes, so the next Z confirms it.
  EXPECT_EQ(m.MENUCOORD[4], 0);
  press('Z');  // yes
  EXPECT_EQ(m.MENU_NO, 0);
  EXPECT_EQ(m.TEMPCOMMENT, scr_zq_get_lang_string("DEVICE_MENU_remark_copied_0"));
  EXPECT_EQ(s.readFile("filech1_2"), s.readFile("filech1_0"));
  EXPECT_EQ(kv("G2", "Name"), "Dava");
  EXPECT_EQ(m.slots.NAME[2], "Dava");
}

TEST_F(TitleMenu, ACopyThatFailsToWriteLeavesTheTargetWhole) {
  plantSlot(s, 0, "Dava", 1800);
  plantSlot(s, 2, "Other", 60);
  const std::string before = s.readFile("filech1_2");
  DEVICE_MENU& m = open();
  presses({kDown, kDown, kDown, 'Z', 'Z', kDown, kDown, 'Z'});
  ASSERT_EQ(m.MENU_NO, 4);
  // The summary's write and the save file's stop after their temporary
  // files were written, as if the game had stopped there.
  s.game().files()->failNextWrites(2);
  press('Z');
  // The file and the summary must both stay the old ones; if only one had changed, the menu would
  // describe a save that the slot does not hold.
  EXPECT_EQ(s.readFile("filech1_2"), before);
  EXPECT_EQ(kv("G2", "Name"), "Other");
  EXPECT_EQ(s.linesMentioning("filech1_0 could not be copied"), 1);
  // The failed writes had already made their temporary files, so any left behind would lie in this
  // folder.
  for (const auto& entry : std::filesystem::directory_iterator(s.dir()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(TitleMenu, CopyRefusesAnEmptySourceAndTheSourceItself) {
  plantSlot(s, 1, "Dava", 1800);
  DEVICE_MENU& m = open();
  presses({kDown, kDown, kDown, 'Z', 'Z'});  // Copy, from the empty slot 0
  EXPECT_EQ(m.MENU_NO, 2);
  EXPECT_EQ(m.TEMPCOMMENT, scr_zq_get_lang_string("DEVICE_MENU_remark_empty_source_0"));
  // The target list starts at slot 0 whatever the source is, so one move down on each page picks
  // slot 1 twice.
  presses({kDown, 'Z', kDown, 'Z'});  // from slot 1 onto slot 1
  EXPECT_EQ(m.MENU_NO, 3);
  EXPECT_EQ(m.TEMPCOMMENT, scr_zq_get_lang_string("DEVICE_MENU_remark_same_slot_0"));
  s.step(100);  // the remark gives way to the prompt
  EXPECT_EQ(m.TEMPCOMMENT, scr_zq_get_lang_string("DEVICE_MENU_prompt_copy_target_0"));
}

TEST_F(TitleMenu, EraseAsksTwiceAndLeavesTheCompletionCopyTheUraResultAndTheLanguage) {
  plantSlot(s, 1, "Dava", 1800);
  // plantSlot leaves its game running, so a second save can put InitLang 1 into slot 1's summary.
  global().flag[flags::kIntroInJapanese] = 1;
  scr_save();
  // This file is what gives the menu its completed look, and the erase must not take it along.
  s.writeFile("filech1_4", "done");
  scr_set_ura_value(kChapterNumber, 1, 1);
  s.make("PLACE_MENU");  // the completed look needs no logo first
  s.step(3);
  DEVICE_MENU& m = menu();
  EXPECT_EQ(m.TYPE, DEVICE_MENU::kCompleted);
  EXPECT_EQ(global().tempflag[10], 1);
  // Right of Copy lies Erase. Page 5 picks the slot, pages 6 and 7 ask in turn, and the slot is
  // erased after the second yes.
  presses({kDown, kDown, kDown, kRight, 'Z'});  // Erase
  EXPECT_EQ(m.MENU_NO, 5);
  presses({kDown, 'Z'});
  EXPECT_EQ(m.MENU_NO, 6);
  press('Z');
  EXPECT_EQ(m.MENU_NO, 7);
  press('Z');
  EXPECT_EQ(m.MENU_NO, 0);
  EXPECT_EQ(m.TEMPCOMMENT, scr_zq_get_lang_string("DEVICE_MENU_remark_erased_1"));
  EXPECT_FALSE(s.exists("filech1_1"));
  EXPECT_FALSE(s.exists("keyconfig_1.ini"));
  EXPECT_TRUE(s.exists("filech1_4"));
  // The section stays and its values are reset, while InitLang and the result under URA keep
  // theirs.
  EXPECT_EQ(kv("G1", "Name"), "[EMPTY]");
  EXPECT_EQ(kv("G1", "Time"), "0");
  EXPECT_EQ(kv("G1", "Version"), "0");
  EXPECT_EQ(kv("G1", "InitLang"), "1");
  EXPECT_EQ(kv("URA", "1_1"), "1");
  EXPECT_EQ(m.slots.FILE[1], 0);
  EXPECT_EQ(m.slots.NAME[1], scr_zq_get_lang_string("scr_zq_load_ini_empty"));
}

TEST_F(TitleMenu, TheTenthChangeOfMindIsRefused) {
  plantSlot(s, 0, "Dava", 1800);
  DEVICE_MENU& m = open();
  presses({kDown, kDown, kDown, kRight});  // Erase
  for (int round = 1; round <= 11; ++round) {
    SCOPED_TRACE(round);
    // The first Z enters Erase, where the cursor still stands from the round before, and the last
    // two keys say no to the second question.
    presses({'Z', 'Z', 'Z', kRight, 'Z'});  // slot 0, yes, then no
    EXPECT_EQ(m.MENU_NO, 0);
    const bool refused = round == 10;
    EXPECT_EQ(m.TEMPCOMMENT, refused ? scr_zq_get_lang_string("DEVICE_MENU_remark_refusal")
                                     : scr_zq_get_lang_string("DEVICE_MENU_remark_not_erased"));
    // THREAT counts the changes of mind: 9 after round nine, 0 with the refusal in round ten, and
    // 1 again in round eleven, as 11 % 10 is 1.
    EXPECT_EQ(m.THREAT, refused ? 0 : round % 10);
  }
  EXPECT_TRUE(s.exists("filech1_0"));
}

TEST_F(TitleMenu, TheLanguageEntrySwitchesTheTextsOfTheSummaries) {
  plantSlot(s, 0, "Dava", 1800);
  DEVICE_MENU& m = open();
  presses({kDown, kDown, kDown, kDown});  // the language entry
  EXPECT_EQ(m.MENUCOORD[0], 6);
  press('Z');
  EXPECT_EQ(localization().lang, "ja");
  // The place comes from the stored room number and the empty slot's name from a text key, so both
  // can change language without a new save.
  EXPECT_EQ(m.slots.PLACE[0], "城下町");
  EXPECT_EQ(m.slots.NAME[1], "［からっぽ］");
  press('Z');
  EXPECT_EQ(localization().lang, "en");
  EXPECT_EQ(m.slots.NAME[1], "[EMPTY]");
}

TEST_F(TitleMenu, OnConsolesNoMoveReachesEndProgram) {
  s.make("PLACE_MENU", "switch");
  s.step(3);
  DEVICE_MENU& m = menu();
  presses({kDown, kDown, kDown, kLeft});  // Chapter select
  EXPECT_EQ(m.MENUCOORD[0], 5);
  // The choice staying at 5, and later at 6, shows that the move is refused and does not land on
  // an entry that consoles lack.
  press(kDown);
  EXPECT_EQ(m.MENUCOORD[0], 5);
  // Up from 5 goes to slot 2, and two moves down then pass Copy and reach the language entry.
  presses({kUp, kDown, kDown});  // the language entry
  EXPECT_EQ(m.MENUCOORD[0], 6);
  press(kLeft);
  EXPECT_EQ(m.MENUCOORD[0], 6);
  press(kRight);
  EXPECT_EQ(m.MENUCOORD[0], 6);
}

TEST_F(TitleMenu, AChapterSelectThatIsNotThereGivesTheMenuBack) {
  // An empty chapters folder: nothing to start.
  std::filesystem::create_directories(s.path("chapters"));
  ::setenv("KORVANITH_CHAPTERS", s.path("chapters").c_str(), 1);
  plantSlot(s, 0, "Dava", 30);
  DEVICE_MENU& m = open();
  presses({kDown, kDown, kDown, kLeft, 'Z'});
  EXPECT_EQ(m.MENUCOORD[0], 5);
  // Input is off while the start is tried. It has to come back when that fails, or the player
  // would be stuck in a menu that takes no keys.
  EXPECT_FALSE(m.input_enabled);
  s.step(30);
  ::unsetenv("KORVANITH_CHAPTERS");
  EXPECT_FALSE(s.game().ended());
  EXPECT_TRUE(m.input_enabled);
  EXPECT_EQ(m.TEMPCOMMENT, scr_zq_get_lang_string("DEVICE_MENU_remark_no_chapter_select"));
  press(kUp);
  EXPECT_EQ(m.MENUCOORD[0], 2);
}

TEST_F(TitleMenu, AGarbageIniStillGivesAWorkingMenu) {
  plantSlot(s, 0, "Dava", 1800);
  s.writeFile("kv.ini", std::string("\x00\xff[G0\nName\n=\n[G0]\nTime=\"soon\"\nRoom=lots\n\xef\xbb", 40));
  DEVICE_MENU& m = open();
  // The summary told of no save, so it is written again from the slot's file.
  EXPECT_EQ(m.slots.FILE[0], 1);
  EXPECT_EQ(m.slots.NAME[0], "Dava");
  // One minute is the planted 1800, which the slot's file still holds; the ini's "soon" could not
  // have given it.
  EXPECT_EQ(m.slots.TIME_STRING[0], "0:01:00");
  EXPECT_EQ(s.linesMentioning("the summary of slot 0 in kv.ini told of another save"), 1);
  EXPECT_GE(s.linesMentioning("kv.ini line"), 1);
  EXPECT_GE(s.linesMentioning("is not a number"), 1);
  presses({'Z', 'Z'});
  EXPECT_TRUE(s.runUntilRoom("room_castle_town", 60));
}

TEST_F(TitleMenu, AVanishedSlotFileLeavesTheTemporarySaveAlone) {
  plantSlot(s, 0, "Dava", 1800);
  DEVICE_MENU& m = open();
  // Taken before the attempt to continue, since a load of the missing slot must not change this
  // file.
  const std::string temp = s.readFile("filech1_9");
  std::filesystem::remove(s.path("filech1_0"));
  // The summaries were read before the file was removed, so the menu still offers the slot.
  // Continuing it then ends in PLACE_DOG instead of the saved room.
  EXPECT_EQ(m.slots.FILE[0], 1);
  presses({'Z', 'Z'});
  ASSERT_TRUE(s.runUntilRoom("PLACE_DOG", 60));
  EXPECT_EQ(s.readFile("filech1_9"), temp);
  EXPECT_EQ(s.linesMentioning("filech1_0 is missing"), 1);
}

}  // namespace
}  // namespace korvanith::save_test
