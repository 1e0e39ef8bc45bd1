// A save that does not reach storage is told as such: scr_save says so, the
// save menu shows its failure text instead of "saved", and the files that
// were there stay as they were.
#include <filesystem>
#include <string>

#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/interaction.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"
#include "save/savemenu/obj_savemenu.hpp"
#include "save/savepoint/obj_savepoint.hpp"
#include "save/summary/scr_save.hpp"
#include "tests/case_names.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::save_test {
namespace {

obj_savemenu* menu(SaveGame& s) { return s.game().world().first<obj_savemenu>(); }

// Saves through the room's save point and its menu; the menu, saved.
obj_savemenu* saveAtThePoint(SaveGame& s) {
  scr_interact(*s.game().world().first<obj_savepoint>());
  for (int i = 0; i < 60 && !menu(s); ++i) s.step();
  if (!menu(s)) return nullptr;
  s.step(4);
  s.tap(kKeyZ, 0);
  return menu(s);
}

void expectFailureShown(SaveGame& s, obj_savemenu* m) {
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->coord, obj_savemenu::kSaved);
  EXPECT_TRUE(m->save_failed);
  EXPECT_EQ(m->resultText(), scr_zq_get_lang_string("obj_savemenu_save_failed"));
  EXPECT_NE(m->resultText(), scr_zq_get_lang_string("obj_savemenu_saved"));
  EXPECT_GE(s.linesMentioning("was not saved whole"), 1);
}

struct FailureCase {
  const char* name;
  void (*breakIt)(SaveGame& s);  // makes the saves from now on fail
  const char* kept;              // a file that must stay as it was
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SaveFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailure, IsToldAndLeavesTheOldFilesAsTheyWere) {
  const FailureCase& c = GetParam();
  SaveGame s;
  s.make("room_forest_savepoint_relax");
  s.step();
  global().filechoice = 1;
  global().gold = 10;
  ASSERT_TRUE(scr_save());
  const std::string before = s.readFile(c.kept);
  global().gold = 20;
  c.breakIt(s);
  EXPECT_FALSE(scr_save());
  EXPECT_EQ(s.readFile(c.kept), before);
  expectFailureShown(s, saveAtThePoint(s));
  EXPECT_EQ(s.readFile(c.kept), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveFailure,
                         ::testing::Values(
                             // A folder where the slot's file should be: nothing can replace it.
                             FailureCase{"AFolderInTheSlotFilesPlace",
                                         [](SaveGame& s) {
                                           std::filesystem::remove(s.path("filech1_1"));
                                           std::filesystem::create_directories(s.path("filech1_1") / "kept");
                                         },
                                         "filech1_9"},
                             // As a full disk or a read-only folder: no write reaches the disk.
                             FailureCase{"NoWriteReachesTheDisk",
                                         [](SaveGame& s) { s.game().files()->failNextWrites(1000); }, "filech1_1"}),
                         test_names::byName);

// A console container larger than the console keeps for the game is not
// stored; the one stored stays.
TEST(SaveFailure, AContainerOverItsSizeIsNotSaved) {
  SaveGame s;
  s.make("", "switch");
  ASSERT_TRUE(s.runUntilRoom("room_firstrun"));
  s.game().gotoRoom("room_forest_savepoint_relax");
  s.step(2);
  ASSERT_TRUE(scr_save());
  for (int i = 0; i < 60 && !ossafe_savedata_idle(); ++i) s.step();
  const std::string stored = s.readFile("korvanith.sav");
  ASSERT_FALSE(stored.empty());
  (*saveContainer().savedata)["zz_large"] = std::string(31u << 20, 'x');
  EXPECT_FALSE(scr_save());
  expectFailureShown(s, saveAtThePoint(s));
  for (int i = 0; i < 60 && !ossafe_savedata_idle(); ++i) s.step();
  EXPECT_EQ(s.readFile("korvanith.sav"), stored);
  EXPECT_EQ(saveContainer().savedata_debuginfo, "save failed: too_large");
}

TEST(SaveFailure, ASaveThatWorksSaysSaved) {
  SaveGame s;
  s.make("room_forest_savepoint_relax");
  s.step();
  obj_savemenu* m = saveAtThePoint(s);
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->save_failed);
  EXPECT_EQ(m->resultText(), scr_zq_get_lang_string("obj_savemenu_saved"));
  EXPECT_TRUE(s.exists("filech1_0"));
}

}  // namespace
}  // namespace korvanith::save_test
