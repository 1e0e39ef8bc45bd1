// The slot summaries of the file-select menu.
#include "save/files/room_ids.hpp"
#include "save/files/slot_summary.hpp"
#include "tests/game/save/save_fixture.hpp"
#include "engine/state/globals.hpp"

namespace korvanith::gametest {
namespace {

// Checks what the file-select menu's reader makes of kv.ini and the slot files, on desktop and on
// a console. The fixture gives the reader stub texts, so a result reads as "<key>" or "place N"
// without real language files, and clears them afterwards because they are set outside the fixture
// and would reach later tests. Each test makes a game, plants its files through the ossafe calls,
// runs scr_zq_load_ini and compares the summary's fields.
class SlotSummary : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    setSlotSummaryTexts({[](const std::string& key) { return "<" + key + ">"; },
                         [](double index) { return "place " + std::to_string(static_cast<int>(index)); }});
    // The summaries alone: whether a file is a whole save is not judged here.
    setSlotFileCheck({});
  }
  void TearDown() override {
    setSlotSummaryTexts({});
    setSlotFileCheck({});
    SaveFixture::TearDown();
  }
  void make(engine::PlatformKind kind) {
    makeGame(kind);
    // The rooms are bare names, enough for indices such as 45, 96 and 139 to exist.
    for (int i = 0; i < 150; ++i) game->roomOrder().add("room_" + std::to_string(i));
    if (engine::isConsole(kind)) saveContainer().savedata.emplace();
  }
  void writeSaveFile(int slot) {
    const double f = ossafe_file_text_open_write("filech1_" + std::to_string(slot));
    // One letter is enough, as the whole-save check is off and only the file's presence counts.
    ossafe_file_text_write_string(f, "x");
    ossafe_file_text_close(f);
  }
};

TEST_F(SlotSummary, EmptySlotsAndSlotsWithoutASummary) {
  // The second round adds a name for slot 0 but no save file, and the slot must still read as
  // empty.
  for (bool withIni : {false, true}) {
    SCOPED_TRACE(withIni);
    make(engine::PlatformKind::Desktop);
    if (withIni) {
      ossafe_ini_open("kv.ini");
      ini_write_string("G0", "Name", "Old");
      ossafe_ini_close();
    }
    SlotSummaries s;
    scr_zq_load_ini(s);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(s.FILE[i], 0);
      EXPECT_EQ(s.NAME[i], std::string("<") + kSlotEmptyKey + ">");
      EXPECT_EQ(s.PLACE[i], "------------");
      EXPECT_EQ(s.TIME_STRING[i], "--:--");
      EXPECT_EQ(s.TIME[i], 0);
      EXPECT_EQ(s.LEVEL[i], 0);
    }
  }
  // Slot 1 now has a file and no summary, so it gets a placeholder name instead of the text for an
  // empty slot.
  std::filesystem::remove(tmp / "kv.ini");
  writeSaveFile(1);
  SlotSummaries s;
  scr_zq_load_ini(s);
  EXPECT_EQ(s.FILE[1], 1);
  EXPECT_EQ(s.NAME[1], "<" + slotPlaceholderKey(1) + ">");
  EXPECT_EQ(s.PLACE[1], "------------");
  EXPECT_EQ(s.TIME_STRING[1], "--:--");
  EXPECT_EQ(s.FILE[0], 0);
}

TEST_F(SlotSummary, WrittenSummariesOnDesktopAndConsole) {
  for (engine::PlatformKind kind : {engine::PlatformKind::Desktop, engine::PlatformKind::PS4}) {
    SCOPED_TRACE(std::string(engine::platformKindName(kind)));
    // The container is not part of the game object, so it is reset along with the folder;
    // otherwise one platform's data could reach the next round.
    saveContainer().reset();
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    make(kind);
    saveContainer().containerLoaded = true;  // as the start-up's load leaves it
    game->setRoomData("room_139", {});
    game->start(139);  // the file-select room, which has no id
    for (int slot : {0, 1, 2}) writeSaveFile(slot);
    ossafe_ini_open("kv.ini");
    ini_write_string("G0", "Name", "Dava");
    // Times count 30 to the second: 108000 is 3600 seconds or 1:00:00, 1800 is one minute and 30
    // is one second.
    ini_write_real("G0", "Time", 108000);
    ini_write_real("G0", "Room", 44);  // an older raw index, just before a save room
    ini_write_real("G0", "InitLang", 1);
    ini_write_real("G1", "Room", scr_get_id_by_room_index(96));
    ini_write_real("G1", "Time", 1800);
    ini_write_real("G2", "Time", 30);  // no "Room": the room the reader runs in
    ossafe_ini_close();

    SlotSummaries& s = slotSummaries();
    scr_zq_load_ini();
    EXPECT_EQ(s.NAME[0], "Dava");
    EXPECT_EQ(s.PLACE[0], "place 45");
    EXPECT_EQ(s.TIME_STRING[0], "1:00:00");
    EXPECT_EQ(s.INITLANG[0], 1);
    // No "Level" was written for G0, so this is the reader's fallback; a slot without a save has
    // 0.
    EXPECT_EQ(s.LEVEL[0], 1);
    EXPECT_EQ(s.NAME[1], "------");
    EXPECT_EQ(s.PLACE[1], "place 96");
    EXPECT_EQ(s.TIME_STRING[1], "0:01:00");
    // The fallback is the current room, 139, and as that has no id the place comes out as index 0.
    EXPECT_EQ(s.PLACE[2], "place 0");
    EXPECT_EQ(s.TIME_STRING[2], "0:00:01");
    // On a console the reader ends with a container save.
    EXPECT_EQ(ossafe_savedata_idle(), !engine::isConsole(kind));

    const nlohmann::ordered_json out = engine::dumpAllGlobals();
    EXPECT_EQ(out["NAME"][0], "Dava");
    EXPECT_EQ(out["TIME"][1], 1800);
  }
}

}  // namespace
}  // namespace korvanith::gametest
