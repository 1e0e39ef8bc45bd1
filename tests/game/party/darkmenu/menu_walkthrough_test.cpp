// A player's whole round of the menu in a real dark room, by an input
// script: every page, an item used and a weapon equipped, the volume down to
// 0 % and back, a key rebound and used in the field; then the game is
// started again over the same save folder, the slot is continued from the
// title, and the rebound key still works, read back from the save folder.
#include <string>

#include "engine/input/input_script.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "save/summary/scr_save.hpp"
#include "tests/game/party/darkmenu/dark_menu_fixture.hpp"

namespace korvanith::darkmenu_test {
namespace {

// An input script written as taps and holds, a few frames apart.
class Script {
 public:
  Script& tap(const std::string& key, int times = 1) {
    for (int i = 0; i < times; ++i) hold(key, 1);
    return *this;
  }
  Script& hold(const std::string& key, int frames) {
    text_ += std::to_string(frame_) + " " + key + " down\n" + std::to_string(frame_ + frames) + " " + key + " up\n";
    frame_ += frames + 3;
    return *this;
  }
  Script& wait(int frames) {
    frame_ += frames;
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  int frame_ = 0;
};

void play(MenuGame& g, const Script& script) {
  std::string error;
  const auto parsed = engine::InputScript::parse(script.text(), error);
  ASSERT_TRUE(parsed) << error;
  const long start = static_cast<long>(g.game().frame());
  g.game().setBeforeFrame(
      [&](engine::Game& game) { parsed->apply(static_cast<long>(game.frame()) - start, *game.input()); });
  while (static_cast<long>(g.game().frame()) - start <= parsed->lastFrame() + 2) g.step();
  g.game().setBeforeFrame(nullptr);
}

TEST(MenuWalkthrough, EveryPageThenARebindingThatOutlivesTheGame) {
  MenuGame g;
  g.make();
  g.giveTheFullParty();
  GameState& s = global();
  s.hp[1] = 40;
  s.item = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  s.weapon = {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  scr_save();  // a slot to continue later

  // Items: use the candy on Dava.
  play(g, Script().tap("c").wait(3).tap("z").tap("z").tap("z").wait(2).tap("z").wait(2));
  EXPECT_EQ(s.hp[1], 80);
  EXPECT_EQ(s.item[0], 0);
  // Back to the top row (the empty list gave the options row back), then
  // equipment: Dava takes the thorn blade.
  play(g, Script().tap("x").tap("right").tap("z").tap("z").tap("z").tap("z").wait(4));
  EXPECT_EQ(s.charweapon[1], 5);
  EXPECT_EQ(s.weapon[0], 1);
  // Power: look at every hero, then settings: the volume to 0 % and back.
  play(g, Script().tap("x", 2).tap("right").tap("z").tap("right", 3).tap("x").tap("right").tap("z").tap("z"));
  ASSERT_EQ(s.submenu, submenus::kVolume);
  play(g, Script().hold("left", 31));
  EXPECT_EQ(s.flag[flags::kMasterVolume], 0);
  play(g, Script().hold("right", 30).tap("z"));
  EXPECT_NEAR(s.flag[flags::kMasterVolume], 0.6, 1e-12);
  // Controls: down becomes S, then finish (moving down with S from now on).
  play(g, Script().tap("down").tap("z").wait(2).tap("z").wait(2).tap("s").wait(2).tap("s", 8).tap("z").wait(2));
  EXPECT_EQ(s.input_k[0], 'S');
  EXPECT_EQ(s.submenu, submenus::kSettingsList);
  EXPECT_NE(g.readFile("keyconfig_0.ini").find("0=\"83\""), std::string::npos);
  // Out of the menu, and S walks the player down; the arrow no longer does.
  play(g, Script().tap("x").tap("x").wait(6));
  ASSERT_EQ(s.interact, 0);
  const double y0 = g.player().y;
  play(g, Script().hold("down", 10));
  EXPECT_EQ(g.player().y, y0);
  play(g, Script().hold("s", 10));
  EXPECT_GT(g.player().y, y0);

  // A new game over the same folder: to the title, Continue, and S still walks.
  g.makeFromStart();
  ASSERT_TRUE(g.runUntilRoom("PLACE_MENU"));
  EXPECT_EQ(global().input_k[0], 40);  // the defaults, until the slot is continued
  play(g, Script().wait(3).tap("z").wait(3).tap("z"));
  ASSERT_TRUE(g.runUntilRoom(kRoom, 120));
  g.step(10);
  EXPECT_EQ(global().input_k[0], 'S');
  const double y1 = g.player().y;
  play(g, Script().hold("s", 10));
  EXPECT_GT(g.player().y, y1);
}

}  // namespace
}  // namespace korvanith::darkmenu_test
