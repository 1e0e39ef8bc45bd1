// Every page of the dark world's still characters and of the room events
// stays inside the dark world's box in both languages, shown as its talk
// shows it: beside a portrait when its row or a face switch before it
// gives one, else across the whole box.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/language/localization.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::textfit_test {
namespace {

constexpr double kDarkStyle = 6, kZared = 1;

struct Page {
  std::string key;
  bool portrait;
};

// The pages of the dark table's talk rows, each with whether a portrait
// stands beside it (the row's `fc`, then its face switches in page order);
// the pages its hooks write, which follow face switches; and the room
// events' pages, all spoken beside a portrait but the narrator's.
std::vector<Page> darkPages() {
  std::vector<Page> pages;
  std::ifstream table(gametest::projectDataDir() / "data" / "room_content" / "obj_npc_room_dark.txt");
  bool talk = false;
  for (std::string line; std::getline(table, line);) {
    if (line == "[talk]") talk = true;
    if (!talk || line.empty() || line[0] == '#') continue;
    std::istringstream fields(line.substr(0, line.find(" if ")));
    std::map<int, std::string> byPage;  // "key" or the face switch
    bool portrait = false;
    for (std::string f; fields >> f;) {
      if (f.rfind("fc=", 0) == 0) portrait = f != "fc=0";
      if (f.rfind("page", 0) == 0 || f.rfind("face", 0) == 0) {
        const auto eq = f.find('=');
        const int n = std::stoi(f.substr(4, eq - 4));
        byPage[n] = f.rfind("page", 0) == 0 ? f.substr(eq + 1) : (f.substr(eq + 1) == "none" ? "-" : "+");
      }
    }
    for (const auto& [n, what] : byPage) {
      if (what == "+" || what == "-") {
        portrait = what == "+";
        continue;
      }
      pages.push_back({what, portrait});
    }
  }
  for (const char* key : {"obj_npc_room_razara_gift_noroom_8", "obj_npc_room_razara_gift_noroom_10"})
    pages.push_back({key, true});
  for (const char* key : {"obj_npc_room_area2a_jack_scarf_0", "obj_npc_room_area2a_jack_scarf_1"})
    pages.push_back({key, false});
  std::ifstream in(gametest::projectDataDir() / "lang" / "lang_en.json");
  const nlohmann::json lang = nlohmann::json::parse(in);
  for (const auto& [key, value] : lang.items())
    if (key.rfind("obj_event_room_", 0) == 0 && key.rfind("obj_event_room_maze_zared", 0) != 0)
      pages.push_back({key, key != "obj_event_room_prison_door_opens"});
  return pages;
}

class DarkPages : public ::testing::TestWithParam<std::string> {};

TEST_P(DarkPages, StayInsideTheBoxBesideAPortrait) {
  const std::string lang = GetParam();
  ScreenGame g(lang, "");
  g.open(
      "room_dark1", [] { global().darkzone = 1; }, gametest::testRoomText("room_dark1", 1280, 960, 640, 480, ""));
  const auto pages = darkPages();
  EXPECT_GT(pages.size(), 250u);
  for (const auto& [key, portrait] : pages) {
    SCOPED_TRACE(key);
    GameState& s = global();
    s.interact = 1;
    s.msc = 0;
    s.msg[0] = scr_zq_get_lang_string(key);
    s.msg[1] = "%%";
    s.typer = kDarkStyle;
    s.fc = portrait ? kZared : 0;
    s.fe = 0;
    d_make();
    g.step();
    g.showWhole();
    Shown shown;
    g.capture(shown, true, kDialogueBoxes);
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes)) ADD_FAILURE() << fault;
    for (int i = 0; i < 10 && d_ex(); ++i) g.tap(kConfirm);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, DarkPages, ::testing::Values(std::string("en"), std::string("ja")),
                         [](const auto& p) {
                           return p.param == "ja" ? std::string("Japanese") : std::string("English");
                         });

}  // namespace
}  // namespace korvanith::textfit_test
