// The light-world menu driven by keys in a light-world room with the player:
// opening and closing, the pages and their cursors, the three actions on an
// item, the phone, and the STAT page's numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "dialogue/box/obj_dialoguer.hpp"
#include "engine/core/random.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "party/light/light_items.hpp"
#include "party/lightmenu/light_stats.hpp"
#include "party/lightmenu/obj_overworldc.hpp"
#include "tests/game/test_game.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith {
namespace {

using namespace light_page;
using trace_test::traced;

using namespace gametest::keys;

class LightMenuGame : public gametest::TestGame {
 public:
  // A new game (over the real tables and language files) in a light-world
  // room that holds the menu and the player; `items` fill the light items.
  explicit LightMenuGame(std::initializer_list<double> items = {}, const std::string& lang = "en")
      : TestGame("lightmenu") {
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    make();
    scr_zq_init_localization();
    scr_gamestart();
    std::size_t i = 0;
    for (double id : items) global().litem[i++] = id;
    scr_litemname();
    setRoom("room_davaroom", gametest::testRoomText("room_davaroom", 320, 240, 320, 240,
                                                    "inst obj_overworldc 0 0\ninst obj_mainchara 100 100\n"));
    game().trace().open(trace_);
    enter("room_davaroom");
    step(3);
  }

  // Down for one frame, up the next; then `after` frames more.
  void tap(int key, int after = 1) {
    press(key);
    step(after);
  }
  void taps(std::initializer_list<int> keys) {
    for (int k : keys) tap(k);
  }
  // Reads the open box to its end, and waits out the player's guards.
  void readBox() {
    for (int i = 0; i < 2000 && game().world().exists<obj_dialoguer>(); ++i) tap(kConfirm, 1);
    step(6);
  }
  obj_overworldc& menu() { return *game().world().first<obj_overworldc>(); }
  std::size_t sounds(const std::string& name) {
    std::size_t n = 0;
    for (const auto& j : traced(trace_.str(), "sound", name)) n += j["action"] == "play" ? 1 : 0;
    return n;
  }

