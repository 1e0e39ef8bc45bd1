// The save point and its save menu in the real rooms: the remark by room,
// the healing, the menu's guards, saving once, and the summary it shows.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogue/box/obj_dialoguer.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/interaction.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "save/files/ossafe.hpp"
#include "save/savemenu/obj_savemenu.hpp"
#include "save/savepoint/obj_savepoint.hpp"
#include "save/summary/kv_ini.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::save_test {
namespace {

// Drives the save point and its menu inside a running game: a room is entered, the point is spoken
// to with scr_interact, keys are tapped, and the outcome is read from the global state, the menu
// object and the files in the test's folder. Two parameterized suites cover the remark's pages and
// whether a save point stands at a given plot value, while the other tests follow a menu from
// opening to closing. The two lookups here search the world anew at each call and give null when
// there is no such object, which is how a closed menu or an absent save point is recognised.
obj_savepoint* savePoint(SaveGame& s) { return s.game().world().first<obj_savepoint>(); }
obj_savemenu* menu(SaveGame& s) { return s.game().world().first<obj_savemenu>(); }

// Talks to the room's save point and taps confirm through its remark until
// the menu is open; false when it never opens.
bool openMenu(SaveGame& s) {
  obj_savepoint* point = savePoint(s);
  if (!point) return false;
  scr_interact(*point);
  // At most 60 rounds, so a remark that does not end fails the test instead of hanging it. The
  // menu is looked for again after the step because it may have opened in that very frame, and a
  // confirm tapped then would go to the menu.
  for (int i = 0; i < 60 && !menu(s); ++i) {
    s.step();
    if (!menu(s)) s.tap(kKeyZ, 1);
  }
  return menu(s) != nullptr;
}

// One room and state with the remark expected there. The setup runs after the room was entered and
// stepped once, so it can change the save point object as well as the globals; a null setup leaves
// the state of a fresh start.
struct RemarkCase {
  const char* name;
  const char* room;
  std::function<void()> setup;
  std::vector<const char*> pages;  // the texts' keys; empty: no remark
};
// GoogleTest finds this through argument-dependent lookup and prints the case by its name; without
// it a failure would show the parameter as raw bytes.
void PrintTo(const RemarkCase& c, std::ostream* os) { *os << c.name; }
class SavePointRemark : public ::testing::TestWithParam<RemarkCase> {};

TEST_P(SavePointRemark, ChoosesItsPagesByRoomAndState) {
  const RemarkCase& c = GetParam();
  SaveGame s;
  s.make(c.room);
  s.step();
  if (c.setup) c.setup();
  obj_savepoint* point = savePoint(s);
  ASSERT_NE(point, nullptr);
  // Calls the page filler directly, with no conversation: it returns the number of pages and
  // leaves their texts in global().msg from index 0.
  const int pages = fillSavePointRemark(*point);
  ASSERT_EQ(pages, static_cast<int>(c.pages.size()));
  for (std::size_t i = 0; i < c.pages.size(); ++i) {
    std::string expected = scr_zq_get_lang_string(c.pages[i]);
    // The checkers text has a place for the pair's name, so the expected text needs the same
    // substitution. Its case sets kPairName to 2, hence the key ending in _2.
    if (std::string(c.room) == "room_field_checkers3")
      expected = scr_zq_get_subst_string(expected, {scr_zq_get_lang_string("obj_savepoint_checkers_name_2")});
    EXPECT_EQ(global().msg[i], expected) << "page " << i;
  }
}

// Index 1 is the entry whose health picks the eye room's remark: the cases expect the hurt pages
// at 50 and the low ones at 29.
void hurt(double hp) { global().hp[1] = hp; }
// Only the second place varies, with 0 leaving it empty. The shop looks for 2 in particular: with
// 3 there it is still expected to give its "alone" pages.
void withParty(double second) { global().char_ = {1, second, 0}; }

// Neighbouring cases differ in one value, such as plot 36 against 37 in the field room.
// EyesBadlyHurt ends on the hurt remark's last page because the two remarks share it, and
// EyesSecondUse expects no pages once talked is 1.
INSTANTIATE_TEST_SUITE_P(
    Rooms, SavePointRemark,
    ::testing::Values(
        RemarkCase{"Cliffs", "room_dark1a", nullptr, {"obj_savepoint_dark1a_0", "obj_savepoint_dark1a_1"}},
        RemarkCase{"EyesUnhurt", "room_dark_eyepuzzle", nullptr,
                   {"obj_savepoint_eyepuzzle_full_0", "obj_savepoint_eyepuzzle_full_1", "obj_savepoint_eyepuzzle_full_2"}},
        RemarkCase{"EyesHurt", "room_dark_eyepuzzle", [] { hurt(50); },
                   {"obj_savepoint_eyepuzzle_hurt_0", "obj_savepoint_eyepuzzle_hurt_1", "obj_savepoint_eyepuzzle_hurt_2"}},
        RemarkCase{"EyesBadlyHurt", "room_dark_eyepuzzle", [] { hurt(29); },
                   {"obj_savepoint_eyepuzzle_low_0", "obj_savepoint_eyepuzzle_low_1", "obj_savepoint_eyepuzzle_hurt_2"}},
        RemarkCase{"EyesSecondUse", "room_dark_eyepuzzle",
                   [] { engine::Game::current().world().first<obj_savepoint>()->talked = 1; }, {}},
        RemarkCase{"TownAlone", "room_castle_town", [] { withParty(0); },
                   {"obj_savepoint_castletown_0", "obj_savepoint_castletown_1", "obj_savepoint_castletown_2"}},
        RemarkCase{"TownWithZiriru", "room_castle_town", [] { withParty(3); },
                   {"obj_savepoint_castletown_0", "obj_savepoint_castletown_ziriru_1",
                    "obj_savepoint_castletown_ziriru_2"}},
        RemarkCase{"FieldEarly", "room_field_start", [] { global().plot = 36; },
                   {"obj_savepoint_fieldstart_0", "obj_savepoint_fieldstart_1"}},
        RemarkCase{"FieldLater", "room_field_start", [] { global().plot = 37; },
                   {"obj_savepoint_fieldstart_later_0", "obj_savepoint_fieldstart_later_1"}},
        RemarkCase{"ShopWithZared", "room_field_shop1", [] { withParty(2); },
                   {"obj_savepoint_fieldshop_0", "obj_savepoint_fieldshop_1"}},
        RemarkCase{"ShopAlone", "room_field_shop1", [] { withParty(3); },
                   {"obj_savepoint_fieldshop_alone_0", "obj_savepoint_fieldshop_alone_1"}},
        RemarkCase{"CheckersNamesThePair", "room_field_checkers3", [] { global().flag[flags::kPairName] = 2; },
                   {"obj_savepoint_checkers_0"}},
        RemarkCase{"NoRemarkElsewhere", "room_forest_savepoint_relax", nullptr, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SavePoint, HealsOpensTheMenuAndTheEyeRoomSpeaksOnlyOnce) {
  SaveGame s;
  s.make("room_dark_eyepuzzle");
  s.step();
  // Entries 1 and 2 start below their maximum and entry 3 at it, so the healing shows in the first
  // two.
  global().hp = {0, 10, 20, 70};
  global().maxhp = {0, 90, 110, 70};
  ASSERT_TRUE(openMenu(s));
  EXPECT_EQ(global().hp[1], 90);
  EXPECT_EQ(global().hp[2], 110);
  EXPECT_EQ(global().interact, 1);
  EXPECT_EQ(savePoint(s)->talked, 1);
  // A menu that has just opened does not take keys at once, so three frames pass before the
  // closing press.
  s.step(3);
  s.tap(kKeyX, 0);  // closes the menu
  EXPECT_EQ(menu(s), nullptr);
  EXPECT_EQ(global().interact, 0);
  EXPECT_GE(s.game().world().first<obj_mainchara>()->onebuffer, 2);  // 3, the closing press ignored
  // The second use: the menu opens at the save point's next step, no box.
  scr_interact(*savePoint(s));
  // The box is looked for right after the interaction and again once the menu stands, so a box
  // from either moment is caught.
  EXPECT_FALSE(s.game().world().exists<obj_dialoguer>());
  s.step();
  EXPECT_NE(menu(s), nullptr);
  EXPECT_FALSE(s.game().world().exists<obj_dialoguer>());
}

// A plot value and whether the room has its save point then. The pairs 239/240 and 129/130 pin the
// exact value at which that changes.
struct PlotCase {
  const char* name;
  const char* room;
  double plot;
  bool stands;
};
void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }
class SavePointByPlot : public ::testing::TestWithParam<PlotCase> {};

TEST_P(SavePointByPlot, StandsOnlyWhileTheStoryAllowsIt) {
  const PlotCase& c = GetParam();
  SaveGame s;
  // Starting in another room lets plot be set before the tested room is entered; a start in c.room
  // would build it with the plot of a fresh game.
  s.make("room_castle_town");
  global().plot = c.plot;
  s.game().gotoRoom(c.room);
  s.step(2);
  EXPECT_EQ(savePoint(s) != nullptr, c.stands);
}

// The throne room's goes with the king's sequence; the forest fight's
// comes with the end of the fight, whose scene makes one then.
INSTANTIATE_TEST_SUITE_P(Rooms, SavePointByPlot,
                         ::testing::Values(PlotCase{"ThroneRoomBeforeTheKing", "room_cc_throneroom", 239, true},
                                           PlotCase{"ThroneRoomWithTheKing", "room_cc_throneroom", 240, false},
                                           PlotCase{"ForestBeforeTheFight", "room_forest_fightzared", 129, false},
                                           PlotCase{"ForestAfterTheFight", "room_forest_fightzared", 130, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SaveMenu, GuardsItsFirstFramesSavesOnceAndThenOnlyCloses) {
  SaveGame s;
  s.make("room_forest_savepoint_relax");
  s.step();
  global().filechoice = 2;
  global().truename = "KAI";
  global().lv = 2;
  scr_interact(*savePoint(s));
  // This room has no remark, so one step brings the menu and there are no pages to confirm.
  s.step();
  ASSERT_NE(menu(s), nullptr);
  // Without "kv.ini" the slot has no summary yet: the box shows what the
  // save will write, and saving changes none of it.
  EXPECT_EQ(menu(s)->roomname, scr_zq_get_lang_string("scr_roomname_90"));
  EXPECT_EQ(menu(s)->name, "KAI");
  EXPECT_EQ(menu(s)->level, 2);
  s.tap(kKeyZ, 0);  // inside the opening guard
  EXPECT_FALSE(s.exists("filech1_2"));
  EXPECT_EQ(menu(s)->coord, obj_savemenu::kOnSave);
  s.step(2);
  s.tap(kKeyZ, 0);
  EXPECT_TRUE(s.exists("filech1_2"));
  // A save writes filech1_9 as well as the slot's own file.
  EXPECT_TRUE(s.exists("filech1_9"));
  EXPECT_EQ(menu(s)->coord, obj_savemenu::kSaved);
  EXPECT_EQ(menu(s)->roomname, scr_zq_get_lang_string("scr_roomname_90"));
  EXPECT_EQ(menu(s)->name, "KAI");
  EXPECT_EQ(menu(s)->level, 2);
  const double shownTime = menu(s)->time_current;
  // If the arrows still worked, right would leave kSaved for Return, so the pair shows that the
  // choice is locked after saving.
  s.tap(39 /* right */, 0);
  s.tap(37 /* left */, 0);
  EXPECT_EQ(menu(s)->coord, obj_savemenu::kSaved);
  EXPECT_EQ(menu(s)->time_current, shownTime);  // the saved time stays shown
  // The whole text is kept, so a second write with any changed value would show in the comparison
  // after closing.
  const std::string saved = s.readFile("filech1_2");
  s.step(3);
  s.tap(kKeyZ, 0);
  EXPECT_EQ(menu(s), nullptr);
  EXPECT_EQ(s.readFile("filech1_2"), saved);  // one save only
  EXPECT_EQ(global().interact, 0);
}

TEST(SaveMenu, ShowsTheSlotsSummaryAndReturnSavesNothing) {
  SaveGame s;
  s.make("room_forest_savepoint_relax");
  s.step();
  // The slot is still 0 here, so its section is G0. The planted name and level differ from the
  // running game's, which shows that the box takes them from the ini.
  ossafe_ini_open(kSharedIni);
  ini_write_string("G0", "Name", "Zared");
  ini_write_real("G0", "Level", 4);
  ini_write_real("G0", "Room", 44);  // an old-format value: the room before the castle town
  ossafe_ini_close();
  scr_interact(*savePoint(s));
  s.step();
  ASSERT_NE(menu(s), nullptr);
  EXPECT_EQ(menu(s)->name, "Zared");
  EXPECT_EQ(menu(s)->level, 4);
  // The stored 44 is moved on by one to the save room behind it, and the room's name follows the
  // corrected number.
  EXPECT_EQ(menu(s)->roome, 45);
  EXPECT_EQ(menu(s)->roomname, scr_zq_get_lang_string("scr_roomname_45"));
  s.step(3);
  s.tap(39 /* right: Return */, 0);
  EXPECT_EQ(menu(s)->coord, obj_savemenu::kOnReturn);
  s.tap(kKeyZ, 0);
  EXPECT_EQ(menu(s), nullptr);
  // Slot 0 had no file before, and planting a summary makes none, so its absence shows that Return
  // wrote nothing.
  EXPECT_FALSE(s.exists("filech1_0"));
}

// Drawn: a new game's first save shows one name and the room it stands in,
// before saving and after, in both languages.
TEST(SaveMenu, DrawsOneNameAndItsRoomBeforeAndAfterSaving) {
  for (const std::string lang : {"en", "ja"}) {
    // Each language has its own folder, and its config file is written before the game is made, so
    // it is there to be read at the start.
    SaveGame s("save-drawn-" + lang);
    s.writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    s.options().room = "room_forest_savepoint_relax";
    // The cast reaches TestGame's own make instead of SaveGame's. The game it returns is then
    // started by hand in the wanted room.
    engine::Game& g = static_cast<gametest::TestGame&>(s).make(true);
    g.start(g.roomOrder().find("room_forest_savepoint_relax"));
    s.step();
    global().truename = "KAI";
    g.graphics()->textRecord().setOn(true);
    // Copies the strings out, so the list taken before saving stays as it was while later frames
    // draw other texts.
    auto shown = [&] {
      std::vector<std::string> out;
      for (const engine::DrawnText& t : g.graphics()->textRecord().texts()) out.push_back(t.text);
      return out;
    };
    // Compares whole strings, so a longer text that merely contains the wanted one does not count.
    auto has = [](const std::vector<std::string>& texts, const std::string& text) {
      return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    ASSERT_TRUE(openMenu(s)) << lang;
    s.step(4);
    const std::vector<std::string> before = shown();
    const std::string place = scr_zq_get_lang_string("scr_roomname_90");
    EXPECT_TRUE(has(before, "KAI")) << lang;
    EXPECT_TRUE(has(before, place)) << lang;
    EXPECT_FALSE(has(before, "---")) << lang;
    s.tap(kKeyZ, 2);
    ASSERT_EQ(menu(s)->coord, obj_savemenu::kSaved) << lang;
    const std::vector<std::string> after = shown();
    EXPECT_TRUE(has(after, "KAI")) << lang;
    EXPECT_TRUE(has(after, place)) << lang;
    for (const char* other : {"Dava", "ダバ"}) {
      EXPECT_FALSE(has(before, other)) << lang;
      EXPECT_FALSE(has(after, other)) << lang;
    }
  }
}

}  // namespace
}  // namespace korvanith::save_test
