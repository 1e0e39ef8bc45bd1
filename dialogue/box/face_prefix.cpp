/*
 * Stores the page of writer codes that goes before a spoken line. Each function fetches its
 * localised template at the time of the call, writePrefix puts the expression's letter into it,
 * and writePage stores the result in the global message buffer. The page replaces whatever was in
 * that slot, so the caller must keep the line free for it.
 */
#include "dialogue/box/face_prefix.hpp"

#include <cmath>
#include <string>

#include "dialogue/writer/writer_codes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {
namespace {

// The line is floored, so 3.7 writes page 3, while -0.5 becomes -1 and is refused. A refused line
// is logged and the buffer stays as it was.
void writePage(double line, const std::string& page) {
  const double n = std::floor(line);
  if (n < 0 || n >= static_cast<double>(kMessagePages)) {
    engine::logLine("face prefix: there is no message line " + std::to_string(line) + "; nothing written");
    return;
  }
  global().msg[static_cast<size_t>(n)] = page;
}

// The expression goes into a "\E" code, which takes one character: 10 to 14
// are written as its letters "A" to "E", so that no stray digit shows.
void writePrefix(double line, const std::string& text, double expression) {
  writePage(line, scr_zq_get_subst_string(text, {std::string(1, expressionLetter(expression))}));
}

}  // namespace

void scr_zarface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("zarface_prefix"), e); }
void scr_zirface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("zirface_prefix"), e); }
void scr_ridface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("ridface_prefix"), e); }
void scr_zovface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("zovface_prefix"), e); }
void scr_dorface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("dorface_prefix"), e); }
void scr_zozface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("zozface_prefix"), e); }
void scr_dadface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("dadface_prefix"), e); }
void scr_durface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("durface_prefix"), e); }

// The portrait is settled when this runs, so a change of `plot` afterwards does not alter a page
// already written.
void scr_kingface(double line, double e) {
  if (engine::rge(global().plot, 235)) {
    writePrefix(line, scr_zq_get_lang_string("kingface_prefix_revealed"), e);
  } else {
    writePrefix(line, scr_zq_get_lang_string("kingface_prefix"), e);
  }
}

// This template takes no expression, so it is stored without substitution.
void scr_noface(double line) { writePage(line, scr_zq_get_lang_string("noface_prefix")); }

}  // namespace korvanith
