// Every hazard room played by a script of keys, started as `--room` starts
// it: the hazards do what they do there (the trace tells the frames of
// activation, the hits, the HP and `inv`), and the same input gives the
// same trace a second time. The chase rooms' spade makers are made as their
// chase scenes make them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "overworld/hazards/spademaker/obj_overworld_spademaker.hpp"
#include "tests/case_names.hpp"
#include "tests/game/hazards/hazard_fixture.hpp"

namespace korvanith {
namespace {

using namespace hazard_test;

struct RoomRun {
  const char* name;
  const char* room;
  bool makeSpadeMaker;  // as the room's chase scene does
  const char* keys;     // an input script
  int frames;
  std::vector<std::string> events;  // each traced at least once
};
void PrintTo(const RoomRun& c, std::ostream* out) { *out << c.name; }

struct Played {
  std::string trace;
  std::map<std::string, int> counts;
  std::string room;
};

Played play(const RoomRun& run) {
  HazardGame g;
  g.startReal(run.room, [] { partyOfThree(90, 110, 70); });
  if (run.makeSpadeMaker) g.game().world().create<obj_overworld_spademaker>(0, 0);
  std::string error;
  auto script = engine::InputScript::parse(run.keys, error);
  EXPECT_TRUE(script) << error;
  if (script)
    g.game().setBeforeFrame([&](engine::Game& gm) { script->apply(static_cast<long>(gm.frame()), *gm.input()); });
  g.step(run.frames);
  g.game().setBeforeFrame({});
  Played p{g.traceText(), {}, g.game().roomName()};
  for (const Json& j : trace_test::traceLines(p.trace)) {
    const std::string event = j["event"].get<std::string>();
    p.counts[event] += 1;
    // The globals by name without their cell: `hp` for every hero's HP.
    if (event == "global") {
      const std::string name = j["name"].get<std::string>();
      p.counts["global " + name.substr(0, name.find('['))] += 1;
    }
  }
  return p;
}

class HazardRooms : public ::testing::TestWithParam<RoomRun> {};

TEST_P(HazardRooms, TheHazardsWorkAndTheSameInputGivesTheSameTrace) {
  const RoomRun& run = GetParam();
  const Played first = play(run);
  for (const std::string& e : run.events) EXPECT_GT(first.counts.count(e) ? first.counts.at(e) : 0, 0) << e;
  const Played second = play(run);
  EXPECT_EQ(first.trace, second.trace);
}

// From the arrival: the keys held from one frame to another.
std::vector<RoomRun> runs() {
  return {
      {"wobbles_along_the_path",
       "room_dark_wobbles",
       false,
       "1 right down\n420 right up\n",
       440,
       {"wobble_fired", "spade_active", "global inv"}},
      {"moonstrider_glade",
       "room_forest_moonstrider",
       false,
       "1 right down\n60 right up\n",
       400,
       {"moonstrider", "moonstrider_volley", "field_hit", "field_damage", "global hp"}},
      {"dancers_first_room", "room_forest_dancers1", false, "1 up down\n200 up up\n", 260, {"global inv"}},
      {"redozes_of_the_crossing",
       "room_forest_area2",
       false,
       "1 right down\n300 right up\n",
       360,
       {"field_hit", "field_damage", "global hp"}},
      // The dark way's redoze stands beyond the fallen tree: it opens its arm.
      {"redoze_of_the_dark_way", "room_forest_area5", false, "1 right down\n150 right up\n", 300, {"create"}},
      {"redozes_of_the_castle",
       "room_cc_2f",
       false,
       "1 right down\n160 right up\n170 up down\n300 up up\n",
       340,
       {"field_hit", "global hp"}},
      {"dancers_of_the_castle_hall", "room_cc_4f", false, "1 right down\n300 right up\n", 360, {"global inv"}},
      {"first_checker_hall",
       "room_field_checkers1",
       false,
       "1 up down\n40 up up\n41 right down\n400 right up\n",
       440,
       {"create", "checker_touch", "checker_whiteout"}},
      {"second_checker_hall",
       "room_field_checkers4",
       false,
       "1 up down\n40 up up\n41 right down\n400 right up\n",
       440,
       {"checker_touch", "checker_whiteout"}},
      {"third_checker_hall",
       "room_field_checkers6",
       false,
       "1 up down\n36 up up\n37 right down\n400 right up\n",
       440,
       {"checker_touch", "checker_whiteout"}},
      {"dark_chase_falling_spades",
       "room_dark_chase1",
       true,
       "1 right down\n300 right up\n",
       320,
       {"spademaker_fire", "spade_active", "field_hit"}},
      {"slide_side_spades",
       "room_dark_chase2",
       true,
       "1 down down\n200 down up\n",
       240,
       {"spademaker_fire", "spade_active"}},
      {"forest_chase_crossfire",
       "room_forest_chase1",
       true,
       "1 right down\n300 right up\n",
       320,
       {"spademaker_fire", "spade_active"}},
      {"forest_chase_rising_rows",
       "room_forest_chase2",
       true,
       "1 up down\n200 up up\n",
       240,
       {"spademaker_fire", "spade_active"}},
  };
}

TEST(HazardDump, ShowsTheHazardsStateWithThePartysHpAndInvulnerability) {
  HazardGame g;
  g.startReal("room_forest_moonstrider", [] { partyOfThree(90, 110, 70); });
  g.hold(kRight);
  g.step(120);
  const Json dump = Json::parse(g.game().dumpJson());
  EXPECT_TRUE(dump["globals"].contains("inv"));
  EXPECT_TRUE(dump["globals"].contains("hp"));
  int moonstriders = 0;
  for (const Json& i : dump["instances"]) {
    if (i["object"] == "obj_moonstrider_overworld") {
      ++moonstriders;
      EXPECT_EQ(i["fields"]["introcon"], 3);
      EXPECT_TRUE(i["fields"].contains("attacktimer"));
    }
    if (i["object"] == "obj_mainchara") {
      EXPECT_EQ(i["fields"]["battlemode"], 1);
    }
  }
  EXPECT_EQ(moonstriders, 1);
}

INSTANTIATE_TEST_SUITE_P(Rooms, HazardRooms, ::testing::ValuesIn(runs()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith
