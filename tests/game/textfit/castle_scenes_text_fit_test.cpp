// Every page of the elevator's first ride stays inside its box beside the
// speaker's portrait, and every text before the fountain, typed with no box,
// stays on the screen; in English and in Japanese.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/castle/elevator/obj_elevatorcontroller.hpp"
#include "story/castle/fountain/obj_darkfountain_event.hpp"
#include "tests/game/textfit/text_fit_check.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

// The value of the elevator controller's `con` at which the ride test starts moving the player.
constexpr double kWaitsForThePlayer = 40;

// Steps until `done`, checking every text shown while `shown` holds inside
// `boxes`; `each` runs every frame first. Gives the number of pages seen.
int checkEveryPage(ScreenGame& g, const std::function<bool()>& done, const std::function<bool()>& shown,
                   const std::vector<Box>& boxes, const std::function<void()>& each, int frames) {
  int pages = 0;
  // `frames` caps the rounds, so a scene that never reaches `done` still ends here. The loop
  // reports nothing in that case, so callers check their end condition again afterwards.
  for (int frame = 0; frame < frames && !done(); ++frame) {
    each();
    if (!shown()) {
      g.step();
      continue;
    }
    // The page is brought up whole before the capture, since a half-typed page could hide a line
    // that runs too far.
    g.showWhole();
    Shown seen;
    g.capture(seen, true, boxes);
    for (const std::string& fault : textFitFaults(seen.texts, seen.boxes))
      ADD_FAILURE() << "page " << pages << ": " << fault;
    // This counts captures, not distinct texts: a page still up after the tap is checked and
    // counted again. The callers therefore compare the result only with a lower bound.
    ++pages;
    g.tap(kConfirm);
  }
  return pages;
}

class ElevatorRidePages : public ::testing::TestWithParam<std::string> {};

TEST_P(ElevatorRidePages, StayInsideTheBoxBesideThePortrait) {
  ScreenGame g(GetParam(), "");
  g.open("room_cc_prisonelevator", [] {
    global().plot = 156;
    global().char_[1] = 2;
    global().char_[2] = 3;
  });
  auto done = [&] { return engine::rge(global().plot, 165); };
  // While `con` is 40 this moves the player down one pixel a frame. Both instances are looked up
  // anew each time, because a pointer kept across steps could outlive its instance.
  auto aStepAway = [&] {
    const obj_elevatorcontroller* cab = g.game().world().first<obj_elevatorcontroller>();
    obj_mainchara* p = g.game().world().first<obj_mainchara>();
    if (cab && p && engine::req(cab->con, kWaitsForThePlayer)) p->y += 1;
  };
  const int pages = checkEveryPage(
      g, done, [] { return d_ex(); }, kDialogueBoxes, aStepAway, 8000);
  EXPECT_TRUE(done()) << "the ride ran to its end";
  // Without a least number of pages, a ride that showed no text would pass with nothing checked.
  EXPECT_GT(pages, 30);
}

class FountainTexts : public ::testing::TestWithParam<std::string> {};

TEST_P(FountainTexts, StayOnTheScreen) {
  ScreenGame g(GetParam(), "");
  g.open("room_cc_fountain", [] { global().plot = 244; });
  auto done = [&] { return g.game().world().exists<obj_darkfountain_event>(); };
  // These texts have no dialogue box, so a living writer marks a page here instead of `d_ex()`.
  auto writing = [&] { return g.game().world().exists<obj_writer>(); };
  const int pages = checkEveryPage(
      g, done, writing, {kWholeScreen}, [] {}, 4000);
  EXPECT_TRUE(done()) << "the sealing began";
  EXPECT_GE(pages, 13);
}

// Up the steps before the fountain, Zared's question and either answer.
class FountainQuestionPages : public ::testing::TestWithParam<std::string> {};

TEST_P(FountainQuestionPages, StayInsideTheBoxBesideThePortrait) {
  for (const int answer : {0, 1}) {
    // Each answer gets a new game, so the second pass meets the question again from plot 240.
    ScreenGame g(GetParam(), "");
    g.open("room_cc_prefountain", [] {
      global().plot = 240;
      global().char_[1] = 2;
    });
    g.game().world().first<obj_mainchara>()->y = 270;
    bool answered = false;
    // Runs before the page check of each round and acts once. Answer 0 leaves the choicer as it
    // opened, answer 1 taps right first; the confirm tap comes from checkEveryPage.
    auto choose = [&] {
      if (answered || !g.game().world().exists<obj_choicer_neo>()) return;
      if (answer == 1) g.tap(kRight);
      answered = true;
    };
    // A closed box alone can't end the run: none may be open yet on the first round, which would
    // stop the loop with 0 pages.
    const int pages = checkEveryPage(
        g, [&] { return answered && !d_ex(); }, [] { return d_ex(); }, kDialogueBoxes, choose, 3000);
    EXPECT_TRUE(answered) << "the question came";
    EXPECT_GE(pages, 9) << "answer " << answer;
  }
}

// The language itself becomes the end of the test's name, which works because "en" and "ja" hold
// only letters.
INSTANTIATE_TEST_SUITE_P(BothLanguages, FountainQuestionPages, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
INSTANTIATE_TEST_SUITE_P(BothLanguages, ElevatorRidePages, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
INSTANTIATE_TEST_SUITE_P(BothLanguages, FountainTexts, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
}  // namespace korvanith::textfit_test
