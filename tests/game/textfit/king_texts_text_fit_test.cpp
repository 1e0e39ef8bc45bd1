// Every page of the King's fifteen bubbles stays inside its bubble, and
// every page of his acts inside the battle panel, in English and in
// Japanese: each turn's talk is reached by starting his script at that turn.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "bosses/king/king_bosses.hpp"
#include "tests/game/textfit/text_fit_check.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

// Both tests play the battle by key presses until the text they want is on the screen, then walk
// it page by page: show the page whole, capture its texts with the battle's boxes, report what
// does not fit, confirm to go on. A misfit is only added as a failure, so later pages are still
// looked at, while a fight that never gets that far ends its test at an ASSERT.
constexpr double kKingFight = 40;

using TurnParam = std::tuple<int, std::string>;
class KingBubbles : public ::testing::TestWithParam<TurnParam> {};

TEST_P(KingBubbles, EveryPageStaysInsideTheBubble) {
  const auto& [turn, lang] = GetParam();
  ScreenGame g(lang, "");
  g.open("room_battletest", [] {
    fullParty();
    global().encounterno = kKingFight;
  });
  obj_king_boss* king = g.game().world().first<obj_king_boss>();
  ASSERT_NE(king, nullptr);
  // Turns are numbered from 1 in the test names but from 0 here: Turn1 sets 0 and Turn15 sets 14.
  king->kturn = turn - 1;
  bool talking = false;
  // The limit counts rounds of this loop, not frames: a round is one step, or ten key presses when
  // the command buttons are up.
  for (int i = 0; i < 600 && !talking; ++i) {
    talking = g.game().world().exists<obj_battleblcon>();
    if (talking) break;
    if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kButtons)) {
      // Four presses right reach DEFEND only when counted from the first button, hence the presses
      // left before them.
      for (int k = 0; k < 5; ++k) g.tap(kLeft);
      for (int k = 0; k < 4; ++k) g.tap(kRight);
      g.tap(kConfirm);  // DEFEND
    } else {
      g.step();
    }
  }
  ASSERT_TRUE(talking) << "the King never talked";
  int pages = 0;
  for (; pages < 4 && g.game().world().exists<obj_battleblcon>(); ++pages) {
    g.showWhole();
    Shown shown;
    g.capture(shown, true, battleBoxes(g.game()));
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes))
      ADD_FAILURE() << "page " << pages << ": " << fault;
    g.tap(kConfirm);
  }
  EXPECT_GT(pages, 0);
}

// Range leaves out its end, so this gives turns 1 to 15, each in every language.
INSTANTIATE_TEST_SUITE_P(Turns, KingBubbles, ::testing::Combine(::testing::Range(1, 16), bothLanguages()),
                         [](const auto& p) {
                           return inLanguage("Turn" + std::to_string(std::get<0>(p.param)), std::get<1>(p.param));
                         });

}  // namespace
}  // namespace korvanith::textfit_test

namespace korvanith::textfit_test {
namespace {

// The acts' texts in the battle panel, the first time and once unlocked.
struct ActCase {
  const char* name;
  // Place in the act list, counted along rows of two.
  int act;
  bool unlocked;
};
constexpr ActCase kActCases[] = {{"Check", 0, false},          {"PleaFirst", 1, false}, {"PleaAgain", 1, true},
                                 {"CallZaredFirst", 2, false}, {"RoarAgain", 2, true},  {"CallZiriruFirst", 3, false},
                                 {"HealAgain", 3, true}};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const ActCase& c, std::ostream* os) { *os << c.name; }

using ActParam = std::tuple<ActCase, std::string>;
class KingActTexts : public ::testing::TestWithParam<ActParam> {};

void defendInMenus(ScreenGame& g) {
  for (int k = 0; k < 5; ++k) g.tap(kLeft);
  for (int k = 0; k < 4; ++k) g.tap(kRight);
  g.tap(kConfirm);
}

TEST_P(KingActTexts, EveryPageFitsThePanel) {
  const auto& [c, lang] = GetParam();
  const bool unlocked = c.unlocked;
  ScreenGame g(lang, "");
  g.open("room_battletest", [unlocked] {
    fullParty();
    global().encounterno = kKingFight;
    // One switch for all three cells, so a case sees either every act unlocked or none.
    for (std::size_t cell = 5; cell <= 7; ++cell) global().tempflag[cell] = unlocked ? 1 : 0;
  });
  ASSERT_TRUE(g.stepUntil([] { return inBattleMenus() && engine::req(global().bmenuno, bmenu::kButtons); }));
  global().tension = 250;  // enough for any unlocked act
  g.tap(kRight);
  g.tap(kConfirm);
  g.tap(kConfirm);
  ASSERT_TRUE(engine::req(global().bmenuno, bmenu::kActs)) << "the act list never opened";
  // The list has two columns: act 2 is one down, act 3 is down and right, act 1 only right, and
  // act 0 needs no move.
  if (c.act >= 2) g.tap(kDown);
  if (c.act % 2 == 1) g.tap(kRight);
  g.tap(kConfirm);
  // Choosing the act does not start it at once. Whenever the command buttons come back first,
  // DEFEND is given there so that the turn can go on.
  for (int i = 0; i < 300 && !engine::req(global().myfight, myfight::kAct); ++i) {
    if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kButtons))
      defendInMenus(g);
    else
      g.step();
  }
  ASSERT_TRUE(engine::req(global().myfight, myfight::kAct)) << "the act never began";
  g.step(2);
  int pages = 0;
  for (; pages < 12 && g.game().world().exists<obj_writer>(); ++pages) {
    g.showWhole();
    Shown shown;
    g.capture(shown, true, battleBoxes(g.game()));
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes))
      ADD_FAILURE() << "page " << pages << ": " << fault;
    g.tap(kConfirm);
  }
  // Without a writer the loop above checks nothing, and this keeps such a run from passing.
  EXPECT_GT(pages, 0);
}

INSTANTIATE_TEST_SUITE_P(Acts, KingActTexts, ::testing::Combine(::testing::ValuesIn(kActCases), bothLanguages()),
                         [](const auto& p) { return inLanguage(std::get<0>(p.param).name, std::get<1>(p.param)); });

}  // namespace
}  // namespace korvanith::textfit_test
