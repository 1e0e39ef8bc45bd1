// Every page of the school's, the closet's and the evening's scenes, shown in the light
// world's box beside its speaker's portrait in its speaker's style, stays
// inside the box in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "story/scene/beat.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

// A speaker by the key of the page: its portrait and style.
scene::Voice speakerOf(const std::string& key) {
  const scene::Voice teacher{11, 20, nullptr, false}, classmate{12, 13, nullptr, false};
  if (key.rfind("obj_classscene_22_", 0) == 0) return classmate;
  if (key.rfind("obj_classscene_35_", 0) == 0) return scene::voices::zared;
  if (key.rfind("obj_classscene_", 0) == 0) return teacher;
  if (key.rfind("obj_schoollobbycutscene_76_", 0) == 0) return {1, 2, nullptr, false};
  // The hospital visit: Riduvo's lines, and Zovi's in between.
  static const std::set<std::string> kRiduvo = {"obj_zovi_2_0",  "obj_zovi_2_1",  "obj_zovi_2_4",  "obj_zovi_7_0",
                                                "obj_zovi_7_2",  "obj_zovi_7_3",  "obj_zovi_7_6",  "obj_zovi_7_8",
                                                "obj_zovi_7_9",  "obj_zovi_7_10", "obj_zovi_7_13", "obj_zovi_7_15",
                                                "obj_zovi_7_17", "obj_zovi_11_0"};
  if (kRiduvo.count(key)) return {3, 12, nullptr, false};
  // The evening: the police window's line in the plain style, the flush,
  // Dorodo through the door, Rezore, Zozuza and her shop's plain lines, and
  // the return's two lines in the dark.
  if (key.rfind("obj_town_event_52_", 0) == 0 || key.rfind("obj_town_event_62_", 0) == 0) return {0, 5, nullptr, false};
  if (key.rfind("obj_town_event_69_", 0) == 0) return scene::voices::dorodo;
  if (key.rfind("obj_rezorealley_event_", 0) == 0) return {11, 20, nullptr, false};
  static const std::set<std::string> kShopPlain = {"obj_flowershop_event_3_0",      "obj_flowershop_event_3_1",
                                                   "obj_flowershop_event_3_2",      "obj_flowershop_event_3_3",
                                                   "obj_flowershop_event_8_0",      "obj_flowershop_event_58_1",
                                                   "obj_flowershop_event_58_noroom"};
  if (kShopPlain.count(key)) return {0, 18, nullptr, false};
  if (key.rfind("obj_flowershop_event_", 0) == 0) return {10, 18, nullptr, false};
  if (key == "obj_unusedclassevent_2_0" || key == "obj_unusedclassevent_11_0") return {0, 10, nullptr, false};
  if (key.rfind("obj_zovi_", 0) == 0) return {15, 55, nullptr, false};
  return scene::voices::zared;
}

std::vector<std::string> scenePages() {
  std::ifstream in(gametest::projectDataDir() / "lang" / "lang_en.json");
  const nlohmann::json lang = nlohmann::json::parse(in);
  std::vector<std::string> keys;
  for (const auto& [key, text] : lang.items())
    for (const char* prefix :
         {"obj_classscene_", "obj_schoollobbycutscene_", "obj_darkdoor_", "obj_insideclosetcutscene_", "obj_zovi_",
          "obj_town_event_", "obj_rezorealley_event_", "obj_flowershop_event_", "obj_unusedclassevent_"})
      if (key.rfind(prefix, 0) == 0) keys.push_back(key);
  return keys;
}

class LightScenePages : public ::testing::TestWithParam<std::string> {};

TEST_P(LightScenePages, StayInsideTheBoxBesideThePortrait) {
  const std::vector<std::string> keys = scenePages();
  ASSERT_GT(keys.size(), 100u);
  ScreenGame g(GetParam(), "");
  g.open(
      "room_davaroom", [] { global().darkzone = 0; }, gametest::testRoomText("room_davaroom", 1280, 960, 320, 240, ""));
  global().interact = 1;
  for (const std::string& key : keys) {
    scene::fillBeat({scene::lines(speakerOf(key), 0, {key})});
    d_make();
    g.step();
    g.showWhole();
    Shown shown;
    g.capture(shown, true, kDialogueBoxes);
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes)) ADD_FAILURE() << key << ": " << fault;
    g.game().world().with<obj_writer>([](obj_writer& w) { w.destroy(); });
    g.game().world().with<obj_dialoguer>([](obj_dialoguer& d) { d.destroy(); });
    g.step(2);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LightScenePages, ::testing::Values(std::string("en"), std::string("ja")),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           return i.param == "ja" ? std::string("Japanese") : std::string("English");
                         });

}  // namespace
}  // namespace korvanith::textfit_test
