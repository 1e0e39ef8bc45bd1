/*
 * Plays a ten-step picture story out of the draw event. onDraw calls runStep, which draws the
 * picture for `con`, advances that step's counter and plays the cues due on it;
 * drawFrameAndOverlay then lays the window frame and the fade on top. The cues steer the story as
 * well as type its text: they start and clear fades and, in steps 4 to 9, move `con` on through
 * nextPicture. Steps 1 to 3 go by the end of a scroll and an alarm instead. Apart from that alarm
 * the timing counts drawn frames.
 */
#include "story/light/legend/obj_legend.hpp"

#include <array>
#include <cmath>
#include <string>

#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/alarms.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/platform/platform.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/startup/obj_switchAsyncHelper.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/double_size.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_legend);

namespace {

using namespace scene;
using Self = obj_legend;

constexpr const char* kSong = "legend.ogg";
constexpr double kSongPitch = 0.95;
constexpr double kSecondPartAt = 19.656;  // seconds into the song
constexpr double kWriterDepth = -10;
constexpr uint32_t kBlack = 0x000000;
constexpr double kLaterFrameRise = 0.05;
constexpr double kSkipFade = 0.08, kSkipSongFade = 15;
constexpr double kSkipFreeSong = 19, kSkipLeave = 20;
constexpr double kFirstScrollEnd = -260, kLastScrollEnd = -110, kLastPanEnd = -60;
constexpr const char* kStoryReturn = "room_castle_front";
constexpr const char* kLogo = "PLACE_LOGO";

// The pictures by number: the first and the last are taller and wider than
// the window they scroll and pan behind.
const std::array<const char*, 8> kPictures = {"",
                                              "spr_legend_world",
                                              "spr_legend_fountain",
                                              "spr_legend_spreading",
                                              "spr_legend_prophecy",
                                              "spr_legend_three",
                                              "spr_legend_balance",
                                              "spr_legend_waiting"};

const Voice kOpening{0, 41}, kLater{0, 40};

// Texts are typed by writers in front of the pictures and the fades.
Action add(Lines text, double x, double y) {
  return [text = std::move(text), x, y](Context& c) {
    fillBeat({text});
    obj_writer* w = c.self.game().world().create<obj_writer>(x, y);
    w->depth = kWriterDepth;
  };
}
Action replace(Lines text, double x, double y) {
  Action clear = removeWriters(), write = add(std::move(text), x, y);
  return [clear, write](Context& c) {
    clear(c);
    write(c);
  };
}
// Only sets the target; drawFrameAndOverlay does the fading, adding `speed` to `chunkamt` each
// drawn frame until it reaches 1. At 0.02 that takes 50 frames from clear, at 0.04 it takes 25.
// Colour and speed stay set, so clearFade() goes back out of the same colour at the same pace
// unless a cue changes them.
Action fadeTo(uint32_t colour, double speed) {
  return does<Self>([colour, speed](Self& s) {
    s.chunkfade = 1;
    s.fadespeed = speed;
    s.fadecolor = colour;
  });
}
Action fadeToBlack(double speed) { return fadeTo(kBlack, speed); }
Action clearFade() {
  return does<Self>([](Self& s) { s.chunkfade = 0; });
}
// The next step with its picture, its counters from the start.
Action nextPicture(double step, double picture) {
  // runStep has already drawn the old picture when its cues run, so the new step begins on the
  // next drawn frame, with `contimer` at 1.
  return does<Self>([step, picture](Self& s) {
    s.con = step;
    s.pic = picture;
    s.contimer = 0;
    s.c_chunkamt = 0;
  });
}

void setSongChecked(engine::Game& game, bool checked) {
  game.world().with<obj_switchAsyncHelper>([checked](obj_switchAsyncHelper& h) { h.docheck = checked; });
}

// Step 1's texts, on the frames of the step.
const Schedule& firstTexts() {
  static const Schedule kTexts{
      at(6, {add(lines(kOpening, 0, {"obj_legend_1"}), 40, 160)}),
      at(220,
         {replace(lines(kOpening, 0, {"obj_legend_2"}), 40, 160), add(lines(kOpening, 0, {"obj_legend_3"}), 220, 160)}),
      at(340,
         {replace(lines(kOpening, 0, {"obj_legend_4"}), 40, 160), add(lines(kOpening, 0, {"obj_legend_5"}), 220, 160)}),
      at(460, {replace(lines(kOpening, 0, {"obj_legend_6"}), 80, 160)}),
  };
  return kTexts;
}

// Steps 2 to 10 on their own counters (step 3 runs at once, in one frame).
const Schedule& stepCues(int step) {
  // Indexed by step number, hence the unused entry 0 and the empty ones for steps 1 and 3, which
  // runStep handles itself.
  static const std::array<Schedule, obj_legend::kSteps + 1> kCues{{
      {},
      {},
      {at(40, {removeWriters()})},
      {},
      {at(270, {replace(lines(kLater, 0, {"obj_legend_8"}), 70, 160)}), at(276, {nextPicture(5, 2)})},
      {at(120, {fadeToBlack(0.02)}), at(130, {replace(lines(kLater, 0, {"obj_legend_9"}), 40, 80)}),
       at(210, {clearFade(), does<Self>([](Self& s) { s.fadespeed = 0.2; })}), at(230, {fadeTo(engine::kWhite, 0.03)}),
       at(275, {replace(lines(kLater, 0, {"obj_legend_10"}), 80, 185), does<Self>([](Self& s) {
                  // The white fade began at 230 and, at 0.03 a frame, is full 34 frames later, at
                  // 263. The window frame is dropped and the picture changed only after that.
                  s.fadespeed = 0.05;
                  s.chunkfade = 0;
                  s.border = 0;
                }),
                nextPicture(6, 3)})},
      {at(138, {replace(lines(kLater, 0, {"obj_legend_11"}), 80, 185)}),
       at(276, {replace(lines(kLater, 0, {"obj_legend_12"}), 60, 185)}),
       at(414, {replace(lines(kLater, 0, {"obj_legend_13"}), 80, 185)}), at(520, {fadeToBlack(0.04)}),
       at(551, {replace(lines(kLater, 0, {"obj_legend_14"}), 40, 185), clearFade(), nextPicture(7, 4)})},
      {at(138, {replace(lines(kLater, 0, {"obj_legend_15"}), 80, 185)}), at(246, {fadeToBlack(0.04)}),
       at(277, {removeWriters(), clearFade(), nextPicture(8, 5)})},
      {at(4, {replace(lines(kLater, 0, {"obj_legend_16"}), 20, 185)}),
       at(69, {add(lines(kLater, 0, {"obj_legend_17"}), 110, 185)}),
       at(138, {add(lines(kLater, 0, {"obj_legend_18"}), 200, 185)}), at(246, {fadeToBlack(0.04)}),
       at(277, {replace(lines(kLater, 0, {"obj_legend_19"}), 40, 185), clearFade(), nextPicture(9, 6)})},
      {at(138, {replace(lines(kLater, 0, {"obj_legend_20"}), 40, 185)}),
       at(276, {replace(lines(kLater, 0, {"obj_legend_21"}), 80, 185)}),
       at(414, {replace(lines(kLater, 0, {"obj_legend_22"}), 80, 185), fadeToBlack(0.04)}),
       at(552, {does<Self>([](Self& s) {
                  // `yoff` still holds the -260 that step 1's scroll ended on. Step 10 scrolls
                  // from 0 down to -110, so without this reset it would start past its end and
                  // never move.
                  s.xoff = s.yoff = s.ytimer = s.xtimer = 0;
                  s.fadespeed = 0.02;
                  s.chunkfade = 0;
                  s.border = 1;
                }),
                nextPicture(10, 7), replace(lines(kLater, 0, {"obj_legend_23"}), 40, 160)})},
      {at(138, {replace(lines(kLater, 0, {"obj_legend_24"}), 80, 160)}),
       at(276, {replace(lines(kLater, 0, {"obj_legend_25"}), 80, 160)}),
       at(444, {replace(lines(kLater, 0, {"obj_legend_26"}), 40, 160)}),
       at(640, {replace(lines(kLater, 0, {"obj_legend_27"}), 40, 160)}), at(760, {fadeToBlack(0.02)}),
       at(880, {does<Self>([](Self& s) {
            // A skip frees the song, clears the flag and changes the room on its own count;
            // without this test, here and at 960, both exits would run.
            if (s.skipped != 0) return;
            snd_free(global().currentsong[0]);
            global().flag[flags::kTextUnskippable] = 0;
            s.game().world().create<obj_fadeout>(0, 0)->fadespeed = 0.02;
          })}),
       at(960, {does<Self>([](Self& s) {
            if (s.skipped != 0) return;
            if (engine::req(global().plot, obj_legend::kStoryTripPlot)) {
              s.game().world().create<obj_persistentfadein>(0, 0);
              s.game().gotoRoom(kStoryReturn);
            } else {
              s.game().gotoRoom(kLogo);
            }
          })})},
  }};
  return kCues[static_cast<std::size_t>(step)];
}

// Every 4th frame of `timer`, `offset` moves 2 px towards `end`.
void scrollEvery4th(double& timer, double& offset, double end) {
  timer += 1;
  if (timer < 4) return;
  timer = 0;
  if (offset > end) offset -= 2;
}

bool onMacOs(engine::Game& game) {
  const engine::Platform* p = game.platform();
  return p && p->osType() == engine::OsType::MacOs;
}

}  // namespace

