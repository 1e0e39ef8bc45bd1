// The robot builder's screens and every page of the forest's robot, bad-guy
// and suit-lock scenes stay inside their boxes in English and in Japanese:
// the builder's texts inside its panel, apart from one another, and each
// dialogue page beside its speaker's portrait, for every verdict.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "dialogue/dialogue_scripts.hpp"
#include "frame/state/flags.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "story/field/badguys/obj_zaredbadguy_event.hpp"
#include "story/field/robot/obj_zuvivocontroller.hpp"
#include "story/field/robot/obj_zuvivomaker_event.hpp"
#include "tests/game/textfit/text_fit_check.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

// The only box the builder's texts are held to; its name is what a fault can call it by.
const std::vector<Box> kPanel = {{"builder panel", 40, 10, 600, 460}};
// Shared by the four suites below. Their case names call anything but "ja" English, so a third
// language needs its own name there or names would clash.
const std::string kLangs[] = {"en", "ja"};

class BuilderScreens : public ::testing::TestWithParam<std::string> {};

// Walks the builder with a fixed run of key presses. Each press starts from where the last one
// left the cursor, so adding, dropping or moving one changes which screen the later checks see.
TEST_P(BuilderScreens, StayInsideThePanelAndApart) {
  ScreenGame g(GetParam(), "");
  // The flag that marks the robot scene as done is already set, and the builder is created by
  // hand, so its screens come up without playing through the dialogue.
  g.open("room_forest_zuvivomaker", [] { global().flag[flags::kRobotSceneDone] = 1; });
  g.game().world().create<obj_zuvivocontroller>(0, 0);
  int screens = 0;
  auto check = [&](const std::string& what) {
    Shown shown;
    g.capture(shown, true, kPanel);
    EXPECT_FALSE(shown.texts.empty()) << what;
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes)) ADD_FAILURE() << what << ": " << fault;
    ++screens;
  };
  // These waits follow the intro's length: one frame inside it, then 70 steps on, when the menu is
  // up. A change in its timing means new numbers here.
  g.step(150);
  check("the intro");
  g.step(70);
  check("the main menu with no parts");
  for (int row = 0; row < 3; ++row) {
    g.tap(kConfirm, 4);
    // Captures before pressing Down, so option 0 is seen just as the list opens.
    for (int option = 0; option < 4; ++option) {
      check("part list " + std::to_string(row) + ", option " + std::to_string(option));
      g.tap(kDown, 4);
    }
    g.tap(kConfirm, 4);  // the duck, the can and the socks
    g.tap(kDown, 4);
  }
  check("the main menu with every part");
  g.tap(kConfirm, 4);
  check("the question of a robot of nothing");
  g.tap(kCancel, 4);
  g.tap(kUp, 4);
  g.tap(kConfirm, 4);
  g.tap(kUp, 4);
  g.tap(kConfirm, 4);
  g.tap(kRight, 4);
  g.tap(kConfirm, 4);
  check("a colour menu");
  g.tap(kConfirm, 4);
  g.tap(kLeft, 4);
  g.tap(kDown, 4);
  g.tap(kConfirm, 4);
  check("the question");
  // Two screens before the loop, three lists of four options, and four after it: 2 + 12 + 4 = 18.
  // A check added or removed changes this number.
  EXPECT_EQ(screens, 18);
}

INSTANTIATE_TEST_SUITE_P(Languages, BuilderScreens, ::testing::ValuesIn(kLangs),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           return std::string(i.param == "ja" ? "Japanese" : "English");
                         });

