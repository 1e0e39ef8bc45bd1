// The scene toolkit, played: each step kind in a small scene of its own,
// with the steps read back from the trace by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_end.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_panner.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/encounters/obj_encounterbasic.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"
#include "tests/game/story/scene_fixture.hpp"

namespace korvanith::scene_test {

// The stage class is declared in the fixture header but registered in this source file, outside
// the unnamed namespace because the class belongs to scene_test. scene_next_test.cpp uses the same
// class and does not register it.
ENGINE_REGISTER_OBJECT(obj_scenetest_stage);

namespace {

using namespace scene;
using Steps = std::vector<std::pair<double, int>>;
using Stage = obj_scenetest_stage;

// A wait condition that does not come true by itself, so a step waiting on it can be left only by
// a write to `con` from outside.
Test never() {
  return [](Context&) { return false; };
}

// ---- the step timer

struct TimerCase {
  const char* name;
  double from;    // the value `con` holds while the timer runs
  double frames;  // as the scene works it out
  // Counted from the frame the timer's step is entered. That step is entered in frame 0 here, so
  // this is also the frame number at which the next step shows in the trace.
  int taken;      // frames until the next step
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class SceneTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SceneTimer, AddsOneAfterWholeFramesAtLeastOne) {
  const TimerCase& c = GetParam();
  // The stage keeps only a pointer to its table, so a table has to outlive the frames that play
  // it. Declaring it ahead of the game also means it is destroyed after the game.
  const Scene table{{
      {0, {}, timer(c.from, c.frames)},
      {c.from + 1, {}, stay()},
  }};
  SceneGame g;
  g.stage(table, 0);
  // Frame `taken` is reached after `taken` + 1 steps, as frames start at 0. The extra one would
  // show a step entered twice or a timer that started over.
  g.step(c.taken + 2);
  EXPECT_EQ(g.steps(), (Steps{{0, 0}, {c.from + 1, c.taken}}));
  EXPECT_DOUBLE_EQ(g.stageNow()->con, c.from + 1);
}

// A part of a frame counts as a whole one, so 2.5 takes 3, yet 2 + 1e-9 still takes 2: a rounding
// error in a computed length must not cost a frame. Zero and negative lengths wait one frame.
INSTANTIATE_TEST_SUITE_P(Cases, SceneTimer,
                         ::testing::Values(TimerCase{"whole", 3, 30, 30}, TimerCase{"fractional_step", 14.1, 5, 5},
                                           TimerCase{"fractional_frames", 6, 2.5, 3},
                                           TimerCase{"computed_a_hair_over", 6, 2 + 1e-9, 2},
                                           TimerCase{"zero_frames", 6, 0, 1}, TimerCase{"below_zero", 6, -4, 1}),
                         [](const ::testing::TestParamInfo<TimerCase>& i) { return std::string(i.param.name); });

// ---- moving between steps

TEST(SceneSteps, ALaterStepFollowsInTheSameFrameAnEarlierOneInTheNext) {
  // Going from 0 up to 5 happens within frame 0, while 5 back to 2 is held over to frame 1. The
  // rule lets a chain of steps run in one frame but keeps a jump back from circling inside it.
  const Scene table{{
      {0, {}, to(5)},
      {2, {}, stay()},
      {5, {}, to(2)},
  }};
  SceneGame g;
  g.stage(table);
  g.step(3);
  EXPECT_EQ(g.steps(), (Steps{{0, 0}, {5, 0}, {2, 1}}));
}

// A jump to the step itself counts as a jump back, so it waits for the next frame. The action
// therefore runs once a frame, and x goes from 0 to 3 in three frames.
TEST(SceneSteps, AStepCanComeBackToItselfOnTheNextFrame) {
  const Scene table{{{1, {does<Stage>([](Stage& s) { s.x += 1; })}, to(1)}}};
  SceneGame g;
  auto& stage = g.stage(table, 1);
  g.step(3);
  EXPECT_EQ(stage.x, 3);
  EXPECT_EQ(g.steps(), (Steps{{1, 0}, {1, 1}, {1, 2}}));
}

// The timer holds `con` at 1, the number of the very step that started it. That must not count as
// entering the step again: x stays at 1 through the wait, and step 2 comes in frame 5.
TEST(SceneSteps, ATimerOnItsOwnStepRunsItOnceAndLeadsToTheNext) {
  const Scene table{{
      {1, {does<Stage>([](Stage& s) { s.x += 1; })}, timer(1, 5)},
      {2, {}, stay()},
  }};
  SceneGame g;
  auto& stage = g.stage(table, 1);
  g.step(8);
  EXPECT_EQ(stage.x, 1);
  EXPECT_EQ(g.steps(), (Steps{{1, 0}, {2, 5}}));
}

// While the step waits, `con` reads 20, which is no row of the table. A different value found
// there drops the wait and is entered as a step. Step 1 would itself lead to 40, so the entry of
// 30 in frame 3 is what proves that the write took over.
TEST(SceneSteps, AWriteFromOutsideDuringAWaitTakesOver) {
  const Scene table{{
      {1, {}, until(never()).holding(20), to(40)},
      {30, {}, to(40)},
      {40, {}, stay()},
  }};
  SceneGame g;
  auto& stage = g.stage(table, 1);
  g.step(3);
  EXPECT_EQ(stage.con, 20) << "the wait shows the value the scene names";
  stage.con = 30;  // as a message answer writes it
  g.step();
  EXPECT_EQ(g.steps(), (Steps{{1, 0}, {30, 3}, {40, 3}}));
}

// The actions between the wait and the next belong to the end of the wait, not to the entry of the
// step. The flag is still 0 after frames 0 to 4; the wait ends in frame 5, sets it and starts the
// four-frame timer, which gives step 6 in frame 9, the last frame played.
TEST(SceneSteps, ThenActionsRunOnceWhenTheWaitEnds) {
  bool open = false;
  const Scene table{{
      {1, {}, until([&open](Context&) { return open; }), {setFlag(flags::kTrefoilTalked, 1)}, timer(5, 4)},
      {6, {}, stay()},
  }};
  SceneGame g;
  g.stage(table, 1);
  g.step(5);
  EXPECT_EQ(global().flag[flags::kTrefoilTalked], 0);
  open = true;
  g.step(5);
  EXPECT_EQ(global().flag[flags::kTrefoilTalked], 1);
  EXPECT_EQ(g.steps(), (Steps{{1, 0}, {6, 9}}));
}

// The stage's own y serves as the answer, with -1 meaning none yet. Frames 0 and 1 wait; in frame
// 2 the condition holds, and the pick runs and enters its step in that same frame. Each answer
// gets a fresh game, so the frame numbers start again at 0.
TEST(SceneSteps, APickBranchesOnTheAnswerInTheSameFrame) {
  for (double answer : {0.0, 1.0}) {
    SCOPED_TRACE(answer);
    const Scene table{{
        {1, {}, until([](Context& c) { return c.self.y >= 0; }), pick([](Context& c) {
           return to(c.self.y == 0 ? 6 : 26);
         })},
        {6, {}, stay()},
        {26, {}, stay()},
    }};
    SceneGame g;
    auto& stage = g.stage(table, 1);
    stage.y = -1;
    g.step(2);
    stage.y = answer;
    g.step();
    EXPECT_EQ(g.steps(), (Steps{{1, 0}, {answer == 0 ? 6.0 : 26.0, 2}}));
  }
}

// The table's second list holds actions keyed by the value of `con`, not by an entered step. Here
// 1 is only the value the timer holds for its three frames, so y ends at 3 although six frames are
// played.
TEST(SceneSteps, DuringRunsEveryFrameOfItsStepOnly) {
  const Scene table{{{0, {}, timer(1, 3)}, {2, {}, stay()}}, {{1, {does<Stage>([](Stage& s) { s.y += 1; })}}}};
  SceneGame g;
  auto& stage = g.stage(table, 0);
  g.step(6);
  EXPECT_EQ(stage.y, 3);
}

// Step 2 stays, but its action writes 3 to `con`, and that write is followed in the same frame
// just as a next would be. Each frame thus enters 1, 2 and 3, and the jump back to 1 waits, which
// makes six entries in two frames.
TEST(SceneSteps, AnUnknownStepIsIdleAndALoopIsCutOffAndLogged) {
  const Scene loop{{{1, {}, to(2)}, {2, {does<Stage>([](Stage& s) { s.con = 3; })}, stay()}, {3, {}, to(1)}}};
  SceneGame g;
  auto& stage = g.stage(loop, 1);
  g.step(2);
  EXPECT_EQ(g.steps().size(), 6u) << "three steps a frame, then the jump back waits for the next";
  stage.table = nullptr;
  const Scene idle{{{1, {}, stay()}}};
  stage.table = &idle;
  // No row has the number 7, so nothing runs and the value must be left as it is.
  stage.con = 7;
  g.step(3);
  EXPECT_EQ(stage.con, 7);
}

// ---- dialogue beats and their close

TEST(SceneBeats, TheFirstVoiceIsSetAndLaterOnesSwitchInTheBuffer) {
  SceneGame g;
  global().flag[flags::kPortraitSet2] = 1;
  // Four entries are filled: Ziriru's line, a face switch, then Zared's two lines, at 0 to 3. The
  // switch takes an entry of its own, so Zared's second line is at 3 and not at 2.
  const int filled = fillBeat({lines(voices::ziriru, 0, {"obj_trefoilpuzzle_event_0"}),
                               lines(voices::zared, 2, {"obj_trefoilpuzzle_event_1", "obj_trefoilpuzzle_event_2"})});
  EXPECT_EQ(filled, 4);
  EXPECT_EQ(global().fc, 2);
  EXPECT_EQ(global().typer, 6) << "Ziriru speaks in the narrator's style under his hood";
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_trefoilpuzzle_event_0"));
  // Copied before scr_zarface writes to the same entry. That call then produces the expected
  // switch text in the buffer, and the two are compared.
  const std::string afterFirst = global().msg[1];
  scr_zarface(1, 2);
  EXPECT_EQ(afterFirst, global().msg[1]) << "a face switch entry before Zared's lines";
  EXPECT_EQ(global().msg[3], scr_zq_get_lang_string("obj_trefoilpuzzle_event_2"));
}

// The values set beforehand stand for whatever the scene used last. Even the expression 0 given
// with the lines must not replace the 3 in `fe`.
TEST(SceneBeats, AKeptVoiceLeavesThePortraitAndStyle) {
  SceneGame g;
  global().fc = 5;
  global().fe = 3;
  global().typer = 32;
  fillBeat({lines(voices::kept, 0, {"obj_trefoilpuzzle_event_0"})});
  EXPECT_EQ(global().fc, 5);
  EXPECT_EQ(global().fe, 3);
  EXPECT_EQ(global().typer, 32);
}

struct CloseCase {
  const char* name;
  std::vector<std::string> keys;
  std::string afterLast;  // the entry after the last line once filled
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class SceneBeatClose : public ::testing::TestWithParam<CloseCase> {};

// With two keys the lines go to entries 0 and 1, so entry 2 is the one to look at: it becomes "%%"
// when a close is added and keeps its old text otherwise. Entry 3 is never the beat's to write.
TEST_P(SceneBeatClose, AnEndFollowsUnlessTheLastLineEndsTheText) {
  const CloseCase& c = GetParam();
  SceneGame g;
  // Filled with a known text, so that an entry the beat wrote can be told from one it left alone.
  for (std::size_t i = 0; i < 6; ++i) global().msg[i] = "left over/";
  fillBeat({lines(voices::narrator, 0, c.keys)});
  EXPECT_EQ(global().msg[c.keys.size()], c.afterLast);
  EXPECT_EQ(global().msg[c.keys.size() + 1], "left over/") << "entries past the close are kept";
}

// Both cases have two lines and differ only in the last one, so the choice to add a close depends
// on how that last line's text ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneBeatClose,
    ::testing::Values(
        CloseCase{"page_waits", {"obj_trefoilpuzzle_event_0", "obj_trefoilpuzzle_event_1"}, "%%"},
        CloseCase{"text_ends_itself", {"obj_trefoilpuzzle_event_0", "obj_trefoilpuzzle_event_2"}, "left over/"}),
    [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

// Confirms pages until no box is left.
void closeBoxes(SceneGame& g) {
  // Thirty frames give a page time to be written out before confirm is pressed. The limit of 20
  // rounds makes a box that will not close fail the test's later checks instead of hanging it.
  for (int i = 0; i < 20 && d_ex(); ++i) {
    g.step(30);
    g.press(gametest::keys::kConfirm);
  }
  // A few frames more let the scene see that the box is gone and go on, which may open the next
  // box.
  g.step(3);
}

class SceneBeatLanguages : public ::testing::TestWithParam<const char*> {};

// The first beat fills three entries and the second only one, so two old lines are still in the
// buffer behind it. Without a close after the new line, the box would go on to show them.
TEST_P(SceneBeatLanguages, AShorterBeatShowsNoPageOfTheOneBefore) {
  const Scene table{{
      {1,
       {beat({lines(voices::narrator, 0,
                    {"obj_trefoilpuzzle_event_0", "obj_trefoilpuzzle_event_1", "obj_trefoilpuzzle_event_talked_0"})})},
       noBox(),
       to(2)},
      {2, {beat({lines(voices::narrator, 0, {"obj_trefoilpuzzle_event_talked_1"})})}, noBox(), to(3)},
      {3, {}, stay()},
  }};
  SceneGame g(GetParam());
  auto& stage = g.stage(table, 1);
  // The box must be open before closeBoxes is called, since its loop runs only while there is one.
  g.step();
  closeBoxes(g);
  // The second beat opens a box of its own once the first is gone, and this call reads it. Should
  // the first call have read both already, it only lets three frames pass.
  closeBoxes(g);
  EXPECT_EQ(stage.con, 3);
  std::vector<std::string> shown;
  // The close is traced as a page of its own that shows nothing.
  for (const trace_test::Json& page : trace_test::traced(g.trace(), "page"))
    if (page["text"] != "%%") shown.push_back(page["key"]);
  EXPECT_EQ(shown, (std::vector<std::string>{"obj_trefoilpuzzle_event_0", "obj_trefoilpuzzle_event_1",
                                             "obj_trefoilpuzzle_event_talked_0", "obj_trefoilpuzzle_event_talked_1"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, SceneBeatLanguages, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// The three numbers of Box are the side, whether the text can be skipped, and whether the player
// is free, so 0, 0, 1 must come out in that order on the dialoguer.
TEST(SceneBeats, TheBoxTakesItsSideAndRelease) {
  const Scene table{{{1, {beat({lines(voices::narrator, 0, {"obj_trefoilpuzzle_event_0"})}, Box{0, 0, 1})}, stay()}}};
  SceneGame g;
  g.stage(table, 1);
  g.step();
  auto* box = g.game().world().first<obj_dialoguer>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->side, 0);
  EXPECT_EQ(box->skippable, 0);
  EXPECT_EQ(box->free, 1);
}

// The writer is made without a box, so this wait looks for the writer itself. It is destroyed
// between frames, and one more frame is enough to reach step 2.
TEST(SceneWaits, NoWriterEndsWhenTheTextIsGone) {
  const Scene table{{
      {1,
       {does<Stage>([](Stage& s) {
         global().msg[0] = "* A line./%";
         s.game().world().create<obj_writer>(40, 40);
       })},
       noWriter(),
       to(2)},
      {2, {}, stay()},
  }};
  SceneGame g;
  auto& stage = g.stage(table, 1);
  g.step(5);
  EXPECT_EQ(stage.con, 1);
  g.game().world().first<obj_writer>()->destroy();
  g.step();
  EXPECT_EQ(stage.con, 2);
}

// The number alone brings the text: one frame after the start, `msc` holds it and the first entry
// already has the string of message 145.
TEST(SceneBeats, ANumberedMessageFillsTheBufferInItsBox) {
  const Scene table{{{1, {message(145, Box{1, 1, 0})}, noBox(), to(2)}, {2, {}, stay()}}};
  SceneGame g;
  g.stage(table, 1);
  g.step();
  EXPECT_EQ(global().msc, 145);
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("scr_text_145_0"));
  ASSERT_NE(g.game().world().first<obj_dialoguer>(), nullptr);
  EXPECT_EQ(g.game().world().first<obj_dialoguer>()->side, 1);
}

// The position is counted from the view's corner: 200, 100 with the view at 40, 60 puts the writer
// at 240, 160. The final 0 makes the text unskippable, so holding cancel for five frames must
// leave the scene in step 1, and only confirm ends it.
TEST(SceneWaits, NarrationStandsOnTheViewAndCannotBeSkipped) {
  const Scene table{{
      {1, {narrate({lines(voices::narrator, 0, {"obj_trefoilpuzzle_event_0"})}, 200, 100, 0)}, noWriter(), to(2)},
      {2, {}, stay()},
  }};
  SceneGame g;
  g.game().room().view.x = 40;
  g.game().room().view.y = 60;
  auto& stage = g.stage(table, 1);
  g.step();
  auto* w = g.game().world().first<obj_writer>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(d_ex()) << "no box";
  EXPECT_EQ(w->skippable, 0);
  EXPECT_EQ(w->x, 240);
  EXPECT_EQ(w->y, 160);
  EXPECT_EQ(global().msg[1], "%%");
  g.hold(gametest::keys::kCancel);
  g.step(5);
  g.release(gametest::keys::kCancel);
  EXPECT_EQ(stage.con, 1);
  for (int i = 0; i < 5 && g.game().world().exists<obj_writer>(); ++i) {
    g.step(60);
    g.press(gametest::keys::kConfirm);
  }
  g.step(2);
  EXPECT_EQ(stage.con, 2);
}

// Pages count from 0, so atPage(1, ...) acts on the second page. The action sits in the during
// list and is tried while the talk waits, which is how it notices the page turn; as an entry
// action it would run just once, on the first page.
TEST(SceneWaits, DuringATalkAMarkerFollowsThePageShown) {
  const Scene table{{{1,
                      {beat({lines(voices::narrator, 0, {"obj_trefoilpuzzle_event_0", "obj_trefoilpuzzle_event_1"})})},
                      noBox(),
                      to(2)},
                     {2, {}, stay()}},
                    {{1, {atPage(1, show(held(&Stage::marker), "spr_spikes"))}}}};
  SceneGame g;
  auto& stage = g.stage(table, 1);
  stage.marker = scr_dark_marker(0, 0, engine::kNoSprite)->id;
  g.step(70);
  EXPECT_EQ(g.game().world().find(stage.marker)->sprite_index, engine::kNoSprite) << "still on the first page";
  g.press(gametest::keys::kConfirm);
  g.step(3);
  EXPECT_EQ(g.game().world().find(stage.marker)->sprite_index, g.game().sprites().get("spr_spikes"));
}

TEST(SceneActions, APanMovesTheView) {
  const Scene table{{{1, {pan(0, -4, 10)}, stay()}}};
  SceneGame g;
  global().plot = 20;  // early in the story a pan takes one frame more
  g.game().room().view.y = 400;
  g.stage(table, 1);
  // Ten frames of -4 move the view by 40, from 400 to 360. The frames beyond those would show a
  // pan that does not stop.
  g.step(15);
  EXPECT_EQ(g.game().room().view.y, 360);
}

// ---- actors

TEST(SceneActors, AMarkerWalksToItsPointInTheFramesGiven) {
  // The marker has to be made before moveTo in the action list, because held() looks it up by the
  // id the first action stores. The walk covers 100 across and 50 down in ten frames; its sum of
  // fractions is why the end point is compared with a tolerance.
  const Scene table{{
      {1,
       {does<Stage>([](Stage& s) { s.marker = scr_dark_marker(20, 40, engine::kNoSprite)->id; }),
        moveTo(held(&Stage::marker), 120, 90, 10)},
       timer(5, 10)},
      {6, {}, stay()},
  }};
  SceneGame g;
  auto& stage = g.stage(table, 1);
  g.step(11);
  engine::Instance* marker = g.game().world().find(stage.marker);
  ASSERT_NE(marker, nullptr);
  EXPECT_NEAR(marker->x, 120, 1e-6);
  EXPECT_NEAR(marker->y, 90, 1e-6);
}

TEST(SceneActors, AMarkerIsMadeKeptShownAndPlaced) {
  // makeMarker comes first, as the actions after it need the id it stores. Step 2 follows in the
  // same frame and replaces the depth of 6000: with a sprite 40 high at y 300 it would be 100000 -
  // 10 * 340 = 96600.
  const Scene table{
      {{1,
        {makeMarker(&Stage::marker, 460, 300, "spr_spikes"), animate(held(&Stage::marker), 0.1),
         depth(held(&Stage::marker), 6000), visible(held(&Stage::marker), false), ownCamera(true), persistSelf(true)},
        to(2)},
       {2, {depthByY(held(&Stage::marker))}, stay()}}};
  SceneGame g;
  // The player has to exist before the scene runs, since ownCamera(true) shows as `cutscene` on
  // it.
  auto* p = static_cast<obj_mainchara*>(
      g.game().world().create(engine::ObjectRegistry::get().find("obj_mainchara"), 100, 100));
  auto& stage = g.stage(table, 1);
  g.step();
  engine::Instance* m = g.game().world().find(stage.marker);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, 460);
  EXPECT_EQ(m->image_xscale, 2) << "a dark-world marker";
  EXPECT_EQ(m->sprite_index, g.game().sprites().get("spr_spikes"));
  EXPECT_EQ(m->image_speed, 0.1);
  EXPECT_FALSE(m->visible);
  EXPECT_EQ(m->depth, 100000 - 10 * (300 + m->spriteHeight())) << "step 2 set it by its height";
  EXPECT_EQ(p->cutscene, 1);
  EXPECT_TRUE(stage.persistent);
}

// The stage still holds the id of a marker destroyed before the first frame. Both actions find
// nobody and do nothing but log, and the step's next is still taken.
TEST(SceneActors, AGoneActorIsSkippedAndTheSceneGoesOn) {
  const Scene table{{
      {1, {halt(held(&Stage::marker)), show(held(&Stage::marker), "spr_spikes")}, to(2)},
      {2, {}, stay()},
  }};
  SceneGame g;
  auto& stage = g.stage(table, 1);
  obj_marker* m = scr_dark_marker(0, 0, engine::kNoSprite);
  stage.marker = m->id;
  m->destroy();
  g.step(2);
  EXPECT_EQ(stage.con, 2);
  EXPECT_GE(g.logged("no actor to halt"), 1);
}

TEST(SceneActors, ThePlayerFacesWithItsOwnSprite) {
  const Scene table{{{1, {face(player(), 1), holdPlayer()}, stay()}}};
  SceneGame g;
  auto* p = static_cast<obj_mainchara*>(
      g.game().world().create(engine::ObjectRegistry::get().find("obj_mainchara"), 100, 100));
  g.stage(table, 1);
  g.step();
  EXPECT_EQ(global().facing, 1);
  EXPECT_EQ(p->sprite_index, p->rsprite);
  EXPECT_EQ(global().interact, 1);
}

// ---- the story, sounds, fades, rooms and battles

TEST(SceneActions, StoryStateSoundsAndFades) {
  const Scene table{{{1,
                      {set(&GameState::entrance, 4), setFlag(flags::kTrefoilSpikesDown, 1), raisePlot(75),
                       sound("snd_spikes"), song("forest.ogg", 0.5, 0.9), fadeOut(0.02, 0xFFFFFF)},
                      to(2)},
                     {2, {raisePlot(20), stopSound("snd_spikes")}, stay()}}};
  SceneGame g;
  global().plot = 60;
  g.stage(table, 1);
  g.step();
  EXPECT_EQ(global().entrance, 4);
  EXPECT_EQ(global().flag[flags::kTrefoilSpikesDown], 1);
  EXPECT_EQ(global().plot, 75) << "plot is only raised";
  EXPECT_NE(global().currentsong[0], 0);
  auto* fade = g.game().world().first<obj_fadeout>();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->fadespeed, 0.02);
  EXPECT_EQ(fade->image_blend, 0xFFFFFFu);
  // The sounds are read from the trace rather than from what is playing, so the stop in step 2
  // does not hide that the spikes were heard.
  const std::vector<trace_test::Json> sounds = trace_test::traced(g.trace(), "sound");
  std::vector<std::string> heard;
  for (const auto& s : sounds) heard.push_back(s["action"].get<std::string>() + " " + s["name"].get<std::string>());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "play snd_spikes"), heard.end()) << g.trace();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "play forest.ogg"), heard.end()) << g.trace();
}

