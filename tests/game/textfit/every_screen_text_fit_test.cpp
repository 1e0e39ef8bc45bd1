// Every screen that shows text, opened as a player opens it, in English and
// in Japanese: the drawing layer notes where each text of the frame went,
// and no two may run into each other, none may leave its box or the screen.
// Set KORVANITH_TEXTFIT_SHOTS to a folder to keep a picture of each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/textfit/text_fit_check.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

struct FitParam {
  ScreenCase screen;
  std::string lang;
};

std::string nameOf(const FitParam& p) { return std::string(p.screen.name) + (p.lang == "ja" ? "Japanese" : "English"); }
void PrintTo(const FitParam& p, std::ostream* os) { *os << nameOf(p); }

std::vector<FitParam> everyScreenInEveryLanguage() {
  std::vector<FitParam> out;
  for (const char* lang : {"en", "ja"})
    for (const ScreenCase& s : screenCases()) out.push_back({s, lang});
  return out;
}

class EveryScreen : public ::testing::TestWithParam<FitParam> {};

TEST_P(EveryScreen, TextsFitTheirBoxesAndKeepApart) {
  const FitParam& p = GetParam();
  const char* keep = std::getenv("KORVANITH_TEXTFIT_SHOTS");
  std::string shot;
  if (keep) {
    std::filesystem::create_directories(keep);
    shot = (std::filesystem::path(keep) / (nameOf(p) + ".png")).string();
  }
  Shown shown;
  p.screen.open(p.lang, shot, shown);
  ASSERT_TRUE(shown.reached) << "the screen never opened";
  EXPECT_FALSE(shown.texts.empty()) << "the screen shows no text";
  if (std::getenv("KORVANITH_TEXTFIT_LIST"))
    for (const engine::DrawnText& t : shown.texts) std::printf("  %s\n", describe(t).c_str());
  for (const std::string& fault : textFitFaults(shown.texts, shown.boxes)) ADD_FAILURE() << fault;
  for (const std::string& text : shown.expected)
    EXPECT_TRUE(
        std::any_of(shown.texts.begin(), shown.texts.end(), [&](const engine::DrawnText& t) { return t.text == text; }))
        << "\"" << text << "\" is hidden or missing";
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::ValuesIn(everyScreenInEveryLanguage()),
                         [](const auto& p) { return nameOf(p.param); });

}  // namespace
}  // namespace korvanith::textfit_test
