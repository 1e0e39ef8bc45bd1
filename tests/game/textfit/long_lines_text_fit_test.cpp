// Every page of the square's newcomer (Vozo), who talks beside his portrait
// in the comic style, stays inside the light world's box in both languages:
// lines of full-width letters are broken before they reach the box's edge.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

constexpr double kComicStyle = 14, kVozo = 14;

using PagesParam = std::tuple<int, std::string>;
class VozoPages : public ::testing::TestWithParam<PagesParam> {};

TEST_P(VozoPages, StayInsideTheBoxBesideThePortrait) {
  const auto& [number, lang] = GetParam();
  ScreenGame g(lang, "");
  g.open(
      "room_davaroom", [] { global().darkzone = 0; }, gametest::testRoomText("room_davaroom", 1280, 960, 320, 240, ""));
  GameState& s = global();
  s.interact = 1;
  s.msc = number;
  scr_text(number, nullptr);
  s.typer = kComicStyle;
  s.fc = kVozo;
  s.fe = 0;
  d_make();
  g.step();
  int pages = 0;
  for (; pages < 40 && d_ex(); ++pages) {
    g.showWhole();
    if (g.game().world().exists<obj_choicer_old>() || g.game().world().exists<obj_choicer_neo>()) break;
    Shown shown;
    g.capture(shown, true, kDialogueBoxes);
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes))
      ADD_FAILURE() << "page " << pages << ": " << fault;
    g.tap(kConfirm);
  }
  EXPECT_GT(pages, 0);
}

INSTANTIATE_TEST_SUITE_P(Messages, VozoPages,
                         ::testing::Combine(::testing::Values(370, 371, 372, 373, 380, 381),
                                            ::testing::Values(std::string("en"), std::string("ja"))),
                         [](const auto& p) {
                           return "Message" + std::to_string(std::get<0>(p.param)) +
                                  (std::get<1>(p.param) == "ja" ? "Japanese" : "English");
                         });

}  // namespace
}  // namespace korvanith::textfit_test
