// Every page of the lesson's duel stays inside the battle panel in both
// languages: Ziriru's pages beside his portrait, the check and the act in
// the panel's own style, and the hints of the command menus.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/display/battle_text.hpp"
#include "enemies/tutorial/obj_ziriruenemy.hpp"
#include "frame/language/localization.hpp"
#include "tests/game/textfit/text_fit_check.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

constexpr double kZiriruStyle = 45, kZiriruPortrait = 2;

std::vector<std::string> duelKeys() {
  std::ifstream in(gametest::projectDataDir() / "lang" / "lang_en.json");
  const nlohmann::json all = nlohmann::json::parse(in);
  std::vector<std::string> keys;
  for (const auto& [key, value] : all.items())
    if (key.starts_with("obj_ziriruenemy_")) keys.push_back(key);
  return keys;
}

bool inThePanelsOwnStyle(const std::string& key) {
  return key.find("_hint_") != std::string::npos || key.ends_with("_check") || key.ends_with("_act");
}

class DuelPages : public ::testing::TestWithParam<std::string> {};

TEST_P(DuelPages, StayInsideThePanel) {
  ScreenGame g(GetParam(), "");
  g.open("room_battletest", [] { global().encounterno = kLessonDuel; });
  g.step(60);
  // The pages alone: with the duel's enemies gone, the battle rests in its
  // first talk and no shot, blow or number comes in between.
  g.game().world().with<obj_monsterparent>([](obj_monsterparent& m) { m.destroy(); });
  g.step();
  const std::vector<std::string> keys = duelKeys();
  ASSERT_GT(keys.size(), 60u);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    closeBattleTexts();
    g.step(2);
    GameState& s = global();
    std::string page = scr_zq_get_lang_string(key);
    if (key.find("_hint_") != std::string::npos) page += "/%";
    s.msg[0] = page;
    s.msg[1] = "%%";
    if (inThePanelsOwnStyle(key)) {
      scr_battletext_default();
    } else {
      s.typer = kZiriruStyle;
      s.fc = kZiriruPortrait;
      s.fe = 0;
      scr_battletext();
    }
    g.showWhole();
    Shown shown;
    g.capture(shown, true, battleBoxes(g.game()));
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes)) ADD_FAILURE() << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, DuelPages, ::testing::Values(std::string("en"), std::string("ja")),
                         [](const auto& p) {
                           return p.param == "ja" ? std::string("Japanese") : std::string("English");
                         });

}  // namespace
}  // namespace korvanith::textfit_test