// Rounds down, so 0.3 gives 0.25 and 0.99 gives 0.75. The cap is needed because `c_chunkamt` keeps
// growing after its picture is fully shown: step 6 adds 0.05 a frame from 276 to 551 and ends far
// above 1.
double obj_legend::quarterStep(double amount) {
  // A hair of slack keeps 1 - 25 x 0.02 on its quarter.
  return std::min(1.0, std::floor(amount * 4 + 1e-9) / 4);
}

void obj_legend::onCreate() {
  GameState& g = global();
  showAtDoubleSize(game());
  // Slot 0 holds the loaded song and slot 1 the playing sound. Pitch and freeing go through slot
  // 0; pause, seek, resume and volume go through slot 1.
  g.currentsong[0] = snd_init(kSong);
  snd_pitch(g.currentsong[0], kSongPitch);
  g.currentsong[1] = mus_play(g.currentsong[0]);
  if (scr_is_switch_os()) game().world().create<obj_switchAsyncHelper>(0, 0);
  // Both ways out must set this back to 0: frame 19 of a skip, and frame 880 of step 10.
  g.flag[flags::kTextUnskippable] = 1;
  g.typer = kOpening.typer;
  ingame = engine::req(g.plot, kStoryTripPlot) ? 1 : 0;
}

// Without graphics nothing is drawn, but runStep's counters and cues go on. `pic` must stay within
// 1 to 7, as it indexes `kPictures` directly.
void obj_legend::drawPicture(double px, double py, int laterFrames) {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  const engine::SpriteIndex sprite = game().sprites().find(kPictures[static_cast<std::size_t>(pic)]);
  gfx->drawSprite(sprite, 0, px, py);
  // The second frame, and with two later frames the third over it.
  if (laterFrames == 1) gfx->drawSpriteExt(sprite, 1, px, py, 1, 1, 0, engine::kWhite, quarterStep(c_chunkamt));
  if (laterFrames == 2) {
    gfx->drawSpriteExt(sprite, 1, px, py, 1, 1, 0, engine::kWhite, 1);
    gfx->drawSpriteExt(sprite, 2, px, py, 1, 1, 0, engine::kWhite, quarterStep(c_chunkamt));
  }
}