TEST(SceneActions, ABattleFromTheField) {
  // Only the encounter and the special battle number are given. The battle song flag comes out as
  // 1 without being asked for, unlike in the battle below that passes false.
  const Scene table{{{1, {battle({9, 3})}, stay()}}};
  SceneGame g;
  g.stage(table, 1);
  g.step();
  EXPECT_EQ(global().encounterno, 9);
  EXPECT_EQ(global().specialbattle, 3);
  EXPECT_EQ(global().flag[flags::kBattleSong], 1);
  EXPECT_NE(global().batmusic[0], 0);
  EXPECT_EQ(global().interact, 2) << "the battle entry holds the player";
  EXPECT_TRUE(g.game().world().exists<obj_encounterbasic>());
  EXPECT_TRUE(g.game().world().exists<obj_battleback>());
}

TEST(SceneActions, SwitchedOffAndOnAgain) {
  // Off in frame 0 and on in frame 10, when the ten-frame timer reaches step 6. The marker starts
  // at 10 with a speed of 1, so it stands at 11 after frame 10 and would be near 20 had it kept
  // moving.
  const Scene table{{{1, {switchOff<obj_marker>()}, timer(5, 10)}, {6, {switchOn<obj_marker>()}, stay()}}};
  SceneGame g;
  obj_marker* m = scr_dark_marker(10, 10, engine::kNoSprite);
  // Kept because the marker is looked up by id later, where find() skips it while it is off and
  // findAny() does not.
  const engine::InstanceId id = m->id;
  m->setHspeed(1);
  g.stage(table, 1);
  g.step(5);
  EXPECT_EQ(g.game().world().find(id), nullptr) << "skipped by every query";
  EXPECT_NE(g.game().world().findAny(id), nullptr);
  g.step(6);  // on again in frame 10, and moving from that frame
  engine::Instance* back = g.game().world().find(id);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->x, 11) << "it did not move while switched off";
}

