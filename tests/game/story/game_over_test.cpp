// The game over after a lost battle: the frozen picture, the soul breaking
// where it stood, the game-over screen 150 frames on (15 sooner after a
// retry in the run), the quick retry by four confirm presses, and the way
// back to the temporary save.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "save/files/room_ids.hpp"
#include "save/save_file/save_file.hpp"
#include "story/light/gameover/obj_gameover_init.hpp"
#include "tests/game/test_game.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith {
namespace {

using gametest::keys::kConfirm;

// The game-over room entered as the battle's fall enters it, with a
// temporary save of the first dark room to go back to.
class GameOver : public gametest::TestGame {
 public:
  explicit GameOver(double retries = 0) : TestGame("gameover") {
    options().room = "room_gameover";
    make();
    GameState& g = global();
    g.currentroom = scr_get_id_by_room_index(game().roomOrder().find("room_dark1"));
    scr_tempsave();
    g.heartx = 300;
    g.hearty = 150;
    g.tempflag[tempflags::kGameOverRetries] = retries;
    engine::SpriteInfo picture;
    picture.name = "screenshot";
    g.screenshot = game().sprites().add(picture, nullptr);
    game().trace().open(trace_);
    enter("room_gameover");
  }
  obj_gameover_init* scene() { return game().world().first<obj_gameover_init>(); }
  // Steps until the scene's timer reads `timer`.
  void stepTo(double timer) {
    while (scene() && scene()->timer < timer) step();
  }
  std::string trace() const { return trace_.str(); }

 private:
  std::ostringstream trace_;
};

TEST(GameOverScene, ThePictureTheSoulItsCrackAndItsShardsComeAtTheirFrames) {
  GameOver g;
  g.stepTo(29);
  obj_gameover_init* s = g.scene();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(g.game().world().exists<obj_marker>()) << "the frozen picture";
  EXPECT_FALSE(s->visible);
  g.stepTo(30);
  EXPECT_FALSE(g.game().world().exists<obj_marker>());
  EXPECT_TRUE(s->visible);
  EXPECT_EQ(s->x, 300);
  EXPECT_EQ(s->y, 150);
  g.stepTo(31);
  EXPECT_EQ(global().screenshot, -1);
  g.stepTo(50);
  EXPECT_EQ(s->sprite_index, g.game().sprites().find("spr_heartbreak"));
  EXPECT_EQ(s->x, 298);
  g.stepTo(90);
  EXPECT_FALSE(s->visible);
  std::vector<engine::Instance*> shards;
  g.game().world().with<obj_marker>([&](obj_marker& m) { shards.push_back(&m); });
  ASSERT_EQ(shards.size(), 6u);
  for (engine::Instance* shard : shards) {
    EXPECT_EQ(shard->sprite_index, g.game().sprites().find("spr_heartshards"));
    EXPECT_EQ(shard->gravity, 0.2);
    EXPECT_EQ(shard->gravity_direction, 270);
    EXPECT_NEAR(std::hypot(shard->hspeed(), shard->vspeed() - 0.2), 7, 1e-9) << "7 a frame, pulled down since";
  }
  g.stepTo(140);
  EXPECT_TRUE(g.game().world().exists<obj_fadeout>());
  const long at140 = static_cast<long>(g.game().frame());
  while (g.game().roomName() == "room_gameover") g.step();
  EXPECT_EQ(g.game().roomName(), "PLACE_FAILURE");
  EXPECT_EQ(static_cast<long>(g.game().frame()) - at140, 10);
}

TEST(GameOverScene, AfterARetryInTheRunTheScreenComes15FramesSooner) {
  GameOver g(1);
  int frames = 0;
  while (g.game().roomName() == "room_gameover" && frames < 400) {
    g.step();
    ++frames;
  }
  EXPECT_EQ(g.game().roomName(), "PLACE_FAILURE");
  EXPECT_EQ(frames, 150 - 15);
}

TEST(GameOverScene, FourConfirmPressesInTheWindowReloadAtOnceAndReportTheTrophy) {
  GameOver g;
  g.stepTo(70);
  g.press(kConfirm);  // before the window: not counted
  g.stepTo(80);
  for (int i = 0; i < 3; ++i) {
    g.press(kConfirm);
    g.step();
  }
  EXPECT_EQ(g.scene()->Z_COUNT, 3);
  EXPECT_EQ(g.game().roomName(), "room_gameover") << "three presses do nothing";
  g.press(kConfirm);
  EXPECT_EQ(g.game().roomName(), "room_dark1") << "the temporary save";
  EXPECT_EQ(global().tempflag[tempflags::kGameOverRetries], 0) << "a quick retry is not counted";
  bool reported = false;
  for (const auto& t : trace_test::traced(g.trace(), "trophy"))
    if (t["action"] == "report" && t["argument"] == 13) reported = true;
  EXPECT_TRUE(reported);
}

TEST(GameOverScreen, GoesOnToTheTemporarySaveAfterItsWhiteFadeAndCountsTheRetry) {
  for (double retries : {0.0, 1.0}) {
    SCOPED_TRACE("retries " + std::to_string(retries));
    GameOver g(retries);
    while (g.game().roomName() == "room_gameover") g.step();
    ASSERT_EQ(g.game().roomName(), "PLACE_FAILURE");
    int frames = 0;
    while (g.game().roomName() == "PLACE_FAILURE" && frames < 400) {
      g.step();
      ++frames;
    }
    EXPECT_EQ(g.game().roomName(), "room_dark1");
    EXPECT_EQ(frames, retries > 0 ? 45 + 1 : 120 + 1);
    EXPECT_EQ(global().tempflag[tempflags::kGameOverRetries], retries + 1) << "kept through the reload";
  }
}

}  // namespace
}  // namespace korvanith
