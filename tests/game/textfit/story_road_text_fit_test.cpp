// Every page the story's scenes in the dark world show in a box (or in the
// battle panel) stays inside it beside a portrait, in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/language/localization.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

// The scenes' keys; the voice from the dark is typed without a box.
const std::vector<std::string> kScenes = {
    "obj_dustpile_zared_",       "obj_dadodichaseevent_",    "obj_dadodislideevent_",
    "obj_darkcastle_event_",     "obj_tutorialbattleevent_", "obj_hethrafightevent_",
    "obj_getzaredevent_",        "obj_scaredadodievent_",    "obj_boxpuzzle_event_",
    "obj_dadodiscare2_",         "obj_zuvivoafter_event_",   "obj_zaredanddadodi_event_",
    "obj_zuvivoafter_follow_",   "obj_dadodichase2_",        "obj_kingcutscene_"};
bool boxless(const std::string& key) {
  return key == "obj_darkcastle_event_5_0" || key.starts_with("obj_darkcastle_event_7_");
}

std::vector<std::string> sceneKeys() {
  std::ifstream in(gametest::projectDataDir() / "lang" / "lang_en.json");
  const nlohmann::json all = nlohmann::json::parse(in);
  std::vector<std::string> keys;
  for (const auto& [key, value] : all.items())
    for (const std::string& scene : kScenes)
      if (key.starts_with(scene) && !boxless(key)) keys.push_back(key);
  return keys;
}

class StoryRoadPages : public ::testing::TestWithParam<std::string> {};

TEST_P(StoryRoadPages, StayInsideTheBoxBesideThePortrait) {
  const std::string lang = GetParam();
  const std::vector<std::string> keys = sceneKeys();
  ASSERT_GT(keys.size(), 100u);
  ScreenGame g(lang, "");
  g.open(
      "room_dark1", [] { global().darkzone = 1; }, gametest::testRoomText("room_dark1", 1280, 960, 640, 480, ""));
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    GameState& s = global();
    s.interact = 1;
    s.msg[0] = langTextOfTable(key);
    s.msg[1] = "%%";
    s.typer = 31;
    s.fc = 2;  // a portrait: the narrowest room the text has
    s.fe = 0;
    d_make();
    g.step();
    g.showWhole();
    Shown shown;
    g.capture(shown, true, kDialogueBoxes);
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes)) ADD_FAILURE() << fault;
    g.stepUntil([&] {
      if (d_ex()) g.tap(kConfirm);
      return !d_ex();
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryRoadPages, ::testing::Values(std::string("en"), std::string("ja")),
                         [](const auto& p) {
                           return p.param == "ja" ? std::string("Japanese") : std::string("English");
                         });

}  // namespace
}  // namespace korvanith::textfit_test
