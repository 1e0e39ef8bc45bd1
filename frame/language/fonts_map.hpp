#pragma once
// The twelve language fonts in the drawing layer's font registry, and the
// font map of the active language.
#include <string>

namespace engine {
class Graphics;
}

namespace korvanith {

// The registry key of a font key's font in one language ("main_ja").
std::string fontRegistryKey(const std::string& key, const std::string& lang);
// Registers the fonts of data/fonts.json with the drawing layer, once per
// drawing layer.
void registerLanguageFonts(engine::Graphics& graphics);
// Fills font_map: the Japanese fonts for "ja", the English ones otherwise.
void buildFontMap(const std::string& lang);

}  // namespace korvanith