 private:
  std::ostringstream trace_;
};

TEST(LightMenu, OpensOnTheMenuButtonAndClosesOnItOnlyAfterTwoFrames) {
  LightMenuGame m;
  GameState& g = global();
  m.game().input()->setKey(kMenu, true);
  m.step();
  EXPECT_DOUBLE_EQ(g.menuno, kMain);
  EXPECT_DOUBLE_EQ(g.interact, 5);
  m.game().input()->setKey(kMenu, false);
  m.step();
  EXPECT_EQ(m.sounds("snd_menumove"), 1u);
  // Pressed again at once: the guard has not run out.
  m.tap(kMenu, 0);
  EXPECT_DOUBLE_EQ(g.interact, 5);
  m.step();
  m.tap(kMenu, 0);
  EXPECT_DOUBLE_EQ(g.menuno, kClosed);
  EXPECT_DOUBLE_EQ(g.interact, 0);
}

TEST(LightMenu, TheMenuButtonDoesNothingOffTheMainPageAndCancelGoesBack) {
  LightMenuGame m;
  GameState& g = global();
  m.tap(kMenu, 3);
  m.taps({kDown, kConfirm});  // STAT
  EXPECT_DOUBLE_EQ(g.menuno, kStats);
  m.tap(kMenu);
  EXPECT_DOUBLE_EQ(g.menuno, kStats);
  m.tap(kCancel);
  EXPECT_DOUBLE_EQ(g.menuno, kMain);
  m.tap(kCancel);
  EXPECT_DOUBLE_EQ(g.menuno, kClosed);
  EXPECT_DOUBLE_EQ(g.interact, 0);
}

TEST(LightMenu, ItemWithoutItemsStaysOnTheMainPageWithoutASound) {
  LightMenuGame m;
  m.tap(kMenu, 3);
  EXPECT_DOUBLE_EQ(m.menu().hasitems, 0);
  const std::size_t before = m.sounds("snd_select") + m.sounds("snd_menumove");
  m.tap(kConfirm);
  EXPECT_DOUBLE_EQ(global().menuno, kMain);
  EXPECT_EQ(m.sounds("snd_select") + m.sounds("snd_menumove"), before);
  m.tap(kDown);  // STAT
  EXPECT_EQ(m.sounds("snd_menumove"), 2u);
  m.tap(kConfirm);
  EXPECT_EQ(m.sounds("snd_select"), 1u);
}

TEST(LightMenu, TheItemCursorNeverMovesOntoAnEmptyRow) {
  LightMenuGame m({1, 3, 4});
  m.tap(kMenu, 3);
  m.tap(kConfirm);
  EXPECT_DOUBLE_EQ(global().menuno, kItems);
  EXPECT_EQ(global().litemname[2], lightItemName(4));
  for (int i = 0; i < 5; ++i) m.tap(kDown);
  EXPECT_DOUBLE_EQ(global().menucoord[1], 2);
  m.tap(kConfirm);  // the action row, on USE
  EXPECT_DOUBLE_EQ(global().menuno, kActions);
  EXPECT_DOUBLE_EQ(global().menucoord[5], 0);
  m.taps({kRight, kRight, kRight});
  EXPECT_DOUBLE_EQ(global().menucoord[5], 2);
  m.taps({kLeft, kLeft, kLeft});
  EXPECT_DOUBLE_EQ(global().menucoord[5], 0);
  m.tap(kCancel);  // back to the list, the cursor where it was
  EXPECT_DOUBLE_EQ(global().menuno, kItems);
  EXPECT_DOUBLE_EQ(global().menucoord[1], 2);
}

// Onto an item's action row: `row` in the list, `action` 0 USE, 1 INFO, 2 DROP.
void chooseAction(LightMenuGame& m, int row, int action) {
  m.tap(kMenu, 3);
  m.tap(kConfirm);
  for (int i = 0; i < row; ++i) m.tap(kDown);
  m.tap(kConfirm);
  for (int i = 0; i < action; ++i) m.tap(kRight);
  m.tap(kConfirm, 0);
}

TEST(LightMenu, DroppingTheThirdOfFiveMovesTheRestUp) {
  LightMenuGame m({1, 2, 3, 4, 6});
  const std::string name = global().litemname[2];
  chooseAction(m, 2, 2);
  EXPECT_DOUBLE_EQ(global().menuno, kText);
  EXPECT_NE(global().msg[0].find(name), std::string::npos) << global().msg[0];
  EXPECT_TRUE(global().msg[0].ends_with("/%"));
  EXPECT_EQ((std::vector<double>(global().litem.begin(), global().litem.begin() + 5)),
            (std::vector<double>{1, 2, 4, 6, 0}));
  m.readBox();
  EXPECT_DOUBLE_EQ(global().menuno, kClosed);
  EXPECT_DOUBLE_EQ(global().interact, 0);
}

// A seed whose first roll of the drop's die shows `face`.
uint64_t seedRolling(double face) {
  for (uint64_t seed = 1;; ++seed) {
    engine::Random r(seed);
    if (std::round(r.random(30)) == face) return seed;
  }
}

// The two rare lines that end on the item's name end as a sentence of
// their own language does.
TEST(LightMenu, TheRareFarewellsEndInTheirOwnLanguagesMark) {
  struct Case {
    const char* lang;
    double roll;
    const char* key;
    const char* end;
  };
  for (const Case& c : {Case{"en", 0, "obj_overworldc_drop_0", "."}, Case{"en", 3, "obj_overworldc_drop_3", "."},
                        Case{"ja", 0, "obj_overworldc_drop_0", "。"}, Case{"ja", 3, "obj_overworldc_drop_3", "。"}}) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.key);
    LightMenuGame m({1}, c.lang);
    const std::string name = global().litemname[0];
    ASSERT_FALSE(name.empty());
    m.tap(kMenu, 3);
    m.taps({kConfirm, kConfirm, kRight, kRight});
    m.game().random().setSeed(seedRolling(c.roll));
    m.tap(kConfirm, 0);
    const std::string& text = global().msg[0];
    const std::string line = scr_zq_get_subst_string(scr_zq_get_lang_string(c.key), {name});
    EXPECT_EQ(text, line + scr_zq_get_lang_string("obj_overworldc_drop_end"));
    EXPECT_NE(text.find(name), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(std::string(c.end) + "/%")) << text;
    if (std::string(c.lang) == "ja") {
      EXPECT_EQ(text.find('.'), std::string::npos) << text;
    }
  }
}

