// On the consoles every saved file is an entry of one container that is
// stored as a whole, one request at a time. A save that finds a request in
// flight is not lost: it is made once the reply has come. These tests follow
// the save menu, the slot copy and the erase down to the stored container.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/key_codes.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/interaction.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"
#include "save/savemenu/obj_savemenu.hpp"
#include "save/savepoint/obj_savepoint.hpp"
#include "save/summary/scr_save.hpp"
#include "save/title/DEVICE_MENU.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::save_test {
namespace {

constexpr int kDown = engine::vk::kDown, kRight = engine::vk::kRight;

// The entries of the container as stored.
std::map<std::string, std::string> storedEntries(const SaveGame& s) {
  std::string text = s.readFile("korvanith.sav");
  text = text.substr(0, text.find('\0'));
  std::map<std::string, std::string> out;
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return out;
  for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = it.value().get<std::string>();
  return out;
}

// A console game through its start-up, so the container is loaded.
void startConsole(SaveGame& s, const std::string& firstRoom) {
  s.make("", "switch");
  ASSERT_TRUE(s.runUntilRoom(firstRoom));
}

void untilIdle(SaveGame& s) {
  for (int i = 0; i < 60 && !ossafe_savedata_idle(); ++i) s.step();
  s.step();
}

TEST(ConsoleSave, ASaveMenuSaveMadeWhileARequestIsInFlightStillReachesStorage) {
  SaveGame s;
  startConsole(s, "room_firstrun");
  s.game().gotoRoom("room_forest_savepoint_relax");
  s.step(2);
  global().darkzone = 1;
  global().truename = "Dava";
  global().gold = 44;
  scr_interact(*s.game().world().first<obj_savepoint>());
  s.step(4);
  auto* menu = s.game().world().first<obj_savemenu>();
  ASSERT_NE(menu, nullptr);
  ASSERT_GT(ossafe_savedata_save(), 0);  // some other save, still in flight
  s.tap(kKeyZ, 0);
  EXPECT_EQ(menu->coord, obj_savemenu::kSaved);
  EXPECT_FALSE(ossafe_savedata_idle());
  untilIdle(s);
  untilIdle(s);
  const auto stored = storedEntries(s);
  ASSERT_TRUE(stored.count("filech1_0"));
  EXPECT_EQ(stored.at("filech1_0"), saveContainer().savedata->at("filech1_0"));
  EXPECT_TRUE(stored.count("kv.ini"));
  EXPECT_TRUE(stored.count("keyconfig_0.ini"));
  EXPECT_EQ(saveContainer().savedata_debuginfo, "save succeeded");
}

class ConsoleTitleMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // Slot 0 saved in an earlier run.
    startConsole(s, "room_firstrun");
    s.game().gotoRoom("room_castle_town");
    s.step(2);
    global().truename = "Dava";
    global().filechoice = 0;
    scr_save();
    untilIdle(s);
    ASSERT_TRUE(storedEntries(s).count("filech1_0"));
    startConsole(s, "PLACE_MENU");
    s.step(3);
  }
  DEVICE_MENU& menu() { return *s.game().world().first<DEVICE_MENU>(); }
  void presses(std::initializer_list<int> keys) {
    for (int k : keys) s.tap(k, 3);
  }
  SaveGame s{"console"};
};

TEST_F(ConsoleTitleMenu, ACopyStoresTheFileAndThePadBindingsOfTheSlot) {
  presses({kDown, kDown, kDown, 'Z', 'Z', kDown, 'Z'});  // slot 0 onto slot 1
  EXPECT_EQ(menu().slots.FILE[1], 1);
  untilIdle(s);
  untilIdle(s);
  const auto stored = storedEntries(s);
  ASSERT_TRUE(stored.count("filech1_1"));
  EXPECT_EQ(stored.at("filech1_1"), stored.at("filech1_0"));
  ASSERT_TRUE(stored.count("keyconfig_1.ini"));
  const std::string keys = stored.at("keyconfig_1.ini");
  EXPECT_NE(keys.find("[GAMEPAD_CONTROLS]"), std::string::npos);
  EXPECT_NE(keys.find("[BORDER]"), std::string::npos);
  EXPECT_NE(keys.find("[SHOULDERLB_REASSIGN]"), std::string::npos);
  EXPECT_EQ(keys.find("[KEYBOARD_CONTROLS]"), std::string::npos);  // the keyboard row stays the target's
}

TEST_F(ConsoleTitleMenu, AnEraseStoresTheSlotsRemoval) {
  presses({kDown, kDown, kDown, kRight, 'Z', 'Z', 'Z', 'Z'});
  EXPECT_EQ(menu().slots.FILE[0], 0);
  untilIdle(s);
  untilIdle(s);
  const auto stored = storedEntries(s);
  EXPECT_FALSE(stored.count("filech1_0"));
  EXPECT_FALSE(stored.count("keyconfig_0.ini"));
  ASSERT_TRUE(stored.count("kv.ini"));
  EXPECT_NE(stored.at("kv.ini").find("Name=\"[EMPTY]\""), std::string::npos);
}

}  // namespace
}  // namespace korvanith::save_test
