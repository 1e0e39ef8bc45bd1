/*
 * Types a page out step by step: creation copies the message pages, applies the current style and
 * starts the alarms, and each typing step moves pos past one letter plus a code in front of it.
 * The draw code reads pos to decide what shows, so nothing here draws. Typing stops at a page end
 * when the typing alarm is set to -1; scr_nextmsg then loads the next page, restarts that alarm
 * and clears formatted so that the page is wrapped before it shows.
 */
#include "dialogue/writer/obj_writer.hpp"
#include "frame/state/flags.hpp"

#include <cmath>

#include "dialogue/dialogue_common.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/text_styles.hpp"
#include "engine/core/utf8.hpp"
#include "engine/core/real.hpp"
#include "engine/core/utf8.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {
namespace {

// The extra frames of the pause codes "^1" to "^9".
double pauseFrames(char32_t digit) {
  static constexpr double kPauses[] = {5, 10, 15, 20, 30, 40, 60, 90, 150};
  if (digit < U'1' || digit > U'9') return 0;
  return kPauses[digit - U'1'];
}

// Letters that never make a letter sound.
bool silentLetter(char32_t c) {
  switch (c) {
    case 0:
    case U' ':
    case U'^':
    case U'!':
    case U'.':
    case U'?':
    case U',':
    case U':':
    case U'/':
    case U'\\':
    case U'|':
    case U'*':
      return true;
    default:
      return false;
  }
}

}  // namespace

ENGINE_REGISTER_OBJECT(obj_writer);

char32_t obj_writer::charAt(double i) const {
  const double n = std::floor(i);
  if (n < 1 || n > static_cast<double>(mystring.size())) return 0;
  return mystring[static_cast<size_t>(n) - 1];
}

std::string obj_writer::mystringUtf8() const { return engine::utf8Of(mystring); }

void obj_writer::onCreate() {
  const GameState& g = global();
  depth = kDepthWriter;
  skippable = engine::req(g.flag[flags::kTextUnskippable], 1) ? 0 : 1;
  f = worldScale();
  textsound = snd_asset(kStandardLetterSound);
  myfont = scr_zq_get_font("main");
  scr_texttype();
  // Taken after scr_texttype, which sets charline, so that a later "\T" code without a portrait
  // can go back to this width.
  originalcharline = charline;
  for (size_t i = 0; i < specx.size(); ++i) {
    specx[i] = 6.0 * static_cast<double>(i);
    specy[i] = 6.0 * static_cast<double>(i);
  }
  // A style's own position counts only when a "\T" code applies it.
  writingx = x;
  writingy = y;
  nstring = g.msg;
  mystring = engine::decodeUtf8(nstring[0]);
  length = static_cast<double>(mystring.size());
  pos = 2;
  alarm[0] = rate;
  if (rate < 3) {
    alarm[2] = 1;
  } else {
    firstnoise = 1;
    scr_textsound();
  }
}

void obj_writer::onAlarm(int index) {
  switch (index) {
    case 0:
      typingStep();
      break;
    case 1:
      if (pos < length + 2) scr_textsound();
      break;
    case 2:
      if (engine::req(firstnoise, 0)) {
        firstnoise = 1;
        scr_textsound();
      }
      break;
    default:
      break;
  }
}

void obj_writer::typingStep() {
  if (rate > 2) {
    alarm[1] = 1;
  } else if (engine::truthy(first_alarm) && pos >= 2) {
    scr_textsound();
  }
  if (engine::rle(pos, length)) alarm[0] = rate;
  // The first alarm only moves past the opening letter, or past a whole code: a page starting with
  // "\E2" goes from pos 2 to 5.
  if (!engine::truthy(first_alarm)) {
    first_alarm = 1;
    pos += charAt(1) == U'\\' ? 3 : 1;
    return;
  }
  const char32_t c = charAt(pos);
  if (c == U'&') {
    pos += 1;
  } else if (c == U'\\') {
    pos += 3;
  } else if (c == U'/') {
    halt = charAt(pos + 1) == U'%' ? 2 : 1;
    alarm[0] = -1;
  }
  const char32_t c2 = charAt(pos);
  if (c2 == U'|') {
    pos += 2;
  } else if (c2 == U'^') {
    const char32_t digit = charAt(pos + 1);
    pos += 2;
    // In "^5A" the step skips the code and shows A, and 30 frames are added to the next wait.
    // After a page end the alarm is -1 and must stay stopped, so no pause is added.
    if (alarm[0] > 0) alarm[0] += pauseFrames(digit);
  }
  pos += 1;
}

void obj_writer::scr_textsound() {
  if (button2_h() && engine::truthy(skippable)) return;
  // At rates up to 2 the sound runs before pos moves, so the letter about to show is at pos; at
  // slower rates alarm 1 runs after the step, and that letter is already at pos - 1.
  char32_t c = rate <= 2 ? charAt(pos) : charAt(pos - 1);
  if (c == U'&') {
    if (rate >= 3) return;
    c = charAt(pos + 1);
  }
  if (silentLetter(c)) return;
  snd_play(SoundRef(textsound));
  game().world().with<obj_face_parent>([](obj_face_parent& face) { face.mouthmove = 1; });
}

void obj_writer::scr_nextmsg() {
  msgno += 1;
  const size_t page = static_cast<size_t>(msgno);
  mystring = page < nstring.size() ? engine::decodeUtf8(nstring[page]) : std::u32string();
  length = static_cast<double>(mystring.size());
  pos = 1;
  alarm[0] = 1;
  halt = 0;
  formatted = 0;
  aster = 0;
  autoaster = 1;
  wxskip = 0;
  sound_played = 0;
  if (rate < 3) {
    firstnoise = 0;
    alarm[2] = 1;
  }
}

std::optional<double> scr_getmsgno() {
  if (!engine::Game::hasCurrent()) return std::nullopt;
  if (auto* w = engine::Game::current().world().first<obj_writer>()) return w->msgno;
  return std::nullopt;
}

}  // namespace korvanith
