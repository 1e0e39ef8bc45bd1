// The page set-up and the wrap pass: once per page, line breaks and the
// asterisk indents are written into the page, so that the walk only draws.
#include <algorithm>
#include <cmath>

#include "dialogue/dialogue_common.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "dialogue/writer/writer_codes.hpp"
#include "engine/core/real.hpp"
#include "engine/core/utf8.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {
namespace {

constexpr double kCellsBesideFace = 26;

}  // namespace

double obj_writer::portraitTextX() const { return x + 58 * f - (japanese() ? 8 : 0); }

LineRoom obj_writer::lineRoom() const {
  // A cell is a letter's step in English and half a full-width letter's in
  // Japanese. English keeps the style's cells per line, as its texts are
  // written for them, but no line runs past the box; Japanese lines run to
  // the box's edge, as far as its letters really reach.
  const bool ja = japanese();
  const double cellWidth = ja ? hspace / 2 : hspace;
  auto fit = [&](double startX, double cells) {
    if (textright <= 0 || cellWidth <= 0) return cells;
    const double room = std::floor((textright - startX) / cellWidth + 1e-9);
    return ja ? room : std::min(cells, room);
  };
  LineRoom room;
  room.plain = boxWriter() ? fit(x, originalcharline) : fit(writingx, charline);
  room.beside = fit(portraitTextX(), kCellsBesideFace);
  room.besideAfterStyle = fit(x + 58 * f, kCellsBesideFace);
  return room;
}

void obj_writer::setUpPage() {
  if (!boxWriter()) return;
  if (engine::req(global().fc, 0)) {
    charline = lineRoom().plain;
    writingx = x;
  } else {
    charline = lineRoom().beside;
    writingx = portraitTextX();
  }
}

void obj_writer::wrapPage() {
  GameState& g = global();
  const LineRoom room = lineRoom();
  WrapSettings settings;
  settings.japanese = japanese();
  settings.boxWriter = boxWriter();
  settings.portrait = !engine::req(g.fc, 0);
  settings.room = room;
  settings.lineIndent = engine::decodeUtf8(scr_zq_get_lang_string("writer_indent"));
  settings.breakIndent = engine::decodeUtf8(scr_zq_get_lang_string("asterskip_indent"));
  // A box writer shows the page's portrait and expression as soon as the
  // page starts.
  settings.onCode = [&](char32_t code, char32_t arg) {
    if (!boxWriter()) return;
    if (code == U'E') {
      if (auto e = expressionOfLetter(arg)) g.fe = *e;
    } else if (code == U'F') {
      if (auto p = portraitOfLetter(arg)) {
        g.fc = *p;
        charline = engine::req(g.fc, 0) ? room.plain : room.beside;
        writingx = engine::req(g.fc, 0) ? x : portraitTextX();
      }
    }
  };
  const WrappedPage page = wrapPageText(std::move(mystring), settings);
  mystring = page.text;
  aster = page.aster ? 1 : 0;
  if (page.centre) {
    textalignment.assign(1, 'c');
    const double cellWidth = japanese() ? hspace / 2 : hspace;
    writingx = viewX(game()) + game().room().view.w / 2 - page.widest * cellWidth / 2;
  }
  length = static_cast<double>(mystring.size());
  formatted = 1;
}

}  // namespace korvanith
