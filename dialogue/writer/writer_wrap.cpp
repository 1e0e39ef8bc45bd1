// The page set-up and the wrap pass: once per page, line breaks and the
// asterisk indents are written into the page, so that the walk only draws.
#include <algorithm>

#include "dialogue/dialogue_common.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "dialogue/writer/writer_codes.hpp"
#include "engine/core/real.hpp"
#include "engine/core/utf8.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {
namespace {

void insertAt(std::u32string& s, size_t at, const std::u32string& what) {
  std::u32string out;
  out.reserve(s.size() + what.size());
  out.append(s, 0, at);
  out += what;
  out.append(s, at, std::u32string::npos);
  s.swap(out);
}

// The cells a letter takes on its line. A cell is as wide as a half-width
// letter; in Japanese a full-width letter advances about twice as far (14 to
// 16 px for the 8 px cell), so it counts as two, or lines of full-width text
// run past the box (beside a portrait, 26 cells hold 13 such letters).
double cellsOf(char32_t c, bool ja) {
  const bool halfWidth = c < 256 || (c >= 65377 && c <= 65439);
  return ja && !halfWidth ? 2 : 1;
}

}  // namespace

double obj_writer::portraitTextX() const { return x + 58 * f - (japanese() ? 8 : 0); }

void obj_writer::setUpPage() {
  if (!boxWriter()) return;
  if (engine::req(global().fc, 0)) {
    charline = originalcharline;
    writingx = x;
  } else {
    charline = 26;
    writingx = portraitTextX();
  }
}

void obj_writer::wrapPage() {
  GameState& g = global();
  const bool ja = japanese();
  // Both indents count as two cells, whatever their text.
  const std::u32string lineIndent = engine::decodeUtf8(scr_zq_get_lang_string("writer_indent"));
  const std::u32string breakIndent = engine::decodeUtf8(scr_zq_get_lang_string("asterskip_indent"));
  std::u32string& s = mystring;
  double count = 0;
  double widest = 0;
  long breakAt = -1;  // index of the remembered space
  double breakCount = 0;
  bool centre = false;
  aster = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    const char32_t next = i + 1 < s.size() ? s[i + 1] : 0;
    if (c == U'&') {
      widest = std::max(widest, count);
      count = 0;
      breakAt = -1;
      if (engine::truthy(aster) && next != U'*' && !ja) {
        insertAt(s, i + 1, lineIndent);
        i += lineIndent.size();
        count = 2;
      }
      continue;
    }
    if (c == U'\\') {
      const char32_t code = next;
      const char32_t arg = i + 2 < s.size() ? s[i + 2] : 0;
      if (code == U'*' || arg == U'*') aster = 1;
      if (boxWriter() && code == U'E') {
        if (auto e = expressionOfLetter(arg)) g.fe = *e;
      } else if (boxWriter() && code == U'F') {
        if (auto p = portraitOfLetter(arg)) {
          g.fc = *p;
          charline = engine::req(g.fc, 0) ? originalcharline : 26;
          writingx = engine::req(g.fc, 0) ? x : portraitTextX();
        }
      } else if (code == U'a' && arg == U'c') {
        centre = true;
      }
      i += 2;
      continue;
    }
    if (c == U'/' || c == U'%') continue;
    if (c == U'^') {
      ++i;
      continue;
    }
    // Every other character, spaces and "|" included, takes a cell.
    if (c == U'*') aster = 1;
    if (c == U' ') {
      breakAt = static_cast<long>(i);
      breakCount = count;
    }
    const double cells = cellsOf(c, ja);
    if (count + cells > charline) {
      widest = std::max(widest, count);
      // The space of a leading "* " (character 2) is never a break point.
      if (breakAt >= 2) {
        const bool self = breakAt == static_cast<long>(i);
        count = self ? 0 : count - breakCount - 1;
        s[static_cast<size_t>(breakAt)] = U'&';
        if (engine::truthy(aster)) {
          insertAt(s, static_cast<size_t>(breakAt) + 1, breakIndent);
          i += breakIndent.size();
          count += 2;
        }
        breakAt = -1;
        if (self) continue;
      } else {
        insertAt(s, i, U"&");
        ++i;
        count = 0;
        breakAt = -1;
        if (engine::truthy(aster)) {
          insertAt(s, i, breakIndent);
          i += breakIndent.size();
          count = 2;
        }
      }
    }
    count += cells;
  }
  widest = std::max(widest, count);
  if (centre) {
    textalignment.assign(1, 'c');
    writingx = viewX(game()) + game().room().view.w / 2 - widest * hspace / 2;
  }
  length = static_cast<double>(s.size());
  formatted = 1;
}

}  // namespace korvanith
