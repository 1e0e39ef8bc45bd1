// The writer's frame: input, the page set-up and wrap, the skip, the walk
// over the revealed part (drawing letters and running the codes), and
// confirm.
#include <cmath>
#include <string>

#include "dialogue/dialogue_common.hpp"
#include "frame/state/flags.hpp"
#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/box/obj_smallface.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "dialogue/text_styles.hpp"
#include "engine/core/utf8.hpp"
#include "dialogue/writer/writer_codes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/input/pad_glyphs.hpp"

namespace korvanith {

// Runs in a fixed order: wrap a new page, apply a skip, walk the revealed text, then act on
// confirm. The walk sets halt from the page end it meets, so a confirm is judged against the text
// as it stands this frame.
void obj_writer::onDraw() {
  GameState& g = global();
  bool confirm = button1_p();
  bool cancel = button2_h();
  if ((engine::req(g.flag[flags::kAutoMash], 1) || engine::truthy(g.debug)) && button3_h()) {
    // While button 3 is held the timer flips each frame, and it forces confirm and cancel only on
    // the flip back to 0, which is every second frame.
    automash_timer = engine::truthy(automash_timer) ? 0 : 1;
    if (!engine::truthy(automash_timer)) {
      confirm = true;
      cancel = true;
    }
  }
  if (!engine::truthy(formatted)) {
    setUpPage();
    wrapPage();
    if (engine::Trace* t = engine::activeTrace()) tracePage(*t);
  }
  if (engine::req(halt, 0) && cancel && pos < length && engine::truthy(skippable)) skipme = 1;
  if (engine::truthy(skipme)) {
    // One past the last character shows the whole page, and with both alarms stopped no later
    // typing step or letter sound follows.
    pos = length + 1;
    alarm[0] = -1;
    alarm[1] = -1;
  }
  // The walk may have destroyed the writer, so nothing more is done with it this frame.
  if (!walk()) return;
  // siner is 0 until the first draw ends, so a press that is still new on that draw cannot confirm
  // the first page.
  if (!engine::req(halt, 0) && confirm && siner > 0) {
    if (engine::req(halt, 1)) {
      if (auto* face = game().world().find<obj_smallface>(smallface)) face->getrid = 1;
      faced = 0;
      scr_nextmsg();
    } else if (engine::req(halt, 2)) {
      if (auto* face = game().world().find<obj_smallface>(smallface)) face->destroy();
      if (engine::truthy(facer)) game().world().with<obj_face>([](obj_face& face) { face.destroy(); });
      destroy();
      return;
    }
  }
  skipme = 0;
  siner += 1;
}

// Starts over from the first character every frame, so pen, colour and codes are worked out again
// each time. Codes that must act once, such as a sound or a small face, guard themselves with
// sound_played, faced or halt 5.
bool obj_writer::walk() {
  engine::Graphics* gfx = game().graphics();
  if (gfx) gfx->setFont(myfont);
  double penx = writingx;
  double peny = writingy;
  colorchange = 0;
  // The pen's place matters only to what is drawn.
  const bool shows = game().drawingShows();
  bool ended = false;  // a page end was reached
  const double revealed = std::min(pos - 1, length);
  for (double i = 1; i <= revealed; i += 1) {
    const char32_t c = charAt(i);
    if (c == U'&') {
      penx = writingx + (engine::truthy(wxskip) ? 58 * f : 0);
      peny += vspace;
      continue;
    }
    if (c == U'/') {
      halt = charAt(i + 1) == U'%' ? 2 : 1;
      // Text after the page end never shows; a skip may still reach a "%%".
      if (charAt(i + 1) == U'%' && charAt(i + 2) == U'%' && i + 2 <= revealed) {
        // With "/%%" as characters 10 to 12 of 12, typing stops at pos 11 and waits for confirm; a
        // skip puts pos at 13 and closes the writer at once.
        destroy();
        return false;
      }
      ended = true;
      break;
    }
    if (c == U'%') {
      if (charAt(i + 1) == U'%') {
        destroy();
        return false;
      }
      if (charAt(i - 1) == U'/') continue;
      // A single "%" moves on without confirm. The page the loop was reading is replaced here, so
      // the walk has to end, and the new page waits for the next draw.
      scr_nextmsg();
      return true;
    }
    if (c == U'|') {
      penx += hspace;
      continue;
    }
    if (c == U'^') {
      // The digit is only passed over, since its pause was spent in typing.
      i += 1;
      continue;
    }
    if (c == U'\\') {
      const char32_t code = charAt(i + 1);
      const char32_t arg = charAt(i + 2);
      // Two here and one from the loop pass the whole three-character code.
      i += 2;
      if (!runCode(code, arg, penx, peny)) return false;
      if (engine::req(halt, 5)) ended = true;
      continue;
    }
    drawLetter(c, penx, peny, i == 1);
    if (shows) penx += advanceOf(c);
  }
  // A box page must end somewhere: one that runs out without a page end
  // waits for confirm and then closes, so that no box hangs. The battle
  // panel's line is the exception: it stays until the battle removes it.
  if (!ended && boxWriter() && engine::req(halt, 0) && pos > length && !game().world().exists<obj_smallface>() &&
      !engine::truthy(global().fighting)) {
    engine::logOnce("writer-no-end-" + mystringUtf8(),
                    "obj_writer: page \"" + mystringUtf8() + "\" has no page end; closing the box after confirm");
    halt = 2;
  }
  return true;
}

bool obj_writer::runCode(char32_t code, char32_t arg, double& penx, double& peny) {
  GameState& g = global();
  engine::Game& gm = game();
  // -1 marks an argument that is no digit; the codes that index an array with it test for that
  // first.
  const int digit = (arg >= U'0' && arg <= U'9') ? static_cast<int>(arg - U'0') : -1;
  switch (code) {
    case U'E':
      if (auto e = expressionOfLetter(arg)) g.fe = *e;
      break;
    case U'F':
      if (auto p = portraitOfLetter(arg)) {
        g.fc = *p;
        if (boxWriter()) penx = engine::req(g.fc, 0) ? x : portraitTextX();
      }
      break;
    case U'T':
      if (auto style = styleOfLetter(arg)) {
        g.typer = *style;
        scr_texttype();
      } else {
        engine::logOnce(std::string("writer-style-letter-") + engine::utf8Of(arg),
                        "obj_writer: \"\\T" + engine::utf8Of(arg) + "\" selects no text style");
      }
      if (boxWriter()) {
        if (engine::req(g.fc, 0)) {
          // scr_texttype has just overwritten charline, so the width kept at creation is put back.
          charline = originalcharline;
          penx = x;
        } else {
          // Later lines then start 58 * f right of writingx, 116 in the dark world, to clear the
          // portrait.
          wxskip = 1;
        }
      }
      break;
    case U's':
      if (arg == U'0' || arg == U'1') skippable = arg == U'1' ? 1 : 0;
      break;
    case U'c':
      switch (arg) {
        case U'R': xcolor = 255; break;
        case U'B': xcolor = 16711680; break;
        case U'Y': xcolor = 65535; break;
        case U'G': xcolor = 65280; break;
        case U'W': xcolor = 16777215; break;
        case U'X': xcolor = 0; break;
        case U'0': xcolor = mycolor; break;
        default: break;
      }
      // Makes drawLetter use xcolor in place of mycolor until the next walk resets it.
      colorchange = 1;
      break;
    case U'C':
      // Opened once per page: a choice without a box leaves the writer at 5
      // until its creator ends it, and must not open again.
      if (!engine::req(halt, 5)) {
        if (arg == U'1') {
          if (!gm.world().exists<obj_choicer_old>()) choicer = gm.world().create<obj_choicer_old>(0, 0)->id;
          halt = 5;
        } else if (arg == U'2' || arg == U'3' || arg == U'4') {
          if (!gm.world().exists<obj_choicer_neo>()) {
            auto* box = gm.world().create<obj_choicer_neo>(0, 0);
            // "\C3" asks for a total of 2: the argument less one.
            box->choicetotal = static_cast<double>(arg - U'0') - 1;
            choicer = box->id;
          }
          // Set even when a box was already there; confirm then does nothing in onDraw, which acts
          // on it only at 1 and 2.
          halt = 5;
        } else {
          engine::logOnce(std::string("writer-choice-") + engine::utf8Of(arg),
                          "obj_writer: \"\\C" + engine::utf8Of(arg) + "\" opens no choice box");
        }
      }
      break;
    case U'M':
      if (digit >= 0) g.flag[flags::kTextMood] = digit;
      break;
    case U'S':
      if (digit >= 0 && !engine::truthy(sound_played)) {
        sound_played = 1;
        snd_play(SoundRef(g.writersnd[static_cast<size_t>(digit)]));
      }
      break;
    case U'I':
      if (digit >= 0) {
        const double sprite = g.writerimg[static_cast<size_t>(digit)];
        if (gm.sprites().valid(static_cast<engine::SpriteIndex>(sprite)))
          gm.drawSpriteExt(static_cast<engine::SpriteIndex>(sprite), 0, penx, peny + 4, 1, 1, 0, 0xFFFFFF, 1);
      }
      break;
    case U'f':
      if (digit >= 0 && !engine::truthy(faced)) {
        const size_t d = static_cast<size_t>(digit);
        auto* face = gm.world().create<obj_smallface>(x + g.smxx[d], y + g.smyy[d]);
        face->setSpeed(g.smspeed[d]);
        face->setDirection(g.smdir[d]);
        face->type = g.smtype[d];
        face->sprite_index = static_cast<engine::SpriteIndex>(g.smsprite[d]);
        face->alarm[0] = g.smalarm[d];
        face->mystring = g.smstring[d];
        face->mycolor = g.smcolor[d];
        // The face gets the writer's id, and the writer keeps the face's to look it up on confirm.
        face->writergod = id;
        smallface = face->id;
        faced = 1;
      }
      break;
    case U'*': {
      // penx is the walk's own pen, so the rounding also moves the letters that follow.
      penx = std::round(penx);
      const double glyph = scr_getbuttonsprite(engine::Value(engine::utf8Of(arg)), true);
      if (gm.sprites().valid(static_cast<engine::SpriteIndex>(glyph)))
        gm.drawSpriteExt(static_cast<engine::SpriteIndex>(glyph), 0, penx + 2, peny + 2, 2, 2, 0, 0xFFFFFF, 1);
      break;
    }
    case U'a':
      break;  // read by the wrap pass
    default:
      engine::logOnce(std::string("writer-code-") + engine::utf8Of(code),
                      "obj_writer: \"\\" + engine::utf8Of(code) + "\" is no control code; skipped");
      break;
  }
  // A code may have led to the writer's end; walk stops at false.
  return alive();
}

}  // namespace korvanith
