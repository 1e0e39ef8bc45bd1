// The prison played whole by the executable from input scripts: the cells
// with the shortest winning answers to the split (`--room room_cc_prison_cells
// --set plot=150`), and Zared's part alone with the battle to its scripted
// end and back to the cells (`--room room_cc_prisondadodi --set plot=152
// --set char[0]=2 --set charauto[2]=1`). The scripts are frame-exact; they
// are written again, whenever the scenes' or the battle's timing changes, by
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteThePrisonScripts*'
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "frame/state/flags.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/castle/prison/obj_prisonevent.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_road_fixture.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith {
namespace {

using namespace story_test;

struct PrisonScript {
  std::string name;
  const char* room;
  std::vector<std::string> sets;
  const char* file;
  const char* endRoom;
  double endPlot;
};

void PrintTo(const PrisonScript& p, std::ostream* os) { *os << p.name; }

const PrisonScript kScripts[] = {
    {"CellsShortest", "room_cc_prison_cells", {"plot=150"}, "prison_cells_shortest.input", "room_cc_prisondadodi", 152},
    {"HallToTheEnd",
     "room_cc_prisondadodi",
     {"plot=152", "char[0]=2", "charauto[2]=1"},
     "prison_hall_to_the_end.input",
     "room_cc_prison_cells",
     154},
};

std::string scriptPath(const PrisonScript& p) {
  return std::string(KORVANITH_DATA_DIR) + "/tests/data/story/" + p.file;
}

// Dava reads the bed three times, declining its rest, and talks to Ziriru;
// then every box is read and the lock answered spade, diamond, turn, spade.
bool playTheCells(StoryGame& g) {
  auto cells = [&] { return g.game().world().first<obj_prisonevent>(); };
  if (!g.readUntil([&] { return cells() && cells()->con == 10 && !g.anyBox(); })) return false;
  for (int i = 0; i < 3; ++i) {
    if (!g.walkTo(890, 100)) return false;
    g.step(10);
    g.tap(kUp);
    g.tap(kConfirm);
    if (!g.readAll({1})) return false;
  }
  const obj_npc_facing* ziriru = g.game().world().first<obj_npc_facing>();
  if (!ziriru || !g.walkTo(ziriru->x + 60, ziriru->y)) return false;
  g.step(10);
  g.tap(kLeft);
  g.tap(kConfirm);
  return g.readUntil([&] { return g.room() == "room_cc_prisondadodi"; }, {0, 1, 2, 0, 0}, 12000);
}

TEST(PrisonScripts, DISABLED_WriteThePrisonScripts) {
  const std::map<int, const char*> names = {
      {kRight, "right"}, {kLeft, "left"}, {kUp, "up"}, {kDown, "down"}, {kConfirm, "z"}};
  for (const PrisonScript& p : kScripts) {
    StoryGame g(p.room);
    std::vector<battle_test::BattleGame::KeyEvent> keys;
    g.record = &keys;
    g.unhurt = false;  // the executable holds nothing up
    global().plot = p.name == "CellsShortest" ? 150 : 152;
    if (p.name != "CellsShortest") {
      global().char_[0] = 2;
      global().charauto[2] = 1;
    }
    g.start();
    if (p.name == "CellsShortest")
      ASSERT_TRUE(playTheCells(g));
    else
      ASSERT_TRUE(g.readUntil([&] { return g.room() == p.endRoom; }, {0}, 30000));
    g.releaseArrows();
    g.setKey(kConfirm, false);
    std::ofstream out(scriptPath(p));
    out << "# The prison, " << p.name << ": to " << p.endRoom << " with plot " << p.endPlot << " by frame " << g.frame()
        << ".\n";
    out << "# korvanith --headless --room " << p.room;
    for (const std::string& s : p.sets) out << " --set " << s;
    out << " --input tests/data/story/" << p.file << " --frames " << g.frame() + 10 << "\n";
    for (const auto& k : keys) out << k.frame << " " << names.at(k.key) << " " << (k.down ? "down" : "up") << "\n";
  }
}

class PrisonScriptPlay : public ::testing::TestWithParam<PrisonScript> {};

TEST_P(PrisonScriptPlay, PlaysFromTheCommandLineToItsEnd) {
  const PrisonScript& p = GetParam();
  std::ifstream in(scriptPath(p));
  const std::string script((std::istreambuf_iterator<char>(in)), {});
  const auto at = script.find("--frames ");
  ASSERT_NE(at, std::string::npos) << "no script " << p.file;
  TestSession session("prison-script-" + p.name);
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, p.room, p.sets, p.file, std::stoi(script.substr(at + 9)));
  EXPECT_EQ(played.global("plot"), p.endPlot);
  bool arrived = false;
  for (const trace_test::Json& j : trace_test::traced(played.trace, "room"))
    if (j["to"] == p.endRoom) arrived = true;
  EXPECT_TRUE(arrived) << "the scene ends in " << p.endRoom;
}

INSTANTIATE_TEST_SUITE_P(Scripts, PrisonScriptPlay, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<PrisonScript>& i) { return i.param.name; });

}  // namespace
}  // namespace korvanith