void obj_legend::runStep() {
  GameState& g = global();
  const int step = static_cast<int>(con);
  if (step == 1) {
    textimer += 1;
    drawPicture(60, 48 + yoff, 0);
    scrollEvery4th(ytimer, yoff, kFirstScrollEnd);
    scene::playSchedule(*this, textimer, firstTexts());
    // The scroll needs 130 moves of 2 px, one every 4 frames, so it ends at `textimer` 520, after
    // the last text at 460. Only from then on does `contimer` count: the song pauses 39 frames
    // later and step 2 follows 60 frames after that.
    if (yoff > kFirstScrollEnd) return;
    contimer += 1;
    if (contimer >= 40) {
      snd_pause(g.currentsong[1]);
      setSongChecked(game(), false);
    }
    if (engine::req(contimer, 100)) {
      con = 2;
      contimer = 0;
      // Step 2 has no cue that moves `con`; the alarm does it, raising 2 to 3. Its 90 steps leave
      // room for the fade, which is full after 50 frames at the starting speed of 0.02, and for
      // the cue that removes the text at 40.
      chunkfade = 1;
      alarm[kStepAlarm] = 90;
    }
    return;
  }
  if (step == 3) {
    pic = 2;
    snd_seek(g.currentsong[1], kSecondPartAt);
    snd_resume(g.currentsong[1]);
    setSongChecked(game(), true);
    con = 4;
    contimer = 0;
    chunkfade = 0;
    g.typer = kLater.typer;
    Context here{*this, con};
    add(lines(kLater, 0, {"obj_legend_7_0", "obj_legend_7_1"}), 40, 160)(here);
    return;
  }
  contimer += 1;
  switch (step) {
    case 2:
      drawPicture(60, 48 + yoff, 0);
      break;
    case 4:
      drawPicture(60, 28, 0);
      break;
    case 5:
      c_chunkamt += kLaterFrameRise;
      // The black that starts at 120 is full by 169, so the picture drops out after 200 unseen.
      // When the black clears at 210, no picture is left behind the text.
      if (contimer <= 200) drawPicture(60, 28, 1);
      break;
    case 6:
    case 9:
      if (contimer >= 276) c_chunkamt += kLaterFrameRise;
      drawPicture(0, 0, 1);
      break;
    case 7:
      if (contimer >= 138) c_chunkamt += kLaterFrameRise;
      drawPicture(0, 0, 1);
      break;
    case 8:
      // The second frame fades in from 69, the third from 138 over a full second.
      if (engine::req(contimer, 138)) c_chunkamt = 0;
      if (contimer >= 69) c_chunkamt += kLaterFrameRise;
      drawPicture(0, 0, contimer >= 138 ? 2 : (contimer >= 69 ? 1 : 0));
      break;
    case 10:
      // The vertical scroll makes 55 moves and is done at frame 220. The sideways pan waits for
      // the text at 444, then makes 30 moves and ends at 563, well before the fade at 760.
      drawPicture(60 + xoff, 28 + yoff, 0);
      scrollEvery4th(ytimer, yoff, kLastScrollEnd);
      if (contimer >= 444) scrollEvery4th(xtimer, xoff, kLastPanEnd);
      break;
    default:
      break;
  }
  if (step >= 2 && step <= kSteps) scene::playSchedule(*this, contimer, stepCues(step));
}

