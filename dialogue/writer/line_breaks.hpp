#pragma once
// The wrap pass on its own: a page in, the page with its line breaks and
// indents written in out. The writer runs it once per page; the text tests
// run it over every page of the language files, so that what they measure
// is what the box shows.
#include <functional>
#include <string>

namespace korvanith {

// The cells a line holds in each layout of the page. A cell is a letter in
// English; in Japanese it is half a full-width letter, so that ASCII and
// full-width letters both count what they take.
struct LineRoom {
  double plain = 33;   // with no portrait
  double beside = 26;  // beside a portrait
  // Beside a portrait once a style code has run: those lines start where
  // the English ones do, a little right of the Japanese first line.
  double besideAfterStyle = 26;
};

struct WrapSettings {
  bool japanese = false;
  // A box writer lays its lines out for the portrait ("\F" and "\T" act).
  bool boxWriter = false;
  bool portrait = false;  // a portrait is out when the page starts
  LineRoom room;
  // Written after an "&" of an asterisk page (not in Japanese), and after a
  // break the pass makes; each counts as two cells, whatever its text.
  std::u32string lineIndent = U"  ";
  std::u32string breakIndent = U"  ";
  // Called with each backslash code's letter and argument, in page order.
  std::function<void(char32_t code, char32_t arg)> onCode;
};

struct WrappedPage {
  std::u32string text;
  double widest = 0;  // cells of the widest line
  bool centre = false;
  bool aster = false;
  bool portrait = false;  // a portrait is out at the page's end
  int lines = 0;          // lines shown, up to the page's end
};

WrappedPage wrapPageText(std::u32string page, const WrapSettings& settings);

// Japanese line-breaking rules, for the pass and for tests.
bool closingMark(char32_t c);  // never begins a line
bool openingMark(char32_t c);  // never ends a line
bool fullWidth(char32_t c);

}  // namespace korvanith
