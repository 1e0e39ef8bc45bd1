#pragma once
// Breaking text into lines: "\n" always breaks, "#" breaks where the game
// uses it as a line break ("\#" is then a plain "#"), and a width above zero
// wraps at spaces. A single word wider than the width stays whole on its line.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TextLine {
  std::u32string text;
  double width = 0;
};

using AdvanceFn = std::function<double(char32_t)>;

std::vector<TextLine> layoutLines(const std::u32string& text, bool hashBreaks, double maxWidth,
                                  const AdvanceFn& advance);

}  // namespace engine