TEST(LightMenu, TheShellHasItsOwnFarewellAndIsRememberedOnce) {
  LightMenuGame m({8});
  chooseAction(m, 0, 2);
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_overworldc_drop_8"));
  EXPECT_DOUBLE_EQ(global().flag[flags::kShellStand], 1);
  EXPECT_DOUBLE_EQ(global().litem[0], 0);
}

TEST(LightMenu, TheEggIsNeverDroppedAndItemFiveAsksFirst) {
  LightMenuGame m({11, 5});
  chooseAction(m, 0, 2);
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_overworldc_drop_11_0"));
  EXPECT_EQ(global().msg[1], scr_zq_get_lang_string("obj_overworldc_drop_11_1"));
  EXPECT_DOUBLE_EQ(global().litem[0], 11);
  m.readBox();
  chooseAction(m, 1, 2);
  ASSERT_DOUBLE_EQ(global().menuno, kText);
  // The question of message 10 decides; nothing is gone yet.
  EXPECT_DOUBLE_EQ(global().msc, 10);
  EXPECT_DOUBLE_EQ(global().litem[1], 5);
  // Answering with the first choice keeps it, and every list as it was.
  global().item[0] = 3;
  for (int i = 0; i < 500 && m.game().world().exists<obj_dialoguer>(); ++i) m.taps({kLeft, kConfirm});
  m.step(6);
  EXPECT_DOUBLE_EQ(global().choice, 0);
  EXPECT_DOUBLE_EQ(global().litem[1], 5);
  EXPECT_DOUBLE_EQ(global().item[0], 3);
  EXPECT_DOUBLE_EQ(global().menuno, kClosed);
}

TEST(LightMenu, InfoShowsTheDescriptionAndTheMenuClosesAfterIt) {
  LightMenuGame m({1});
  chooseAction(m, 0, 1);
  EXPECT_DOUBLE_EQ(global().menuno, kText);
  EXPECT_TRUE(m.game().world().exists<obj_dialoguer>());
  EXPECT_DOUBLE_EQ(global().interact, 5);
  EXPECT_DOUBLE_EQ(global().litem[0], 1);
  m.readBox();
  EXPECT_DOUBLE_EQ(global().menuno, kClosed);
  EXPECT_DOUBLE_EQ(global().interact, 0);
}

TEST(LightMenu, UseEatsTheCocoa) {
  LightMenuGame m({1, 4});
  chooseAction(m, 0, 0);
  EXPECT_DOUBLE_EQ(global().litem[0], 4);
  EXPECT_EQ(m.sounds("snd_power"), 1u);
}

TEST(LightMenu, CellRebuildsTheNamesAndCallsTheContactUnderTheCursor) {
  LightMenuGame m;
  global().phonename[0] = "stale";
  m.tap(kMenu, 3);
  m.taps({kDown, kDown, kConfirm});
  EXPECT_DOUBLE_EQ(global().menuno, kPhone);
  EXPECT_EQ(global().phonename[0], phoneContactName(kContactHome));
  m.tap(kDown);  // only one contact: the cursor stays
  EXPECT_DOUBLE_EQ(global().menucoord[3], 0);
  m.tap(kConfirm);
  EXPECT_DOUBLE_EQ(global().menuno, kText);
  EXPECT_EQ(m.sounds("snd_phone"), 1u);
}

TEST(LightStats, NextLevelAndNames) {
  EXPECT_DOUBLE_EQ(lightNextExp(1, 4), 6);
  EXPECT_DOUBLE_EQ(lightNextExp(19, 0), 99999);
  EXPECT_DOUBLE_EQ(lightNextExp(20, 0), 0);
  EXPECT_DOUBLE_EQ(lightNextExp(25, 10), 0);
  EXPECT_TRUE(lightNameIsLong("Dorodoo"));
  EXPECT_FALSE(lightNameIsLong("Dorodo"));
  EXPECT_TRUE(lightNameIsLong("ななもじのなまえ"));
  EXPECT_EQ(lightWeaponName(6), scr_zq_get_lang_string("obj_overworldc_weapon_6"));
  EXPECT_EQ(lightWeaponName(3), scr_zq_get_lang_string("obj_overworldc_weapon_default"));
  EXPECT_EQ(lightArmorName(3), scr_zq_get_lang_string("obj_overworldc_armor_3"));
  EXPECT_EQ(lightArmorName(0), scr_zq_get_lang_string("obj_overworldc_armor_default"));
}

}  // namespace
}  // namespace korvanith
