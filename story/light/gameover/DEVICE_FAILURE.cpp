/*
 * Runs the game-over dialogue: an opening, a question with two answers, then either a white fade
 * and a reload, or a last song in the dark before the game ends. onStep plays the table in
 * screen(), which moves EVENT, then handles the dark wait and the hurrying of text. Timed waits
 * park EVENT on a number without a row, and onAlarm adds one to reach the next. A count in
 * tempflag shortens the sequence once the player has accepted before, and onDraw paints the fade
 * that the accept step starts.
 */
#include "story/light/gameover/DEVICE_FAILURE.hpp"

#include <array>

#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "dialogue/writer/writer_hurry.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pad_constants.hpp"
#include "engine/object/alarms.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "save/files/ossafe.hpp"
#include "save/save_file/save_file.hpp"
#include "story/intro/DEVICE_CHOICE.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(DEVICE_FAILURE);

namespace {

using namespace scene;
using Self = DEVICE_FAILURE;

constexpr double kTrophyGameOver = 13;
constexpr double kChooserX = 100, kChooserY = 120;
constexpr double kTextStyle = 667;
constexpr double kJapaneseQuestionShift = 44;
constexpr double kLongestWait = 2040;  // frames of the last song at most
constexpr double kPadFrom = 90, kRestartAfter = 100, kSongFadeOnRestart = 80;
constexpr int kHurryLetters = 2;
constexpr double kHurryFrom = 0, kHurryTo = 4;
constexpr double kRefusal = 26, kInTheDark = 28;

// The count goes up in step 8, when the player accepts, so it is still 0 throughout the first game
// over up to that point.
bool onRetry() { return global().tempflag[tempflags::kGameOverRetries] >= 1; }

const Voice kGlowing{0, kTextStyle};

// On a retry the text is removed in the step that made it, so the step that follows is not held up
// by a writer.
Action destroyWritersOnRetry() {
  return [remove = removeWriters()](Context& c) {
    if (onRetry()) remove(c);
  };
}

// The same two-answer chooser as the intro's; it sets `choice` to -1 when
// made and to the answer once confirmed.
void askTheQuestion(Context& c) { c.self.game().world().create<DEVICE_CHOICE>(kChooserX, kChooserY); }

}  // namespace

const Scene& DEVICE_FAILURE::screen() {
  static const Scene kScreen{{
      {0, {}, to(1)},
      {1,
       {freeSongs(), loopSong("AUDIO_DRONE.ogg"), set(&GameState::fc, 0),
        narrate({lines(kGlowing, 0, {"DEVICE_FAILURE_opening"})}, 70, 80), destroyWritersOnRetry()},
       to(2)},
      {2,
       {},
       noWriter(),
       {choose([](Context&) { return onRetry(); },
               narrate({lines(kGlowing, 0, {"DEVICE_FAILURE_question_retry"})}, 40, 80), does<Self>([](Self& s) {
                 // Only the first question stands further right in Japanese.
                 fillBeat({lines(kGlowing, 0, {"DEVICE_FAILURE_question"})});
                 const engine::ViewSpec& view = s.game().room().view;
                 s.game().world().create<obj_writer>(view.x + 40 + s.JA_XOFF, view.y + 80);
               }))},
       timer(3, [](Context&) { return onRetry() ? 15.0 : 30.0; })},
      {4, {askTheQuestion}, to(5)},
      {5, {}, until([](Context&) { return global().choice >= 0; }), {removeWriters()}, pick([](Context&) {
         // The chooser sets the answer to -1 when made, so the wait above cannot pass on an old
         // one. 0 accepts; any other answer goes to the refusal.
         return to(engine::req(global().choice, 0) ? 6.0 : kRefusal);
       })},
      {6,
       {freeSongs(), setFlag(flags::kTextUnskippable, 1),
        narrate({lines(kGlowing, 0, {"DEVICE_FAILURE_accept"})}, 50, 80), destroyWritersOnRetry()},
       timer(7, [](Context&) { return onRetry() ? 1.0 : 30.0; })},
      {8,
       {does<Self>([](Self& s) {
         // Read before the count is raised below; afterwards it would be true even the first time.
         const bool retry = onRetry();
         s.WHITEFADE = 1;
         // Either fade is complete before its alarm: 0.01 needs about 100 of the 120 frames, 0.03
         // about 34 of the 45.
         s.FADEUP = retry ? 0.03 : 0.01;
         engine::setAlarm(s, kStepAlarm, retry ? 45 : 120);
         // Parked by hand, as a timer would do it; the alarm then takes EVENT to 10.
         s.EVENT = 9;
         global().tempflag[tempflags::kGameOverRetries] += 1;
       })},
       stay()},
      {10,
       {does<Self>([](Self& s) {
         scr_windowcaption(scr_zq_get_lang_string("DEVICE_FAILURE_caption_reload"));
         // Moved on before the load, so that step 10 cannot start it a second time.
         s.EVENT = 11;
         scr_tempload();
       })},
       stay()},
      {kRefusal, {freeSongs(), narrate({lines(kGlowing, 0, {"DEVICE_FAILURE_refuse"})}, 60, 80)}, to(27)},
      {27,
       {},
       noWriter(),
       {does<Self>([](Self& s) {
         const double stream = snd_init(s.darkness_song);
         global().currentsong[0] = stream;
         global().currentsong[1] = mus_play(stream);
         // Both start afresh with the song, because waitInTheDark judges by them whether it was
         // heard and how long it has lasted.
         s.DARK_WAIT = 0;
         s.darkness_heard = false;
       })},
       to(kInTheDark)},
  }};
  return kScreen;
}

