// The chapter played by one player from a new game, leg after leg in one
// game: each leg's `plot` checkpoints are passed in order, and the whole run
// goes the same way twice, frame for frame; every page shown has its text,
// and every page and screen shown is drawn as it should be (page_watch.hpp).
// Sparing everyone: once in English (twice, to compare) and once in
// Japanese. Killing every enemy that fighting can kill: once in English, to
// the King's other ending and on to the chapter's end.
//
// A leg is one line of legs(): its name, its play, and the checkpoints it
// passes.
//
// Set KORVANITH_PAGE_SHOTS to a folder to keep a picture of every drawn
// frame the watch finds a fault in (a folder per run inside it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/language/localization_state.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/story/playthrough/castle_leg.hpp"
#include "tests/game/story/playthrough/dark_road.hpp"
#include "tests/game/story/playthrough/evening_leg.hpp"
#include "tests/game/story/playthrough/field_leg.hpp"
#include "tests/game/story/playthrough/field_way.hpp"
#include "tests/game/story/playthrough/forest_leg.hpp"
#include "tests/game/story/playthrough/morning.hpp"
#include "tests/game/story/playthrough/new_game.hpp"
#include "tests/game/test_game.hpp"
#include "tests/game/textfit/page_watch.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::playthrough {
namespace {

struct Leg {
  const char* name;
  std::function<void(StoryGame&)> play;
  std::vector<double> checkpoints;
};

// The legs played the given way. Killing, the King's roof ends the other
// way: no goodbyes are asked for, and the hat is seen on the roof itself.
std::vector<Leg> legs(Way way) {
  // Struck down, the small checkers leave Ziriru and Zared no puzzle talk.
  std::vector<double> field = {36, 37, 38, 39, 40};
  if (way == Way::Spare) field.push_back(42);
  field.insert(field.end(), {45, 50, 55, 60});
  std::vector<double> castle = {152, 154, 156, 165, 175, 235, 240};
  if (way == Way::Spare) castle.insert(castle.end(), {241, 242, 243, 244});
  castle.push_back(250);
  return {
      {"the new game and the intro",
       [](StoryGame& g) { playTheNewGameIntro(g, newGameAnswers(localization().lang)); },
       {}},
      {"the morning", playTheMorning, {1, 2, 3, 4, 5, 10}},
      {"the dark road, the legend heard",
       [](StoryGame& g) {
         playTheDarkRoad(g, {0, 0});
       },
       {11, 12, 13, 14, 16, 20, 21, 22, 30, 31, 32, 33}},
      {"the way to the maze, with a save and a continue",
       [way](StoryGame& g) { playTheWayToTheMaze(g, way); },
       {0, 33, 34, 35}},
      {"the field, from the maze to the checkers", [way](StoryGame& g) { fieldLeg(g, way); }, std::move(field)},
      {"the forest, to the capture",
       [way](StoryGame& g) { playTheForest(g, way); },
       {70, 71, 72, 75, 80, 85, 90, 100, 120, 130}},
      {"the card castle, to the light world", [way](StoryGame& g) { castleLeg(g, way); }, std::move(castle)},
      {"the evening and the night, to the chapter's end", [](StoryGame& g) { playTheEvening(g, {}); }, {251}},
  };
}

// The King's roof took the ending after a kill, by the record of the kills
// the battles counted: its steps ran, in order, and none of the other's.
void expectTheEndingAfterAKill(StoryGame& g) {
  EXPECT_TRUE(global().flag[flags::kKills] > 0 || global().flag[flags::kAutoKills] >= 2)
      << "kills " << global().flag[flags::kKills] << ", by Zared " << global().flag[flags::kAutoKills];
  std::vector<double> steps;
  for (const auto& step : g.steps("obj_kingcutscene")) steps.push_back(step.first);
  const auto at = [&](double step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
  // The King asleep, Zared's blow, Dadodi back, the rumble, the hat, the end.
  const double kEndingSteps[] = {192, 201, 216, 219, 286, 293, 305};
  for (std::size_t i = 0; i < std::size(kEndingSteps); ++i) {
    ASSERT_LT(at(kEndingSteps[i]), static_cast<long>(steps.size())) << "step " << kEndingSteps[i] << " never ran";
    if (i > 0) {
      EXPECT_LT(at(kEndingSteps[i - 1]), at(kEndingSteps[i])) << "step " << kEndingSteps[i];
    }
  }
  // The soldiers' march and Ziriru staying behind belong to the other ending.
  for (double other : {240.0, 250.0, 350.0, 378.0})
    EXPECT_EQ(at(other), static_cast<long>(steps.size())) << "step " << other << " of the ending without a kill";
}

// What the watch finds that waits for a mend in another part of the game:
// "run lang key | kind" a line (drawn_faults_awaiting_a_mend.txt says more).
std::set<std::string> faultsAwaitingAMend() {
  std::set<std::string> known;
  std::ifstream in(std::filesystem::path(gametest::projectDataDir()) /
                   "tests/game/textfit/drawn_faults_awaiting_a_mend.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') known.insert(line);
  return known;
}

// Every drawn fault the watch found fails the run, but those awaiting a mend;
// a listed fault this run no longer finds fails it too, so the list stays
// what the game still does.
void expectEveryPageDrawnRight(const textfit_test::PageWatch& watch, const std::string& lang, Way way) {
  EXPECT_GT(watch.pages(), 500);
  for (const char* screen : {"first-run notice", "name grid", "save box", "save box, saved"})
    EXPECT_GT(watch.screens().count(screen), 0u) << screen << " never looked at";
  const std::string run = std::string(way == Way::Kill ? "kill " : "spare ") + lang + " ";
  std::set<std::string> unseen;
  for (const std::string& line : faultsAwaitingAMend())
    if (line.rfind(run, 0) == 0) unseen.insert(line);
  std::set<std::string> found;
  for (const textfit_test::PageFinding& f : watch.findings()) {
    const std::string line = run + f.key + " | " + f.kind;
    if (unseen.erase(line) > 0 || found.count(line)) {
      found.insert(line);
      continue;
    }
    ADD_FAILURE() << line << "\n  frame " << f.frame << ": " << f.fault << (f.shot.empty() ? "" : "\n  " + f.shot);
  }
  for (const std::string& line : unseen)
    ADD_FAILURE() << line << "\n  is no longer found: take it off drawn_faults_awaiting_a_mend.txt";
}

// Plays every leg from a new game; the trace of the whole run.
std::string playTheChapter(const std::string& lang, Way way = Way::Spare) {
  StoryGame g(StoryGame::kNewGame, lang);
  std::string shots;
  if (const char* keep = std::getenv("KORVANITH_PAGE_SHOTS"))
    shots = (std::filesystem::path(keep) / (lang + (way == Way::Kill ? "_kill" : "_spare"))).string();
  textfit_test::PageWatch watch(g.game(), lang, shots);
  std::vector<double> expected;
  for (const Leg& leg : legs(way)) {
    SCOPED_TRACE(leg.name);
    leg.play(g);
    if (::testing::Test::HasFatalFailure()) return g.trace();
    expected.insert(expected.end(), leg.checkpoints.begin(), leg.checkpoints.end());
    EXPECT_EQ(g.plots(), expected) << "after " << leg.name;
  }
  // Every page shown had its text, and no text the game asked for was missing.
  for (const trace_test::Json* page : g.traced("page"))
    EXPECT_FALSE(page->value("text", "").empty()) << page->value("key", "");
  EXPECT_EQ(g.logged("is missing from lang_"), 0);
  expectEveryPageDrawnRight(watch, lang, way);
  if (way == Way::Kill) expectTheEndingAfterAKill(g);
  // The frames played, for the run's cost against real time (30 a second).
  ::testing::Test::RecordProperty("frames", g.frame());
  return g.trace();
}

class ChapterRun : public ::testing::TestWithParam<std::string> {};

// KORVANITH_SPARE_RUN_TRACES=<a temporary folder> keeps each language's
// trace there (<language>.jsonl), as the killing run's variable below does.
TEST_P(ChapterRun, PassesEveryLegsCheckpointsInOrder) {
  const std::string first = playTheChapter(GetParam());
  if (const char* keep = std::getenv("KORVANITH_SPARE_RUN_TRACES"))
    std::ofstream(std::filesystem::path(keep) / (GetParam() + ".jsonl"), std::ios::binary) << first;
  if (HasFatalFailure() || GetParam() == "ja") return;
  EXPECT_TRUE(playTheChapter(GetParam()) == first) << "the second run went another way";
}

INSTANTIATE_TEST_SUITE_P(Story, ChapterRun, languages(), languageName);

// Every battle that fighting can win is won by fighting (the bosses still
// go their own story's way), to the ending after a kill and the credits.
// KORVANITH_KILL_RUN_TWICE=1 plays it a second time and compares the traces;
// KORVANITH_KILL_RUN_TRACE=<file in a temporary folder> keeps the trace, to
// hold a change of the trace's own code to the same bytes.
TEST(ChapterRunKilling, ReachesTheEndingAfterAKillAndTheChaptersEnd) {
  const std::string trace = playTheChapter("en", Way::Kill);
  if (const char* keep = std::getenv("KORVANITH_KILL_RUN_TRACE")) std::ofstream(keep, std::ios::binary) << trace;
  if (HasFatalFailure()) return;
  if (std::getenv("KORVANITH_KILL_RUN_TWICE")) {
    EXPECT_TRUE(playTheChapter("en", Way::Kill) == trace) << "the second run went another way";
  }
}

}  // namespace
}  // namespace korvanith::playthrough
