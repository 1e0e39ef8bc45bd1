// Inside the closet, played as a player plays it: Zared leads on and waits
// at each of her stops until Dava catches up, stops him at the door with a
// remark, matches his pace; then the lights go out, the papers drop one every
// 3 frames in the order they hang, and 541 frames after the fall begins the
// game is in the first dark room at plot 10, under the dark world's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.hpp"
#include "engine/gfx/display.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/closet/obj_insideclosetcutscene.hpp"
#include "tests/game/frame/drawn_game.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using scene_test::StoryGame;
using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kCloset = "obj_insideclosetcutscene";

obj_insideclosetcutscene* closet(StoryGame& g) { return g.game().world().first<obj_insideclosetcutscene>(); }

int at(const Steps& s, double con) { return scene_test::enteredAt(s, con); }

TEST(InsideTheCloset, ZaredLeadsDavaInAndTheyFallIntoTheDarkWorld) {
  using namespace gametest::keys;
  StoryGame g("room_insidecloset", "en", [] { global().plot = 5; });
  ASSERT_TRUE(g.playUntil([&] { return closet(g)->con >= 2 && global().interact == 0; }, 600));
  // Back to the door: he is stopped at 71 and faces in again afterwards.
  g.stopWhenHeld = true;
  EXPECT_FALSE(g.walkTo(40, 140, true, 100));
  ASSERT_TRUE(g.playUntil([] { return global().interact == 0; }, 200));
  EXPECT_EQ(g.dava()->x, 71);
  EXPECT_EQ(global().facing, 1);
  g.stopWhenHeld = false;
  // Each stop's talk waits for Dava to come up to her.
  for (double stop : {272.0, 452.0, 632.0}) {
    ASSERT_TRUE(g.walkTo(stop, 140, true, 400)) << stop;
    ASSERT_TRUE(g.playUntil([] { return global().interact == 1; }, 30)) << stop;
    // From the third stop's talk Dava is held to the end.
    if (stop < 600) {
      ASSERT_TRUE(g.playUntil([] { return global().interact == 0; }, 600)) << stop;
    }
  }
  const int papers = static_cast<int>(closet(g)->papeno);
  EXPECT_EQ(papers, 15);
  ASSERT_TRUE(g.playUntil([&] { return closet(g) && closet(g)->papefall == 1; }, 2000));
  const int dropFrom = g.frame();
  ASSERT_TRUE(g.playUntil([&] { return closet(g)->papei == papers; }, 200));
  EXPECT_EQ(g.frame() - dropFrom, 3 * papers);
  ASSERT_TRUE(g.playUntil([&] { return g.room() == "room_dark1"; }, 1200));
  const Steps s = g.steps(kCloset);
  EXPECT_GE(at(s, 12) - at(s, 10), 120);  // the last talk, then 120 frames backing away
  EXPECT_EQ(at(s, 34) - at(s, 24), 541);
  // The fall is heard all the way down: its sounds and the rising sea come
  // at their frames, none of them muted.
  struct Heard {
    const char* name;
    int after;  // frames after the fall begins
  };
  for (const Heard h :
       {Heard{"snd_fall", 0}, Heard{"snd_fall_rush", 50}, Heard{"snd_fall_echo", 200}, Heard{"ocean.ogg", 280}}) {
    int played = -1;
    double gain = 0;
    for (const trace_test::Json& j : trace_test::traced(g.trace(), "sound"))
      if (j.value("name", "") == h.name && j.value("action", "") == "play" && played < 0) {
        played = j["frame"].get<int>();
        gain = j.value("gain", 0.0);
      }
    EXPECT_EQ(played - at(s, 24), h.after) << h.name;
    EXPECT_GT(gain, 0) << h.name;
  }
  EXPECT_EQ(global().plot, 10);
  // The lights-out blanked the window's title; the dark world has its own.
  EXPECT_EQ(g.game().display().caption(), scr_zq_get_lang_string("obj_insideclosetcutscene_caption"));
  EXPECT_EQ(global().darkzone, 1);
}

// When the lights go out the whole closet goes dark: nothing but the
// papers, Dava and Zared is left on a drawn frame.
TEST(InsideTheCloset, TheLightsOutLeaveOnlyThePapersAndThePairInTheDark) {
  frame_test::DrawnGame g("desktop", "room_insidecloset");
  g.step(5);
  auto* scene = g.game().world().first<obj_insideclosetcutscene>();
  ASSERT_NE(scene, nullptr);
  scene->con = 10;  // the last talk over: they back away and the lights go out
  for (int i = 0; i < 300 && scene->con < 12; ++i) g.step();
  ASSERT_GE(scene->con, 12);
  g.step(5);
  const std::vector<uint32_t> picture = g.picture();
  const engine::ViewSpec& view = g.game().room().view;
  // What may still show: the instances left in the dark, where they stand.
  std::vector<engine::Rect> shown;
  for (engine::Instance* i : g.game().world().all()) {
    if (!i->visible || i->sprite_index == engine::kNoSprite) continue;
    const engine::SpriteInfo& s = g.game().sprites().info(i->sprite_index);
    const double margin = 2;  // a tilted paper reaches a little past its frame
    const double left = i->x - s.xorigin * i->image_xscale - margin, top = i->y - s.yorigin * i->image_yscale - margin;
    shown.push_back({(left - view.x) * 2, (top - view.y) * 2,
                     (left + s.width * i->image_xscale + 2 * margin - view.x) * 2,
                     (top + s.height * i->image_yscale + 2 * margin - view.y) * 2});
  }
  int lit = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if ((picture[static_cast<std::size_t>(y * 640 + x)] & 0x00FFFFFFu) == 0) continue;
      const bool onSomething = std::any_of(shown.begin(), shown.end(), [&](const engine::Rect& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      });
      lit += onSomething ? 0 : 1;
    }
  EXPECT_EQ(lit, 0) << "pixels of the room still lit after the lights went out";
}

TEST(InsideTheCloset, AVisitAfterTheFallPlaysNothing) {
  TestSession session("closet-later");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_insidecloset", {"plot=6"}, "", 40);
  EXPECT_TRUE(played.steps(kCloset).empty());
  EXPECT_EQ(played.global("interact"), 0);
}

}  // namespace
}  // namespace korvanith
