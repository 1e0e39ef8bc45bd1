// The whole way round: a scripted player saves at a save point, the game is
// started again over the same save folder, the file-select menu continues
// the slot, and the player stands in the saved room with every saved value
// as it was when the game was saved.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/input_script.hpp"
#include "engine/state/globals.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/obj_loadscreen.hpp"
#include "save/save_file/save_file.hpp"
#include "save/savemenu/obj_savemenu.hpp"
#include "save/title/DEVICE_MENU.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::save_test {
namespace {

// Runs an input script whose frames count from now; gives false when `until`
// never held on the way (it is tested after every frame).
bool play(SaveGame& s, const std::string& script, const std::function<bool()>& until = nullptr) {
  std::string error;
  const auto parsed = engine::InputScript::parse(script, error);
  EXPECT_TRUE(parsed) << error;
  if (!parsed) return false;
  const long start = static_cast<long>(s.game().frame());
  s.game().setBeforeFrame([&](engine::Game& g) { parsed->apply(static_cast<long>(g.frame()) - start, *g.input()); });
  bool held = !until;
  while (static_cast<long>(s.game().frame()) - start <= parsed->lastFrame() + 1) {
    s.step();
    if (until && until()) {
      held = true;
      break;
    }
  }
  s.game().setBeforeFrame(nullptr);
  // Stopped early: nothing stays held into the next script.
  for (const engine::ScriptedKey& k : parsed->events()) s.game().input()->setKey(k.keyCode, false);
  return held;
}

// The globals the save file keeps, by their names in the dump (lists cut to
// the cells the file holds).
nlohmann::ordered_json savedValues(const nlohmann::ordered_json& dump) {
  nlohmann::ordered_json out;
  for (const char* name : {"truename", "char", "gold", "xp", "lv", "inv", "invc", "darkzone", "hp", "maxhp", "at",
                           "df", "mag", "guts", "charweapon", "chararmor1", "chararmor2", "weaponstyle", "itemat",
                           "itemdf", "itemmag", "itembolts", "itemgrazeamt", "itemgrazesize", "itemboltspeed",
                           "itemspecial", "spell", "boltspeed", "grazeamt", "grazesize", "item", "keyitem", "weapon",
                           "armor", "tension", "maxtension", "lweapon", "larmor", "lxp", "llv", "lgold", "lhp",
                           "lmaxhp", "lat", "ldf", "lwstrength", "ladef", "flag", "plot", "currentroom", "time"}) {
    EXPECT_TRUE(dump.contains(name)) << name;
    out[name] = dump.value(name, nlohmann::ordered_json());
  }
  auto cut = [&](const char* name, std::size_t n) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < n && i < dump[name].size(); ++i) list.push_back(dump[name][i]);
    out[name] = list;
  };
  cut("othername", 6);
  cut("litem", 8);
  cut("phone", 8);
  return out;
}

void giveTheGameAPast() {
  GameState& g = global();
  g.truename = "Dava";
  g.othername[0] = "Zed";
  g.othername[5] = "last";
  g.char_ = {1, 2, 3};
  g.gold = 321;
  g.xp = 45;
  g.lv = 3;
  g.hp = {0, 80, 100, 60};
  g.maxhp = {0, 90, 110, 70};
  g.weaponstyle[3] = "ribbon";
  g.itemat[2][1] = 4;
  g.itemspecial[3][3] = 2;
  g.spell[3][11] = 9;
  g.item = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
  g.armor[12] = 0;
  g.weapon[11] = 7;
  g.tension = 12.5;
  g.llv = 2;
  g.ladef = 1;
  g.litem[7] = 4;
  g.phone[7] = 202;
  g.flag[15] = 0.85;
  g.flag[101] = 1;
  g.flag[212] = 1;
  g.flag[9998] = 3;
  g.plot = 25;
}

TEST(SaveRoundTrip, SaveAtASavePointRestartAndContinueIntoTheSavedRoom) {
  SaveGame s{"roundtrip"};
  s.make("room_castle_town");
  s.step();
  giveTheGameAPast();
  global().time = 5000;

  // Walk right into the save point, talk to it and read its remark.
  auto menuOpen = [&] { return s.game().world().exists<obj_savemenu>(); };
  std::string walk = "0 right down\n45 right up\n50 z down\n51 z up\n";
  for (int f = 60; f < 300; f += 10) walk += std::to_string(f) + " z down\n" + std::to_string(f + 1) + " z up\n";
  ASSERT_TRUE(play(s, walk, menuOpen));
  EXPECT_EQ(global().hp[1], 90);  // healed by the save point

  // Save, and take the state of that moment.
  nlohmann::ordered_json before;
  auto saved = [&] {
    auto* menu = s.game().world().first<obj_savemenu>();
    if (!menu || menu->coord != obj_savemenu::kSaved) return false;
    before = engine::dumpAllGlobals();
    return true;
  };
  ASSERT_TRUE(play(s, "5 z down\n6 z up\n", saved));
  ASSERT_TRUE(play(s, "5 z down\n6 z up\n", [&] { return !menuOpen(); }));
  ASSERT_TRUE(s.exists("filech1_0"));

  // A new run over the same folder: to the file-select menu, and Continue.
  s.make();
  ASSERT_TRUE(s.runUntilRoom("PLACE_MENU"));
  DEVICE_MENU* menu = s.game().world().first<DEVICE_MENU>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->slots.NAME[0], "Dava");
  nlohmann::ordered_json after;
  setLoadRoutine([&] {
    scr_load();
    after = engine::dumpAllGlobals();
  });
  ASSERT_TRUE(play(s, "3 z down\n4 z up\n9 z down\n10 z up\n"));
  ASSERT_TRUE(s.runUntilRoom("room_castle_town", 60));
  ASSERT_FALSE(after.is_null());
  EXPECT_EQ(savedValues(after), savedValues(before));
  EXPECT_EQ(savedValues(after).dump(), savedValues(before).dump());
  EXPECT_EQ(after["currentroom"], 10326);
  EXPECT_EQ(after["filechoice"], 0);
}

}  // namespace
}  // namespace korvanith::save_test