void obj_legend::drawFrameAndOverlay() {
  engine::Graphics* gfx = game().graphics();
  if (gfx && engine::req(border, 1)) {
    // The four rectangles leave x 60 to 259 and y 28 to 137 open, the window that steps 1 to 4 and
    // 10 draw their pictures behind.
    gfx->setColour(kBlack);
    gfx->setAlpha(1);
    gfx->drawRectangle(-10, -10, 330, 27, false);
    gfx->drawRectangle(-10, 138, 330, 400, false);
    gfx->drawRectangle(-10, -10, 59, 300, false);
    gfx->drawRectangle(260, -10, 400, 300, false);
  }
  // `chunkamt` starts at 1 with `chunkfade` 0, so the legend opens out of black over 50 frames. A
  // last step may carry it a little past 1, which quarterStep() caps.
  if (engine::req(chunkfade, 0) && chunkamt > 0) chunkamt -= fadespeed;
  if (engine::req(chunkfade, 1) && chunkamt < 1) chunkamt += fadespeed;
  if (gfx) {
    gfx->setColour(fadecolor);
    gfx->setAlpha(quarterStep(chunkamt));
    gfx->drawRectangle(-10, -10, 330, 330, false);
    gfx->setAlpha(1);
    gfx->setColour(engine::kWhite);
  }
}

void obj_legend::skip() {
  GameState& g = global();
  // Ten drawn frames without a confirm press must pass before a press can skip; a frame with a
  // press does not lower the buffer.
  if (skip_buffer > 0) {
    if (!button1_p()) skip_buffer -= 1;
    return;
  }
  if (button1_p() && skipped == 0) {
    skipped = 1;
    skiptimer = 0;
    game().world().create<obj_fadeout>(0, 0)->fadespeed = kSkipFade;
    mus_volume(g.currentsong[1], 0, kSkipSongFade);
  }
  if (skipped == 0) return;
  skiptimer += 1;
  if (engine::req(skiptimer, kSkipFreeSong)) {
    snd_free(g.currentsong[0]);
    g.flag[flags::kTextUnskippable] = 0;
  }
  if (engine::req(skiptimer, kSkipLeave)) game().gotoRoom(kLogo);
}

// The legend's logic lives in its drawing, once a drawn frame.
void obj_legend::onDraw() {
  // `skiptimer` is read here before skip() raises it, so on macOS the one frame left undrawn is
  // the last, where the count goes from 19 to 20. skip() stands outside the `draw_screen` test so
  // that it still gets there.
  if (onMacOs(game())) draw_screen = skiptimer < kSkipFreeSong;
  if (draw_screen) {
    runStep();
    if (!alive()) return;
    drawFrameAndOverlay();
  }
  if (engine::req(ingame, 0)) skip();
}

void obj_legend::onAlarm(int index) {
  if (index == kStepAlarm) con += 1;
}

void obj_legend::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, textimer);
  ENGINE_FIELD(v, contimer);
  ENGINE_FIELD(v, pic);
  ENGINE_FIELD(v, yoff);
  ENGINE_FIELD(v, xoff);
  ENGINE_FIELD(v, c_chunkamt);
  ENGINE_FIELD(v, border);
  ENGINE_FIELD(v, chunkamt);
  ENGINE_FIELD(v, chunkfade);
  ENGINE_FIELD(v, fadespeed);
  ENGINE_FIELD(v, ingame);
  ENGINE_FIELD(v, skipped);
  ENGINE_FIELD(v, skiptimer);
  ENGINE_FIELD(v, skip_buffer);
}

}  // namespace korvanith
