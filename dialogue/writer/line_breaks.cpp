#include "dialogue/writer/line_breaks.hpp"

#include <algorithm>

#include "dialogue/writer/writer_codes.hpp"

namespace korvanith {
namespace {

bool isSpace(char32_t c, bool ja) { return c == U' ' || (ja && c == U'\u3000'); }

// The cells a character takes on its line: a full-width letter is as wide
// as two ASCII ones, and so is the blank cell "|", which advances a whole
// step.
double cellsOf(char32_t c, bool ja) {
  if (!ja) return 1;
  if (c == U'|') return 2;
  return fullWidth(c) ? 2 : 1;
}

// Japanese has no spaces to break at: a line may end between any two
// letters, except inside an ASCII word or number, before a closing mark,
// after an opening one, and inside a doubled dash or ellipsis.
bool mayBreakBetween(char32_t before, char32_t after) {
  if (!fullWidth(before) && !fullWidth(after)) return false;
  if (closingMark(after) || openingMark(before)) return false;
  if (before == after && (before == U'\u2015' || before == U'\u2500' || before == U'\u2014')) return false;
  return true;
}

void insertAt(std::u32string& s, size_t at, const std::u32string& what) { s.insert(at, what); }

}  // namespace

bool fullWidth(char32_t c) { return !(c < 256 || (c >= 65377 && c <= 65439)); }

bool closingMark(char32_t c) {
  static const std::u32string kClosing =
      U"、。，．・：；？！゛゜ヽヾゝゞ々ー〜～…‥’”）〕］｝〉》」』】〙〗〟｠"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
      U"｡､｣ｧｨｩｪｫｯｬｭｮｰ"
      U"!?),.:;]}%";
  return kClosing.find(c) != std::u32string::npos;
}

bool openingMark(char32_t c) {
  static const std::u32string kOpening = U"（〔［｛〈《「『【〘〖〝｟‘“｢([{";
  return kOpening.find(c) != std::u32string::npos;
}

WrappedPage wrapPageText(std::u32string page, const WrapSettings& st) {
  WrappedPage out;
  std::u32string& s = page;
  const bool ja = st.japanese;
  bool portrait = st.boxWriter && st.portrait;
  bool styleBesideFace = false;  // a style code ran beside the portrait
  bool lineAfterStyle = false;   // this line began after it
  auto room = [&] {
    if (!portrait) return st.room.plain;
    return lineAfterStyle ? st.room.besideAfterStyle : st.room.beside;
  };

  // Where the line may end: a space (replaced by the break) or a place
  // between two letters (the break goes in before the second one's codes).
  struct Break {
    long at = -1;
    bool space = false;
    double before = 0;  // cells of the line before it
    double skip = 0;    // cells the space took
  };
  Break lastSpace, lastLetter;
  double count = 0;
  double widest = 0;
  bool ended = false;                       // a page end was passed: later lines never show
  bool content = false;                     // the line holds more than a leading "* " and spaces
  char32_t prev = 0;                        // the line's last drawn character
  size_t codesFrom = std::u32string::npos;  // codes since `prev`
  out.lines = 1;

  // Starts a line after a break the pass made at `at` (the "&" just put
  // there); gives the indent's length.
  auto indentAfterBreak = [&](size_t at) -> size_t {
    if (!out.aster) return 0;
    insertAt(s, at, st.breakIndent);
    count += 2;
    return st.breakIndent.size();
  };
  auto countLine = [&] {
    if (!ended) ++out.lines;
  };
  // Ends the line, `width` cells wide, and starts an empty one.
  auto startLine = [&](double width) {
    widest = std::max(widest, width);
    countLine();
    count = 0;
    lastSpace = lastLetter = {};
    content = false;
    prev = 0;
    codesFrom = std::u32string::npos;
    lineAfterStyle = styleBesideFace;
  };

  for (size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    const char32_t next = i + 1 < s.size() ? s[i + 1] : 0;
    if (c == U'&') {
      startLine(count);
      if (out.aster && next != U'*' && !ja) {
        insertAt(s, i + 1, st.lineIndent);
        i += st.lineIndent.size();
        count = 2;
      }
      continue;
    }
    if (c == U'\\') {
      const char32_t arg = i + 2 < s.size() ? s[i + 2] : 0;
      if (next == U'*' || arg == U'*') out.aster = true;
      if (st.onCode) st.onCode(next, arg);
      if (st.boxWriter && next == U'F') {
        if (auto p = portraitOfLetter(arg)) portrait = *p != 0;
      } else if (st.boxWriter && next == U'T') {
        if (portrait) styleBesideFace = true;
      } else if (next == U'a' && arg == U'c') {
        out.centre = true;
      }
      if (codesFrom == std::u32string::npos) codesFrom = i;
      i += 2;
      continue;
    }
    if (c == U'/' || c == U'%') {
      ended = true;
      continue;
    }
    if (c == U'^') {
      if (codesFrom == std::u32string::npos) codesFrom = i;
      ++i;
      continue;
    }

    // Every other character, spaces and "|" included, takes cells.
    if (c == U'*') out.aster = true;
    const double cells = cellsOf(c, ja);
    const bool space = isSpace(c, ja);
    // The codes just before a letter go with it to a new line.
    const size_t lead = codesFrom == std::u32string::npos ? 0 : i - codesFrom;
    if (content) {
      if (space)
        lastSpace = {static_cast<long>(i), true, count, cells};
      else if (ja && prev != 0 && !isSpace(prev, ja) && mayBreakBetween(prev, c))
        lastLetter = {static_cast<long>(i - lead), false, count, 0};
    }
    if (count + cells > room()) {
      if (space && content) {
        // The space itself ends the line.
        s[i] = U'&';
        startLine(count);
        i += indentAfterBreak(i + 1);
        continue;
      }
      // A space between phrases is the better break, unless it would leave
      // the line less than half full.
      Break last = lastSpace.at > lastLetter.at ? lastSpace : lastLetter;
      if (!last.space && lastSpace.at >= 0 && lastSpace.before * 2 >= room()) last = lastSpace;
      lastSpace = lastLetter = {};
      bool placed = false;
      if (last.at >= 0) {
        const auto at = static_cast<size_t>(last.at);
        const double carried = count - last.before - last.skip;
        widest = std::max(widest, last.before);
        if (last.space) {
          s[at] = U'&';
        } else {
          insertAt(s, at, U"&");
          ++i;
        }
        countLine();
        lineAfterStyle = styleBesideFace;
        count = carried;
        i += indentAfterBreak(at + 1);
        content = carried > 0;
        if (!content) prev = 0;
        placed = count + cells <= room();
      }
      if (!placed && prev != 0) {
        // No place to break: the word is cut where the line ends.
        const size_t at = i - lead;
        insertAt(s, at, U"&");
        ++i;
        startLine(count);
        i += indentAfterBreak(at + 1);
      }
    }
    count += cells;
    // A "*" that opens its line is the speaker's mark, not the line's text:
    // no break may leave it alone.
    if (!space && !(c == U'*' && prev == 0 && !content)) content = true;
    prev = c;
    codesFrom = std::u32string::npos;
  }
  out.widest = std::max(widest, count);
  out.portrait = portrait;
  out.text = std::move(page);
  return out;
}

}  // namespace korvanith
