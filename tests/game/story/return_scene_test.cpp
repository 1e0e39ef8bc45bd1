// The way back from the dark world: the unused classroom black from the
// first frame, the eight noises 15 frames apart, the lights and Zared's
// talk, and plot 250 once she has gone, in both languages; a later visit
// finds an ordinary lit room; the hallway mirror reflects Dava about y 96.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "story/light/return/obj_unusedclassevent.hpp"
#include "tests/game/frame/drawn_game.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using scene_test::StoryGame;
using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kReturn = "obj_unusedclassevent";

TEST(ReturnScene, PlaysAloneFromTheCommandLineAtItsFrames) {
  TestSession session("return-scene");
  // The run is given 900 frames and the last step expected below is entered at frame 829, so the
  // dump is taken after the scene is over.
  const scene_test::PlayedScene played = scene_test::playFromCommandLine(
      session, "room_school_unusedroom", {"plot=240", "darkzone=0"}, "confirm_every_8.input", 900);
  // Each pair is a value of con and the frame it was entered. Steps 3, 5 and 7 at 132, 147 and 162
  // show the 15-frame beat; 13 to 15 takes 28 frames, from 207 to 235, because a box comes
  // between. Steps 34 and 35 share frame 804, so two steps can fall in one frame. The comparison
  // is exact: one extra step or a shift by one frame fails it.
  const Steps expected = {{0, 0},    {2, 90},   {3, 132},  {5, 147},  {7, 162},  {9, 177},  {11, 192},
                          {13, 207}, {15, 235}, {17, 250}, {19, 265}, {25, 315}, {26, 428}, {28, 468},
                          {30, 513}, {31, 644}, {33, 704}, {34, 804}, {35, 804}, {37, 829}, {38, 829}};
  EXPECT_EQ(played.steps(kReturn), expected);
  EXPECT_EQ(played.global("plot"), 250);
  EXPECT_EQ(played.global("interact"), 0);
  EXPECT_EQ(played.global("darkzone"), 0);
  // The dump keys flags by their index written as text and holds those that are not 0.
  EXPECT_EQ(played.dump["globals"]["flag"]["29"].get<double>(), 1);
  // Eight noises in the dark, 15 frames apart but for the second line's box,
  // the first one again at the end; then the lights.
  std::vector<std::pair<std::string, int>> sounds;
  for (const Json& j : traced(played.trace, "sound"))
    if (j.value("action", "") == "play") sounds.emplace_back(j["name"].get<std::string>(), j["frame"].get<int>());
  // Most of these frames are also step frames: 132 is step 3 and 265 is step 19. The exception is
  // snd_noise at 220, which falls between steps 13 and 15, with step 15 following 15 frames later.
  const std::vector<std::pair<std::string, int>> heard = {
      {"snd_dark_rustle", 132},  {"snd_dark_scrape", 147}, {"snd_dark_bump", 162},
      {"snd_dark_squeak", 177},  {"snd_dark_thud", 192},   {"snd_noise", 220},
      {"snd_dark_clatter", 235}, {"snd_dark_rustle", 250}, {"snd_lightswitch", 265}};
  std::vector<std::pair<std::string, int>> inTheDark;
  // The bound includes 265 so that the light switch itself stays in the list. rfind from position
  // 0 is a test for a prefix; it drops the snd_txt sounds, which would otherwise mix with the
  // noises.
  for (const auto& s : sounds)
    if (s.second <= 265 && s.first.rfind("snd_txt", 0) != 0 && s.first != "snd_text") inTheDark.push_back(s);
  EXPECT_EQ(inTheDark, heard);
}

class ReturnInLanguage : public ::testing::TestWithParam<std::string> {};

