// Riduvo's visit to Zovi: played from the command line with its walks and
// waits at their frames; read in both languages with its pages in order,
// Dava stepping aside as she leaves and Zovi standing as the ward's own
// character afterwards; and a later visit finds him there at once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/light/town/obj_zovi.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using scene_test::StoryGame;
using Steps = std::vector<std::pair<double, int>>;

// Plays the visit at plot 251 in two ways. The command-line run is judged from its trace, as frame
// differences between the steps recorded under kVisit, and from the globals left at its end. The
// StoryGame run checks the spoken pages, Dava's place and the character left in the ward, once per
// language. A last test sets the visit's flag beforehand and expects no scene.
constexpr const char* kVisit = "obj_zovi";
constexpr const char* kWard = "room_hospital_zovi";

TEST(HospitalVisit, PlaysAloneFromTheCommandLineAtItsFrames) {
  TestSession session("hospital-visit");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kWard, {"plot=251"}, "confirm_every_8.input", 3000);
  const Steps steps = played.steps(kVisit);
  const auto at = [&](double con) { return scene_test::enteredAt(steps, con); };
  EXPECT_EQ(at(1), 0);
  EXPECT_EQ(at(2), 10);
  // A later play of the laugh overwrites an earlier one, so the last one traced is measured.
  int laughed = -1;
  for (const trace_test::Json& j : trace_test::traced(played.trace, "sound"))
    if (j.value("name", "") == "snd_laugh_zovi" && j.value("action", "") == "play") laughed = j["frame"].get<int>();
  EXPECT_EQ(at(5) - laughed, 30) << "the laugh";
  EXPECT_EQ(at(7) - at(5), 30) << "the cough";
  // The walk covers 150 - 88 = 62 pixels, which is 31 frames at 2 a frame.
  EXPECT_EQ(at(9) - at(8), 31) << "Riduvo walks down from y 88 to y 150 at 2 a frame";
  // Here 160 - 118 = 42 pixels take 21 frames, and the stand adds 30.
  EXPECT_EQ(at(11) - at(9), 21 + 30) << "and right from x 118 to x 160, then stands";
  EXPECT_EQ(at(14) - at(12), 30) << "she walks out";
  EXPECT_EQ(played.flag(flags::kZoviVisit), 1);
  EXPECT_EQ(played.global("interact"), 0);
  EXPECT_EQ(played.global("facing"), 0);
}

class HospitalVisitIn : public ::testing::TestWithParam<std::string> {};

TEST_P(HospitalVisitIn, ReadsBothTalksAndLeavesZoviStandingInTheWard) {
  // The plot is handed to the constructor because the visit is looked up right after it, before
  // any frame is played.
  StoryGame g(kWard, GetParam(), [] { global().plot = 251; });
  auto* visit = g.game().world().first<obj_zovi>();
  ASSERT_NE(visit, nullptr);
  EXPECT_EQ(global().interact, 1) << "held from the first frame";
  // Copied now, since the visit is gone when the ward's character is compared with this place.
  const double zoviX = visit->x, zoviY = visit->y;
  ASSERT_EQ(g.dava()->x, 150);
  // The scene's own removal marks its end, so the visit pointer must not be used past this line.
  ASSERT_TRUE(g.playUntil([&] { return !g.game().world().exists<obj_zovi>(); }, 3000));
  std::vector<std::string> expected;
  // Page keys count from 0 within a step: six pages in step 2, nineteen in step 7 and one in step
  // 11, 26 in all.
  for (int i = 0; i < 6; ++i) expected.push_back("obj_zovi_2_" + std::to_string(i));
  for (int i = 0; i < 19; ++i) expected.push_back("obj_zovi_7_" + std::to_string(i));
  expected.push_back("obj_zovi_11_0");
  std::vector<std::string> spoken;  // the face switches between speakers left out
  for (const std::string& key : g.pages())
    if (!key.ends_with("_prefix")) spoken.push_back(key);
  EXPECT_EQ(spoken, expected);
  EXPECT_EQ(g.dava()->x, 140) << "stepped aside to the left of x 140 as she passed";
  EXPECT_EQ(global().flag[flags::kZoviVisit], 1);
  EXPECT_EQ(global().interact, 0);
  auto* zovi = g.game().world().first<obj_npc_room>();
  ASSERT_NE(zovi, nullptr);
  EXPECT_EQ(zovi->x, zoviX);
  EXPECT_EQ(zovi->y, zoviY);
  EXPECT_EQ(zovi->sprite_index, g.game().sprites().get("spr_zovi_d"));
}

INSTANTIATE_TEST_SUITE_P(Languages, HospitalVisitIn, ::testing::Values("en", "ja"), [](const auto& p) {
  return p.param == "ja" ? std::string("Japanese") : std::string("English");
});

TEST(HospitalVisit, ALaterVisitFindsZoviStandingAndDavaFree) {
  StoryGame g(kWard, "en", [] {
    global().plot = 251;
    // The plot is the same as in the played visits, so this flag alone tells the two situations
    // apart.
    global().flag[flags::kZoviVisit] = 1;
  });
  g.play(2);
  EXPECT_FALSE(g.game().world().exists<obj_zovi>());
  EXPECT_TRUE(g.game().world().exists<obj_npc_room>());
  EXPECT_EQ(global().interact, 0);
  // An empty record shows that the scene took no step at all, not merely that it had ended by now.
  EXPECT_TRUE(g.steps(kVisit).empty());
}

}  // namespace
}  // namespace korvanith
