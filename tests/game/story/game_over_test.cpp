// The game over after a lost battle: the frozen picture, the soul breaking
// where it stood, the game-over screen 150 frames on (15 sooner after a
// retry in the run), the quick retry by four confirm presses, and the way
// back to the temporary save.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "dialogue/writer/obj_writer.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pad_constants.hpp"
#include "engine/trace/trace.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "save/files/room_ids.hpp"
#include "save/save_file/save_file.hpp"
#include "story/intro/DEVICE_CHOICE.hpp"
#include "story/light/gameover/DEVICE_FAILURE.hpp"
#include "story/light/gameover/obj_gameover_init.hpp"
#include "tests/case_names.hpp"
#include "tests/game/test_game.hpp"
#include "tests/game/trace/trace_lines.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith {
namespace {

using gametest::keys::kConfirm;
using gametest::keys::kLeft;
using gametest::keys::kRight;

// The game-over room entered as the battle's fall enters it, with a
// temporary save of the first dark room to go back to.
class GameOver : public gametest::TestGame {
 public:
  // `sounded`: with the build's placeholder songs, so songs last as long as
  // the executable's.
  explicit GameOver(double retries = 0, const std::string& lang = "en", bool sounded = false) : TestGame("gameover") {
    options().room = "room_gameover";
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    if (sounded) {
      engine::GameSetup setup = gameSetup();
      setup.defaultSoundDir = korvanithSoundDir();
      game_ = engine::makeGame(options_, setup, false);
    } else {
      make();
    }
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

// The game-over screen played from its first frame: confirm closes each
// text that waits for it, and the question is answered by `answer`.
class FailureScreen : public GameOver {
 public:
  explicit FailureScreen(double retries = 0, const std::string& lang = "en", bool sounded = false)
      : GameOver(retries, lang, sounded) {
    while (game().roomName() == "room_gameover") step();
  }
  DEVICE_FAILURE* screen() { return game().world().first<DEVICE_FAILURE>(); }
  bool chooserListens() {
    const DEVICE_CHOICE* chooser = game().world().first<DEVICE_CHOICE>();
    return chooser && chooser->fadebuffer < 0;
  }
  // Plays up to the question and answers it (0 go on, 1 refuse); the
  // frames from the screen's start to the answer.
  int answer(double choice) {
    int frames = 0;
    while (screen() && screen()->EVENT < 5 && frames < 600) {
      // The opening waits for confirm; the question does not.
      // A press every other frame, so each one is seen as new.
      if (game().world().exists<obj_writer>() && screen()->EVENT <= 2 && frames % 2 == 0)
        press(kConfirm);
      else
        step();
      ++frames;
    }
    // The chooser takes no input while it fades in, and none is picked
    // until left or right is pressed.
    while (!chooserListens() && frames < 600) {
      step();
      ++frames;
    }
    press(choice == 1 ? kRight : kLeft);
    press(kConfirm);
    return frames;
  }
  // Frames until the room changes or the game ends, at most `limit`.
  int framesToLeave(int limit) {
    int frames = 0;
    while (game().roomName() == "PLACE_FAILURE" && !game().ended() && frames < limit) {
      step();
      ++frames;
    }
    return frames;
  }
};

TEST(GameOverScreen, GoesOnToTheTemporarySaveAfterItsWhiteFadeAndCountsTheRetry) {
  for (double retries : {0.0, 1.0}) {
    SCOPED_TRACE("retries " + std::to_string(retries));
    FailureScreen g(retries);
    ASSERT_EQ(g.game().roomName(), "PLACE_FAILURE");
    if (retries > 0) {
      g.step(2);
      EXPECT_EQ(g.screen()->EVENT, 3) << "the opening is skipped and the short question asks at once";
    }
    g.answer(0);
    EXPECT_EQ(global().choice, 0);
    int frames = 0;
    double white = 0;
    while (g.game().roomName() == "PLACE_FAILURE" && frames < 400) {
      white = g.screen()->FADEFACTOR;
      g.step();
      ++frames;
    }
    EXPECT_EQ(g.game().roomName(), "room_dark1");
    EXPECT_EQ(frames, retries > 0 ? 1 + 1 + 45 : 1 + 30 + 120);
    EXPECT_GE(white, 1) << "white before the reload";
    EXPECT_EQ(global().tempflag[tempflags::kGameOverRetries], retries + 1) << "kept through the reload";
  }
}

struct RefusalCase {
  const char* name;
  std::string song;
  bool present;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
class GameOverRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A refusal ends the game when the last song has played out; a song that
// never played waits the fixed 2040 frames instead of ending at once.
TEST_P(GameOverRefusal, EndsTheGameWhenTheLastSongEndsOrAfterTheFixedWait) {
  const RefusalCase& c = GetParam();
  for (const char* lang : {"en", "ja"}) {
    SCOPED_TRACE(lang);
    FailureScreen g(0, lang, true);
    g.screen()->darkness_song = c.song;
    g.answer(1);
    EXPECT_EQ(global().choice, 1);
    // The refusal waits for confirm: a press every other frame.
    for (int i = 0; i < 200 && g.screen()->EVENT < 28; ++i) {
      if (i % 2 == 0 && g.game().world().exists<obj_writer>())
        g.press(kConfirm);
      else
        g.step();
    }
    ASSERT_EQ(g.screen()->EVENT, 28) << "the refusal confirmed, the last song started";
    g.framesToLeave(2100);
    EXPECT_TRUE(g.game().ended());
    if (c.present) {
      EXPECT_GT(g.screen()->DARK_WAIT, 1500) << "the song played out";
      EXPECT_LT(g.screen()->DARK_WAIT, 2040);
    } else {
      EXPECT_EQ(g.screen()->DARK_WAIT, 2040) << "a missing song does not end the game at once";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Songs, GameOverRefusal,
                         ::testing::Values(RefusalCase{"SongPresent", "AUDIO_DARKNESS.ogg", true},
                                           RefusalCase{"SongMissing", "AUDIO_NOWHERE.ogg", false}),
                         test_names::byName);

TEST(GameOverScreen, OnAConsoleABoundPadPressFromFrame90RestartsOnThe100thFrame) {
  gametest::TestGame f("gameover-pad");
  f.options().platform = "switch";
  f.options().room = "PLACE_FAILURE";
  f.make();
  global().is_console = true;
  f.enter("PLACE_FAILURE");
  DEVICE_FAILURE* s = f.game().world().first<DEVICE_FAILURE>();
  ASSERT_NE(s, nullptr);
  s->EVENT = 27;  // the refusal text gone: the last song starts
  f.step();
  ASSERT_EQ(s->EVENT, 28);
  const int pad = 2;
  f.game().input()->connectScriptedPad(pad, "Xbox Controller", "030000005e0400008e02000000000000");
  f.step();
  ASSERT_EQ(f.game().world().first<obj_gamecontroller>()->gamepad_id, pad);
  auto tap = [&](int button) {
    f.game().input()->setPadButton(pad, button, true);
    f.step();
    f.game().input()->setPadButton(pad, button, false);
  };
  auto stepTo = [&](double wait) {
    for (int i = 0; i < 200 && f.game().world().first<DEVICE_FAILURE>() && s->DARK_WAIT < wait; ++i) f.step();
    ASSERT_EQ(s->DARK_WAIT, wait) << "room " << f.game().roomName() << " event " << s->EVENT;
  };
  stepTo(80);
  tap(engine::gp::face1);
  EXPECT_FALSE(s->restart) << "too early";
  stepTo(95);
  tap(engine::gp::select);
  EXPECT_FALSE(s->restart) << "not a bound button";
  f.press(kConfirm);
  EXPECT_FALSE(s->restart) << "keys do not count";
  tap(engine::gp::face1);
  EXPECT_TRUE(s->restart);
  // The restart takes effect at the end of the 100th frame from the press.
  int frames = 1;
  while (f.game().world().first<DEVICE_FAILURE>() && frames < 200) {
    f.step();
    ++frames;
  }
  EXPECT_EQ(frames, 100);
}

}  // namespace
}  // namespace korvanith
