/*
 * Lays text out in two passes: hard breaks cut it into lines, then each line is wrapped on its own
 * if a width is given. Widths are sums of single advances, so whatever `advance` returns for a
 * character decides both the breaks and the widths reported.
 */
#include "engine/gfx/text_layout.hpp"

namespace engine {

namespace {

double widthOf(const std::u32string& s, const AdvanceFn& advance) {
  double w = 0;
  for (char32_t c : s) w += advance(c);
  return w;
}

// The hard lines, before any wrapping.
std::vector<std::u32string> splitHard(const std::u32string& text, bool hashBreaks) {
  // Starting with one line means empty text still yields a line, and a break at the end yields an
  // empty last one.
  std::vector<std::u32string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\r') {
      // A "\r\n" pair counts as one break.
      if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      lines.emplace_back();
    } else if (c == U'\n') {
      lines.emplace_back();
    } else if (hashBreaks && c == U'\\' && i + 1 < text.size() && text[i + 1] == U'#') {
      lines.back().push_back(U'#');
      ++i;
    } else if (hashBreaks && c == U'#') {
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

void wrapLine(const std::u32string& line, double maxWidth, const AdvanceFn& advance, std::vector<TextLine>& out) {
  TextLine current;
  size_t i = 0;
  bool first = true;
  while (i <= line.size()) {
    // The next word and the spaces before it.
    size_t start = i;
    while (i < line.size() && line[i] == U' ') ++i;
    size_t wordStart = i;
    while (i < line.size() && line[i] != U' ') ++i;
    // Only spaces, or nothing, remain: they join the line without a width check, so trailing
    // spaces never cause a wrap.
    if (wordStart == i && i == line.size()) {
      // Trailing spaces belong to the line they end.
      if (start < i) {
        current.text += line.substr(start);
        current.width = widthOf(current.text, advance);
      }
      break;
    }
    const std::u32string spaced = line.substr(start, i - start);
    const std::u32string word = line.substr(wordStart, i - wordStart);
    const double spacedW = widthOf(spaced, advance);
    // With 10 per character and a width of 50, "aa bbb" needs 20 + 40 = 60, so "bbb" starts a new
    // line at 30 and the space between is dropped. `first` stops an overwide opening word from
    // leaving an empty line before it.
    if (!first && current.width + spacedW > maxWidth) {
      out.push_back(std::move(current));
      current = TextLine{word, widthOf(word, advance)};
    } else {
      current.text += spaced;
      current.width += spacedW;
    }
    first = false;
  }
  out.push_back(std::move(current));
}

}  // namespace

std::vector<TextLine> layoutLines(const std::u32string& text, bool hashBreaks, double maxWidth,
                                  const AdvanceFn& advance) {
  std::vector<TextLine> out;
  for (const std::u32string& line : splitHard(text, hashBreaks)) {
    // A width of zero or less means no wrapping.
    if (maxWidth > 0)
      wrapLine(line, maxWidth, advance, out);
    else
      out.push_back(TextLine{line, widthOf(line, advance)});
  }
  return out;
}

}  // namespace engine