void DEVICE_FAILURE::onCreate() {
  GameState& g = global();
  g.flag[flags::kTextMood] = 0;
  g.flag[flags::kTextUnskippable] = 1;
  g.typer = kTextStyle;
  // The comma makes localization ready before `lang` is read. The first question then starts 40 +
  // 44 = 84 px into the view in Japanese and 40 px in otherwise.
  JA_XOFF = (ensureLocalization(), localization().lang == "ja" && !onRetry()) ? kJapaneseQuestionShift : 0;
  scr_windowcaption(scr_zq_get_lang_string("DEVICE_FAILURE_caption"));
  reportTrophy(kTrophyGameOver);
}

void DEVICE_FAILURE::hurryTheText() {
  // Covers the opening and the question; from 5 on, with the chooser up, holding the button no
  // longer hurries text.
  if (EVENT < kHurryFrom || EVENT > kHurryTo || !button2_h()) return;
  game().world().with<obj_writer>([](obj_writer& w) { hurryWriter(w, kHurryLetters); });
}

void DEVICE_FAILURE::waitInTheDark() {
  if (!engine::req(EVENT, kInTheDark)) return;
  DARK_WAIT += 1;
  GameState& g = global();
  const bool playing = snd_is_playing(g.currentsong[1]);
  // A song that never played is not over: the fixed wait ends the game then.
  // A missing or unreadable song plays as silence that is over by the next
  // frame, so it counts as heard only when it still plays a frame after it
  // began.
  if (playing && DARK_WAIT >= 2) darkness_heard = true;
  // Ends on whichever comes first: the song heard and now over, or 2040 frames. EVENT moves to 29,
  // so later steps leave this method at its first test and the end is asked for once.
  if (DARK_WAIT >= kLongestWait || (darkness_heard && !playing)) {
    EVENT = kInTheDark + 1;
    ossafe_game_end();
    return;
  }
  // The rest is for consoles, where a button press can cut the wait short.
  if (!g.is_console) return;
  if (!restart && DARK_WAIT >= kPadFrom) {
    const obj_gamecontroller* pads = game().world().first<obj_gamecontroller>();
    const engine::Input* input = game().input();
    if (pads && input) {
      const int pad = static_cast<int>(pads->gamepad_id);
      for (int button = engine::gp::kFirstButton; button < engine::gp::kFirstButton + engine::gp::kButtonCount;
           ++button) {
        if (!input->padPressed(pad, button)) continue;
        // Buttons bound to none of the three actions are passed over; shoulderlb counts whatever
        // the bindings are.
        const bool bound = engine::req(button, g.button0) || engine::req(button, g.button1) ||
                           engine::req(button, g.button2) || button == engine::gp::shoulderlb;
        if (!bound) continue;
        mus_volume(g.currentsong[1], 0, kSongFadeOnRestart);
        restart = true;
        break;
      }
    }
  }
  // The count reaches 1 on the press's own step, so the end comes 99 steps after it, unless the
  // song or the longest wait runs out first.
  if (restart) {
    restart_timer += 1;
    if (restart_timer == kRestartAfter) {
      EVENT = kInTheDark + 1;
      ossafe_game_end();
    }
  }
}

void DEVICE_FAILURE::onStep() {
  runner_.play(*this, EVENT, screen());
  waitInTheDark();
  hurryTheText();
}

void DEVICE_FAILURE::onAlarm(int index) {
  if (index == kStepAlarm) EVENT += 1;
}

void DEVICE_FAILURE::onDraw() {
  if (engine::Graphics* gfx = game().graphics()) {
    // Black until the accept step sets WHITEFADE to 1.
    gfx->setColour(engine::req(WHITEFADE, 1) ? engine::kWhite : 0);
    gfx->setAlpha(FADEFACTOR);
    gfx->drawRectangle(-10, -10, 999, 999, false);
    gfx->setAlpha(1);
  }
  // Stands outside the graphics test, so the fade advances even with nothing to draw on. Growth
  // stops once 1 is reached, which may be passed by less than one step.
  if (FADEUP > 0 && FADEFACTOR < 1) FADEFACTOR += FADEUP;
}

void DEVICE_FAILURE::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, EVENT);
  ENGINE_FIELD(v, FADEFACTOR);
  ENGINE_FIELD(v, WHITEFADE);
  ENGINE_FIELD(v, FADEUP);
  ENGINE_FIELD(v, DARK_WAIT);
  ENGINE_FIELD(v, restart_timer);
  ENGINE_FIELD(v, JA_XOFF);
}

}  // namespace korvanith
