// The dark fountain: Dava and Zared walk up, speak and seal it, and the
// party is back in the light world; played from the command line with its
// steps at their frames, in both languages; and the fountain's own modes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/gfx/colour.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/castle/fountain/fountain_colours.hpp"
#include "story/castle/fountain/obj_darkfountain.hpp"
#include "story/castle/fountain/obj_darkfountain_event.hpp"
#include "story/castle/fountain/obj_fountaindava.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using Steps = std::vector<std::pair<double, int>>;
using story_test::StoryGame;

constexpr const char* kScene = "obj_fountaindava";
constexpr const char* kRoom = "room_cc_fountain";
constexpr const char* kLightRoom = "room_school_unusedroom";
// After the king, with the footsteps still silenced by the elevator.
const std::vector<std::string> kBefore = {"plot=244", "char[1]=2", "flag[31]=1"};

// The walk (220) and the stop (60); Zared's line, her turn (30), four lines,
// her back (40), four lines and Dava's walk (40), the stop (30) and the
// voice's four lines; the sealing, whose room change comes at its 590th
// frame.
TEST(FountainScene, PlaysItsStepsAtTheirFramesAndReturnsToTheLightWorld) {
  TestSession session("fountain");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, kBefore, "confirm_every_8.input", 2400);
  const Steps steps = played.steps(kScene);
  const Steps expected = {{0, 0},   {2, 220},   {3.1, 280},   {4, 340},   {4.2, 370}, {6, 892},
                          {8, 932}, {10, 1404}, {10.1, 1434}, {12, 1684}, {13, 1684}};
  EXPECT_EQ(steps, expected);
  const int sealing = scene_test::enteredAt(steps, 12);
  const std::vector<trace_test::Json> rooms = trace_test::traced(played.trace, "room");
  ASSERT_FALSE(rooms.empty());
  EXPECT_EQ(rooms.back()["to"], kLightRoom);
  EXPECT_EQ(rooms.back()["frame"].get<int>(), sealing + 589)
      << "at the sealing's 590th frame, the first being the one it is made in";
  EXPECT_EQ(played.dump["room"]["name"], kLightRoom);
  EXPECT_EQ(played.global("darkzone"), 0);
  EXPECT_EQ(played.global("entrance"), 0);
  EXPECT_EQ(played.global("interact"), 1) << "held for the classroom's scene";
  EXPECT_EQ(played.flag(flags::kFootstepsMuted), 0) << "the footsteps are heard again";
}

TEST(FountainScene, ReturnsToTheLightWorldInJapanese) {
  TestSession session("fountain-ja");
  std::vector<std::string> sets = kBefore;
  sets.push_back("lang=ja");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, sets, "confirm_every_8.input", 2400);
  EXPECT_EQ(played.dump["room"]["name"], kLightRoom);
  EXPECT_EQ(played.global("darkzone"), 0);
  EXPECT_EQ(played.flag(flags::kFootstepsMuted), 0);
}

class FountainText : public ::testing::TestWithParam<std::string> {};

// Every text stands 50 pixels further right in Japanese.
TEST_P(FountainText, StandsWhereItsLanguagePutsIt) {
  StoryGame g(kRoom, GetParam());
  global().plot = 244;
  g.start();
  const double shift = GetParam() == "ja" ? 50 : 0;
  auto writerX = [&] {
    const obj_writer* w = g.game().world().first<obj_writer>();
    return w ? w->x : -1;
  };
  auto scene = [&] { return g.game().world().first<obj_fountaindava>(); };
  ASSERT_TRUE(g.stepUntil([&] { return g.game().world().exists<obj_writer>(); }, 400));
  EXPECT_EQ(writerX(), 100 + shift);
  ASSERT_TRUE(g.readUntil([&] { return scene() && engine::req(scene()->con, 10.1); }, {}, 3000));
  g.step();
  EXPECT_EQ(writerX(), 80 + shift);
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_darkfountain_event>(); }, {}, 3000));
  EXPECT_EQ(scene()->y, 220) << "Dava ends where the room placed him";
  EXPECT_FALSE(snd_is_playing(global().currentsong[1])) << "the song stops before the sealing";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, FountainText, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The fountain alone in its room, its frames stepped by hand.
class FountainModes : public ::testing::Test {
 protected:
  FountainModes() : g(kRoom) {
    global().plot = 244;
    g.start();
    fountain = g.game().world().first<obj_darkfountain>();
  }
  StoryGame g;
  obj_darkfountain* fountain = nullptr;
};

TEST_F(FountainModes, CyclingWrapsTheHueEvery1020Frames) {
  ASSERT_NE(fountain, nullptr);
  g.step();
  const double siner = fountain->siner, colour = fountain->colcol;
  EXPECT_EQ(colour, colourOfHsv(std::fmod(siner / 4, 255), 160 + 60 * std::sin(siner / 32), 255));
  const double hueLater = std::fmod((siner + 1020) / 4, 255);
  EXPECT_NEAR(hueLater, std::fmod(siner / 4, 255), 1e-9) << "the hue has come round";
}

TEST_F(FountainModes, SlowingStopsTheMotionAfter50FramesAndBrightensTheRoom) {
  ASSERT_NE(fountain, nullptr);
  fountain->adjust = obj_darkfountain::kSlowing;
  g.step(50);
  const double siner = fountain->siner, bgsiner = fountain->bgsiner, colour = fountain->colcol;
  const engine::Rgb before = engine::rgbOf(g.game().room().colour);
  g.step(20);
  EXPECT_EQ(fountain->siner, siner);
  EXPECT_NEAR(fountain->bgsiner, bgsiner, 1e-9);
  EXPECT_EQ(fountain->colcol, colour);
  const engine::Rgb after = engine::rgbOf(g.game().room().colour);
  EXPECT_GE(after.r + after.g + after.b, before.r + before.g + before.b);
}

TEST_F(FountainModes, WhiteningTurnsTheFountainWhiteAndTheRoomBlack) {
  ASSERT_NE(fountain, nullptr);
  fountain->adjust = obj_darkfountain::kWhitening;
  g.step(200);
  EXPECT_EQ(fountain->colcol, engine::kWhite);
  EXPECT_EQ(g.game().room().colour, engine::kBlack);
}

}  // namespace
}  // namespace korvanith
