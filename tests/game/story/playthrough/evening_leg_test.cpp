// The light world's evening played alone from the unused classroom to the
// chapter-continue screen, in English and in Japanese, with room for the
// flower shop's gift and with a full list of light items; and the same run
// played by the executable from an input script.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/state/globals.hpp"
#include "frame/state/game_state.hpp"
#include "tests/case_names.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/playthrough/evening_leg.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith {
namespace {

using playthrough::Evening;
using story_test::StoryGame;

struct EveningCase {
  const char* name;
  const char* lang;
  bool full;
};
void PrintTo(const EveningCase& c, std::ostream* os) { *os << c.name; }

// What the fountain leaves, as `--set` gives it: back in the light world at
// the plot of the dark world's end, the player held, the party of three and
// the pouch of dark things among the light items; or every cell full.
std::vector<std::string> setsOf(const EveningCase& c) {
  std::vector<std::string> sets = {"plot=244", "darkzone=0", "interact=1", "char[0]=1", "char[1]=2", "char[2]=3"};
  if (c.full)
    for (int i = 0; i < 8; ++i) sets.push_back("litem[" + std::to_string(i) + "]=1");
  else
    sets.push_back("litem[0]=5");
  return sets;
}

void fromTheFountain(StoryGame& g, const EveningCase& c) {
  for (const std::string& set : setsOf(c)) {
    std::string error;
    ASSERT_TRUE(engine::setGlobalByName(set, error)) << set << ": " << error;
  }
  g.start();
}

class EveningLeg : public ::testing::TestWithParam<EveningCase> {};

TEST_P(EveningLeg, GoesFromTheUnusedClassroomToTheChapterContinueScreen) {
  const EveningCase& c = GetParam();
  StoryGame g("room_school_unusedroom", c.lang);
  ASSERT_NO_FATAL_FAILURE(fromTheFountain(g, c));
  ASSERT_NO_FATAL_FAILURE(playthrough::playTheEvening(g, Evening{c.full, nullptr}));
  EXPECT_EQ(g.room(), "room_chapter_continue");
  EXPECT_EQ(global().flag[flags::kZoviVisit], 1);
  EXPECT_EQ(global().flag[flags::kBulbMeeting], 2);
  EXPECT_EQ(global().flag[flags::kSquareTalked], 2);
  const bool gift = std::count(global().litem.begin(), global().litem.begin() + 8, 4) == 1;
  EXPECT_EQ(gift, !c.full) << "the shop's gift, when there was room for it";
  // Every page shown had its text in the run's language.
  for (const trace_test::Json& page : trace_test::traced(g.trace(), "page"))
    EXPECT_FALSE(page.value("text", "").empty()) << page.value("key", "");
}

const EveningCase kRuns[] = {{"English", "en", false},
                             {"Japanese", "ja", false},
                             {"FullLightItems", "en", true},
                             {"FullLightItemsInJapanese", "ja", true}};

INSTANTIATE_TEST_SUITE_P(Runs, EveningLeg, ::testing::ValuesIn(kRuns), test_names::byName);

// The evening played by the executable from an input script, with room for
// the gift in English and with a full list in Japanese; the scripts are
// frame-exact and written again, whenever a scene's or a room's timing
// changes, by
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteTheEveningScripts*'
struct EveningScript {
  const char* file;
  EveningCase run;
};
const EveningScript kEveningScripts[] = {
    {"evening_gift", kRuns[0]},
    {"evening_full_ja", kRuns[3]},
};

std::string scriptPath(const char* file) {
  return std::string(KORVANITH_DATA_DIR) + "/tests/data/story/" + file + ".input";
}
std::vector<std::string> commandLineSets(const EveningCase& c) {
  std::vector<std::string> sets = setsOf(c);
  if (std::string(c.lang) == "ja") sets.push_back("lang=ja");
  return sets;
}

TEST(EveningScripts, DISABLED_WriteTheEveningScripts) {
  for (const EveningScript& s : kEveningScripts) {
    SCOPED_TRACE(s.file);
    StoryGame g("room_school_unusedroom", s.run.lang);
    std::vector<battle_test::BattleGame::KeyEvent> keys;
    g.record = &keys;
    ASSERT_NO_FATAL_FAILURE(fromTheFountain(g, s.run));
    const auto walker = [&](int key, bool down) { keys.push_back({static_cast<long>(g.game().frame()), key, down}); };
    ASSERT_NO_FATAL_FAILURE(playthrough::playTheEvening(g, Evening{s.run.full, walker}));
    std::ofstream out(scriptPath(s.file));
    out << "# The light world's evening from the unused classroom to the chapter-continue screen, "
        << (s.run.full ? "every light-item cell full" : "with room for the flower shop's gift")
        << (std::string(s.run.lang) == "ja" ? ", in Japanese" : "") << "; there by frame " << g.frame() << ".\n";
    out << "# korvanith --headless --room room_school_unusedroom";
    for (const std::string& set : commandLineSets(s.run)) out << " --set " << set;
    out << " --input tests/data/story/" << s.file << ".input --frames " << g.frame() + 10 << "\n";
    story_test::writeKeyChanges(out, keys);
  }
}

void PrintTo(const EveningScript& s, std::ostream* os) { *os << s.file; }
class EveningScriptRun : public ::testing::TestWithParam<EveningScript> {};

TEST_P(EveningScriptRun, PlaysFromTheCommandLineToTheChapterContinueScreen) {
  const EveningScript& c = GetParam();
  TestSession session("evening-script");
  const std::string input = std::string(c.file) + ".input";
  const scene_test::PlayedScene played = scene_test::playFromCommandLine(
      session, "room_school_unusedroom", commandLineSets(c.run), input, scene_test::framesNamedIn(input));
  EXPECT_EQ(played.plots(), (std::vector<double>{250, 251}));
  EXPECT_EQ(played.lastRoom(), "room_chapter_continue");
  EXPECT_TRUE(std::filesystem::exists(session.dir() / "save" / "filech1_3")) << "the completion copy of slot 0";
}

INSTANTIATE_TEST_SUITE_P(Scripts, EveningScriptRun, ::testing::ValuesIn(kEveningScripts),
                         [](const ::testing::TestParamInfo<EveningScript>& p) {
                           return test_names::identifier(p.param.file);
                         });

}  // namespace
}  // namespace korvanith