// The stars that give each verdict: a tie, then stats 0 to 5, then none.
const robot::Stars kVerdictStars[] = {{2, 2, 2, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {0, 3, 1, 0, 1, 1}, {1, 1, 3, 1, 0, 0},
                                      {0, 0, 1, 3, 1, 1}, {0, 1, 0, 1, 3, 1}, {1, 0, 0, 1, 1, 3}, {0, 0, 0, 0, 0, 0}};

using RobotParam = std::tuple<int, std::string>;
class RobotScenePages : public ::testing::TestWithParam<RobotParam> {};

// The verdict is an index into both kVerdictStars and kVerdictNames. Verdict 4 takes {0, 0, 1, 3,
// 1, 1}, where stat 3 leads, and is named "Heat".
TEST_P(RobotScenePages, StayInsideTheBoxBesideThePortrait) {
  const auto& [verdict, lang] = GetParam();
  ScreenGame g(lang, "");
  g.open("room_forest_zuvivomaker", [] { global().char_[1] = 3; });
  // The builder is played by its own tests: here it hands over its stars at once.
  auto standIn = [&] {
    auto* builder = g.game().world().first<obj_zuvivocontroller>();
    auto* scene = g.game().world().first<obj_zuvivomaker_event>();
    // Makes repeated calls harmless: it waits until both objects exist, and does nothing once the
    // builder has been destroyed.
    if (!builder || !scene) return;
    scene->stat = kVerdictStars[verdict];
    // The builder holds the id of this instance, so it has to be looked up and removed before the
    // builder goes.
    if (engine::Instance* shown = g.game().world().find(builder->zuvivo)) shown->destroy();
    builder->destroy();
  };
  const int pages = readEveryPage(
      g, [] { return engine::req(global().flag[flags::kRobotSceneDone], 1); }, standIn);
  // Guards against a scene that ends early or is never read, which would otherwise pass with no
  // faults.
  EXPECT_GT(pages, 20);
}

const char* const kVerdictNames[] = {"Tie", "Style", "Power", "Spirit", "Heat", "Speed", "Brains", "NoStats"};

std::string verdictCaseName(const ::testing::TestParamInfo<RobotParam>& i) {
  return std::string(kVerdictNames[std::get<0>(i.param)]) + (std::get<1>(i.param) == "ja" ? "Japanese" : "English");
}

// Range leaves out its upper end, so verdicts 0 to 7 run, each in both languages: 16 cases.
INSTANTIATE_TEST_SUITE_P(Verdicts, RobotScenePages,
                         ::testing::Combine(::testing::Range(0, 8), ::testing::ValuesIn(kLangs)), verdictCaseName);

using PairParam = std::tuple<double, std::string>;  // the pair's name, the language
class BadGuyPages : public ::testing::TestWithParam<PairParam> {};

TEST_P(BadGuyPages, StayInsideTheBoxBesideThePortrait) {
  const auto& [name, lang] = GetParam();
  ScreenGame g(lang, "");
  // The callback takes its own copy of the pair's name.
  g.open("room_forest_area0", [pairName = name] {
    global().plot = 60;
    global().char_[1] = 3;
    global().flag[flags::kPairName] = pairName;
  });
  auto* scene = g.game().world().first<obj_zaredbadguy_event>();
  ASSERT_NE(scene, nullptr);
  // Puts the player 150 to the left of the scene's object: with that at x 600, the player stands
  // at 450.
  if (obj_mainchara* p = g.game().world().first<obj_mainchara>()) p->x = scene->x - 150;
  EXPECT_GT(readEveryPage(g, [] { return global().plot >= 70; }, {}), 20);
}

INSTANTIATE_TEST_SUITE_P(Names, BadGuyPages,
                         ::testing::Combine(::testing::Values(0.0, 1.0, 2.0), ::testing::ValuesIn(kLangs)),
                         [](const ::testing::TestParamInfo<PairParam>& i) {
                           // The cast turns 1.0 into "Name1"; to_string on the double would give
                           // "1.000000", and a dot is not allowed in a case name.
                           return "Name" + std::to_string(static_cast<int>(std::get<0>(i.param))) +
                                  (std::get<1>(i.param) == "ja" ? "Japanese" : "English");
                         });

class SuitLockPages : public ::testing::TestWithParam<std::string> {};

TEST_P(SuitLockPages, StayInsideTheBoxBesideThePortrait) {
  ScreenGame g(GetParam(), "");
  g.open("room_forest_puzzle1", [] {
    global().plot = 71;
    global().char_[1] = 3;
  });
  auto* lock = g.game().world().first<obj_suitspuzz>();
  ASSERT_NE(lock, nullptr);
  // Sends the lock its events directly instead of walking the player over it. The order is part of
  // the test, with the swap last.
  for (int user : {suits::kEnterSpade, suits::kEnterDiamond, suits::kEnterSpade, suits::kSwap}) lock->eventUser(user);
  // An exact count, so a page lost or added fails, where the longer scenes only ask for more than
  // 20.
  EXPECT_EQ(readEveryPage(g, [] { return global().plot >= 72; }, {}), 4);
}

INSTANTIATE_TEST_SUITE_P(Languages, SuitLockPages, ::testing::ValuesIn(kLangs),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           return std::string(i.param == "ja" ? "Japanese" : "English");
                         });

}  // namespace
}  // namespace korvanith::textfit_test
