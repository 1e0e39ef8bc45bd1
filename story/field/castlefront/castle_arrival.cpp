// The castle front's first part: the walk up, the voice from the dark, the
// hooded stranger's question and the legend, heard or skipped (steps 1 to 38).
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "story/field/castlefront/obj_darkcastle_event.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_darkcastle_event;

// Shared by both branches of `voiceFromTheDark`, so the text stands in the same place in either
// mode.
constexpr double kNarrationX = 200, kNarrationY = 100;
// The voice from the dark: no portrait, large letters typed slowly and low.
const scene::Voice kVoiceFromTheDark{0, 42, nullptr, false};
// The stranger's question is opened as a bare message in step 12, so its style and portrait are
// set from these two values instead of coming with a voice.
constexpr double kHoodedStyle = 6;
constexpr double kZiriruPortrait = 2;

// The voice cannot be hurried, except in the debug mode.
scene::Action voiceFromTheDark(const std::vector<scene::Lines>& parts) {
  using namespace scene;
  // The test is a function, so it is made when the step runs. A plain `if` here would be settled
  // while the list is being built.
  return choose([](Context&) { return scr_debug(); }, narrate(parts, kNarrationX, kNarrationY, 1),
                narrate(parts, kNarrationX, kNarrationY, 0));
}

}  // namespace

// Each timer waits under the number it is given and goes on one higher, so `timer(9, 85)` leads to
// step 10. In step 8 the two markers and the view move up by the same 4, and the pan's 70 frames
// end before the 85 are over. Steps 22 to 27 enclose the trip to the legend: `keepRoom(true)` must
// come before leaving and `keepRoom(false)` after the return. No step in this list leads to 30;
// like 37 it hands over to 40, the first step of `firstBattle`.
std::vector<scene::Step> obj_darkcastle_event::arrival() {
  using namespace scene;
  // Bound to the fields and not to ids, because `r` has no marker until step 8 makes it, long
  // after this list is built.
  const Actor dava = held(&Self::k), zared = held(&Self::s), hooded = held(&Self::r);
  // Used for the talk from step 12 on; the beats of steps 4 and 6 keep the default box.
  const Box bottom{1};
  return {
      {2, {does(&Self::keepCorner), halt(dava), halt(zared)}, timer(3, 30)},
      {4,
       {ownCamera(true), beat({lines(voices::zared, 0, {"obj_darkcastle_event_4_0", "obj_darkcastle_event_4_1"})})},
       noBox(),
       {voiceFromTheDark({lines(kVoiceFromTheDark, 0, {"obj_darkcastle_event_5_0"})})},
       to(6)},
      {6, {}, noWriter(), {beat({lines(voices::zared, 9, {"obj_darkcastle_event_6_0"})})}, to(7)},
      {7,
       {},
       noBox(),
       {voiceFromTheDark({lines(kVoiceFromTheDark, 0, {"obj_darkcastle_event_7_0", "obj_darkcastle_event_7_1"})})},
       to(8)},
      {8,
       {},
       noWriter(),
       {makeMarker(&Self::r, 495, 310, "spr_ziriru_hood"), scene::depth(hooded, 100), motion(dava, 0, -4),
        motion(zared, 0, -4), animate(dava, 0.1), animate(zared, 0.1), pan(0, -4, 70)},
       timer(9, 85)},
      {10, {halt(dava), halt(zared)}, timer(11, 30)},
      {12,
       {[](Context&) {
          // These must be set before the message opens, as it brings no voice with it.
          GameState& g = global();
          g.typer = kHoodedStyle;
          g.fc = kZiriruPortrait;
          g.fe = 0;
          // Stays on through the hooded scenes; step 87 of `firstBattle` clears it once the hood
          // is off.
          g.flag[flags::kPortraitSet2] = 1;
        },
        message(120, bottom)},
       noBox().holding(20),
       {fadeOut(0.01)},
       timer(21, 100)},
      {22, {keepRoom(true)}, timer(24, 2)},
      {25, {does(&Self::leaveForTheLegend)}, timer(26, 3)},
      {27, {set(&GameState::plot, story::kBackFromLegend), keepRoom(false)}, timer(28, 60)},
      {29,
       {beat({lines(voices::ziriru, 0,
                    {"obj_darkcastle_event_29_0", "obj_darkcastle_event_29_1", "obj_darkcastle_event_29_2",
                     "obj_darkcastle_event_29_3", "obj_darkcastle_event_29_4"})},
             bottom)},
       noBox().holding(35),
       {show(zared, "spr_zaredr_dark")},
       timer(36, 50)},
      {30, {}, noBox(), to(40)},
      {37,
       {show(zared, "spr_zaredu_dark"),
        beat({lines(voices::zared, 0, {"obj_darkcastle_event_37_0"}),
              lines(voices::ziriru, 1, {"obj_darkcastle_event_37_2"}),
              lines(voices::zared, 0, {"obj_darkcastle_event_37_4", "obj_darkcastle_event_37_5"}),
              lines(voices::ziriru, 1, {"obj_darkcastle_event_37_7"}),
              lines(voices::zared, 0,
                    {"obj_darkcastle_event_37_9", "obj_darkcastle_event_37_10", "obj_darkcastle_event_37_11"}),
              lines(voices::ziriru, 0, {"obj_darkcastle_event_37_13"}),
              lines(voices::zared, 0,
                    {"obj_darkcastle_event_37_15", "obj_darkcastle_event_37_16", "obj_darkcastle_event_37_17",
                     "obj_darkcastle_event_37_18"}),
              lines(voices::ziriru, 1, {"obj_darkcastle_event_37_20"})},
             bottom)},
       noBox().holding(38),
       to(40)},
  };
}

}  // namespace korvanith