TEST(SceneActions, AShakeABalloonAndThePanBack) {
  const Scene table{{{1, {shake(6, 2, 3), balloon(held(&Stage::marker)), panTo(player(), 10)}, stay()}}};
  SceneGame g;
  g.game().world().create(engine::ObjectRegistry::get().find("obj_mainchara"), 100, 100);
  auto& stage = g.stage(table, 1);
  // Set after the stage is made but before its first frame, in time for the balloon to find it.
  // The balloon stands 10 above the marker's y of 200.
  stage.marker = scr_dark_marker(300, 200, engine::kNoSprite)->id;
  g.step();
  auto* s = g.game().world().first<obj_shake>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->shakex, 6);
  EXPECT_EQ(s->shakespeed, 3);
  auto* b = g.game().world().first<obj_excblcon>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->y, 190);
  EXPECT_TRUE(g.game().world().exists<obj_panner>());
}

// The plain stage has nowhere to keep follower markers. Three actions ask for them, yet a single
// message is expected in the log, and the step still goes on to 2.
TEST(SceneActions, FollowersNeedASceneThatKeepsTheirMarkers) {
  const Scene table{{{1, {followersAsMarkers(), followersBack(), followersFace(2)}, to(2)}, {2, {}, stay()}}};
  SceneGame g;
  auto& stage = g.stage(table, 1);
  g.step(2);
  EXPECT_EQ(stage.con, 2) << "the scene goes on";
  EXPECT_EQ(g.logged("keeps no follower markers"), 1);
}

