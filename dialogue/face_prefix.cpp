/*
 * Builds the page of codes that changes the speaker's face and writes it into the shared message
 * pages. A script fetches its language string, `writePrefix` puts the expression's letter into it,
 * and `writePage` checks the line and stores the page; the spoken line after it is left to the
 * caller.
 */
#include "dialogue/face_prefix.hpp"

#include <cmath>
#include <string>

#include "dialogue/writer_codes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "frame/game_state.hpp"
#include "frame/localization.hpp"

namespace korvanith {
namespace {

void writePage(double line, const std::string& page) {
  // Fractions are dropped before the check: 2.7 writes page 2, while -0.5 becomes -1 and is
  // refused with a log line.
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

void scr_susface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("susface_prefix"), e); }
void scr_ralface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("ralface_prefix"), e); }
void scr_noeface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("noeface_prefix"), e); }
void scr_rudface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("rudface_prefix"), e); }
void scr_torface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("torface_prefix"), e); }
void scr_asgface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("asgface_prefix"), e); }
void scr_lanface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("lanface_prefix"), e); }
void scr_rurusface(double line, double e) { writePrefix(line, scr_zq_get_lang_string("rurusface_prefix"), e); }

void scr_kingface(double line, double e) {
  // From plot 235 on, 235 included, the King's revealed prefix is used.
  if (engine::rge(global().plot, 235)) {
    writePrefix(line, scr_zq_get_lang_string("kingface_prefix_revealed"), e);
  } else {
    writePrefix(line, scr_zq_get_lang_string("kingface_prefix"), e);
  }
}

// There is no expression to put in, so the string goes to the page as it is.
void scr_noface(double line) { writePage(line, scr_zq_get_lang_string("noface_prefix")); }

}  // namespace korvanith