TEST_P(ReturnInLanguage, StaysBlackUntilTheLightsAndEndsAtPlot250WhenZaredHasGone) {
  StoryGame g("room_school_unusedroom", GetParam(), [] { global().plot = 240; });
  auto* scene = g.game().world().first<obj_unusedclassevent>();
  ASSERT_NE(scene, nullptr);
  // Checked before any call to play, so the room has to be dark and Dava held as soon as the game
  // is set up.
  EXPECT_EQ(scene->lightsoff, 1);
  EXPECT_EQ(global().interact, 1);
  // The wait uses >= because con can pass through more than one value in a frame, and a test for
  // equality could miss it.
  ASSERT_TRUE(g.playUntil([&] { return scene->con >= 19; }, 600));
  EXPECT_EQ(global().plot, 240);
  g.play(1);
  EXPECT_EQ(scene->lightsoff, 0);
  ASSERT_TRUE(g.playUntil([&] { return scene->con >= 35; }, 1200));
  EXPECT_EQ(global().plot, 240);
  // Plot was still 240 at step 35, so the change has to come within the next 60 frames. This wait
  // reads only the global state and does not need the scene object to be alive.
  ASSERT_TRUE(g.playUntil([] { return global().plot == 250; }, 60));
  EXPECT_EQ(global().interact, 0);
  // Pages are compared by key and not by their text, so the same expectations hold for both
  // languages.
  const std::vector<std::string> pages = g.pages();
  EXPECT_EQ(pages.front(), "obj_unusedclassevent_2_0");
  EXPECT_EQ(pages.back(), "obj_unusedclassevent_33_2");
  EXPECT_EQ(pages.size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(Languages, ReturnInLanguage, ::testing::Values("en", "ja"),
                         [](const auto& p) { return p.param; });

TEST(ReturnScene, ALaterVisitFindsALitEmptyRoomAndDavaFree) {
  StoryGame g("room_school_unusedroom", "en", [] { global().plot = 251; });
  g.play(2);
  EXPECT_EQ(g.game().world().first<obj_unusedclassevent>(), nullptr);
  EXPECT_EQ(global().interact, 0);
  // No recorded step also rules out an event that ran briefly and was gone before the check above.
  EXPECT_TRUE(g.steps(kReturn).empty());
}

TEST(HallwayMirror, ReflectsDavaAboutTheMirrorLineWithDownAndUpSwapped) {
  StoryGame g("room_davahallway", "en", [] { global().plot = 251; });
  auto* mirror = g.game().world().first<obj_hallway_mirror>();
  ASSERT_NE(mirror, nullptr);
  g.play(1);
  engine::Instance* reflection = g.game().world().find(mirror->shadow);
  ASSERT_NE(reflection, nullptr);
  EXPECT_LT(reflection->depth, mirror->depth);
  struct Case {
    double y;
    const char* sprite;
    double reflectedY;
    const char* reflected;
  };
  // The reflected y is 192 - y: 96 stays 96, 100 gives 92 and 120 gives 72. The left-facing sprite
  // is kept as it is.
  for (const Case& c : {Case{96, "spr_davad", 96, "spr_davau"}, Case{100, "spr_davau", 92, "spr_davad"},
                        Case{120, "spr_daval", 72, "spr_daval"}}) {
    obj_mainchara* p = g.dava();
    p->y = c.y;
    p->sprite_index = g.game().sprites().get(c.sprite);
    // Called directly, with no frame played, so the mirror works on exactly the position and
    // sprite just set.
    mirror->onEndStep();
    EXPECT_EQ(reflection->y, c.reflectedY) << c.y;
    EXPECT_EQ(reflection->x, p->x) << c.y;
    EXPECT_EQ(reflection->sprite_index, g.game().sprites().get(c.reflected)) << c.y;
  }
}

// What the reflection adds to a drawn frame lies inside the mirror's glass,
// wherever Dava stands; in front of the mirror it shows.
TEST(HallwayMirror, ShowsTheReflectionOnlyInsideTheMirror) {
  for (const double standX : {210.0, 320.0, 100.0}) {
    frame_test::DrawnGame g("desktop", "room_davahallway");
    g.step(3);
    obj_mainchara* p = g.game().world().first<obj_mainchara>();
    ASSERT_NE(p, nullptr);
    p->x = standX;
    p->y = 110;
    g.step(2);
    const std::vector<uint32_t> with = g.picture();
    auto* mirror = g.game().world().first<obj_hallway_mirror>();
    ASSERT_NE(mirror, nullptr);
    engine::Instance* reflection = g.game().world().find(mirror->shadow);
    ASSERT_NE(reflection, nullptr);
    // The second picture differs by the missing reflection, but one frame also passes between the
    // two, so anything else that changed in it would be counted as well.
    reflection->destroy();
    g.step();
    const std::vector<uint32_t> without = g.picture();
    ASSERT_EQ(with.size(), without.size());

    // The glass on the picture: the view is shown at double size.
    const engine::ViewSpec& view = g.game().room().view;
    // Room coordinates become picture pixels by taking off the view's corner and doubling: a
    // mirror 10 units right of the view's edge starts at column 20.
    const double left = (mirror->x - view.x) * 2, top = (mirror->y - view.y) * 2;
    const double right = left + mirror->spriteWidth() * 2, bottom = top + mirror->spriteHeight() * 2;
    int inside = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * 640 + x);
        if (with[i] == without[i]) continue;
        // The right and bottom edges are exclusive, so the first pixel past the glass already
        // counts as outside.
        if (x >= left && x < right && y >= top && y < bottom)
          ++inside;
        else
          ++outside;
      }
    EXPECT_EQ(outside, 0) << "Dava at x " << standX << ": the reflection drawn outside the mirror";
    // Only this position must show a reflection; at 320 and 100 it may be wholly hidden, and the
    // test asks just that nothing spills out.
    if (standX == 210.0) {
      EXPECT_GT(inside, 0) << "Dava in front of the mirror sees himself";
    }
  }
}

}  // namespace
}  // namespace korvanith