TEST(SceneActions, ABattleTheSceneBuildsItself) {
  // encounterSetup only names the encounter; the controller appears with battleHere in step 3,
  // five frames later. That leaves the scene time of its own between the two.
  const Scene table{{{1, {encounterSetup(9)}, timer(2, 5)},
                     {3, {battleHere({0, 0, false, ""})}, noBattle(), to(4)},
                     {4, {}, stay()}}};
  SceneGame g;
  g.stage(table, 1);
  g.step();
  EXPECT_EQ(global().encounterno, 9);
  EXPECT_FALSE(g.game().world().exists<obj_battlecontroller>());
  g.step(5);
  EXPECT_TRUE(g.game().world().exists<obj_battlecontroller>());
  EXPECT_EQ(global().flag[flags::kBattleSong], 0);
  EXPECT_EQ(global().interact, 1);
  g.game().world().with<obj_battlecontroller>([](obj_battlecontroller& b) { b.destroy(); });
  g.step(2);
  EXPECT_EQ(g.stageNow()->con, 4) << "the scene goes on once the battle is gone";
}

// The trip away and back: the room is kept with the scene's pending timer,
// which finishes counting only once the room runs again.
TEST(SceneRooms, AKeptRoomResumesItsPendingTimerOnReturn) {
  // Step 25 leaves the room and starts its timer in the same step, so the timer is pending when
  // the room is put away. Step 22 has to keep the room before that, or there would be no scene to
  // come back to.
  const Scene table{{
      {22, {keepRoom(true)}, timer(24, 2)},
      {25, {fadeIntoNextRoom(), gotoRoom(SceneGame::kAway)}, timer(26, 3)},
      {27, {keepRoom(false)}, stay()},
  }};
  SceneGame g;
  auto& stage = g.stage(table, 22);
  stage.marker = scr_dark_marker(300, 200, engine::kNoSprite)->id;
  // Ids, not pointers, are compared after the return, to show that these are the same instances
  // and not new ones from a rebuilt room.
  const engine::InstanceId stageId = stage.id, markerId = stage.marker;
  g.step(3);
  ASSERT_EQ(g.game().roomName(), SceneGame::kAway);
  g.step(40);
  EXPECT_EQ(g.steps(), (Steps{{22, 0}, {25, 2}})) << "nothing of the kept room runs while away";
  ASSERT_TRUE(g.game().gotoRoom(SceneGame::kHere));
  g.step();
  const int back = g.frame();
  g.step(4);
  // The three-frame timer counts on from where it was left. Had it run during the 40 frames away,
  // step 27 would have come as soon as the room was back.
  EXPECT_EQ(g.steps(), (Steps{{22, 0}, {25, 2}, {27, back + 2}}));
  auto* again = g.game().world().find<obj_scenetest_stage>(stageId);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->con, 27);
  engine::Instance* marker = g.game().world().find(markerId);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->x, 300);
  // Released: the next visit builds the room afresh.
  ASSERT_TRUE(g.game().gotoRoom(SceneGame::kAway));
  g.step();
  ASSERT_TRUE(g.game().gotoRoom(SceneGame::kHere));
  g.step();
  EXPECT_FALSE(g.alive(stageId));
  EXPECT_FALSE(g.alive(markerId));
}

}  // namespace
}  // namespace korvanith::scene_test
