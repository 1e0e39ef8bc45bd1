/*
 * Connects font keys such as "main" to fonts registered with the drawing layer. Registration loads
 * both languages under keys that combine font key and language; building the map then picks one
 * language's registry indices, so a language change needs only a new map. The getters answer from
 * that map, with -1 standing for the default font.
 */
#include "frame/language/fonts_map.hpp"

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/fonts_manifest.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"

namespace korvanith {
namespace {

engine::Graphics* gameGraphics() { return engine::Game::hasCurrent() ? engine::Game::current().graphics() : nullptr; }

}  // namespace

std::string fontRegistryKey(const std::string& key, const std::string& lang) { return key + "_" + lang; }

void registerLanguageFonts(engine::Graphics& graphics) {
  engine::Fonts& fonts = graphics.fonts();
  // The first key's English font serves as the sign that the whole set is registered: the loop
  // below adds a font for each manifest entry, found or not, so "main_en" is there after any
  // complete run.
  if (fonts.find(fontRegistryKey(kFontKeys[0], kFontLanguages[0])) >= 0) return;
  const FontManifest manifest = readFontManifest(localizationDataFolder() / "data" / "fonts.json");
  for (const auto& [key, byLang] : manifest) {
    for (const auto& [lang, choice] : byLang) {
      auto path = findFontFile(choice.file);
      if (!path) {
        engine::logLine("fonts: " + key + " (" + lang + "): " + choice.file + " is not in the font folders" +
                        (choice.package.empty() ? "" : " (package " + choice.package + ")") +
                        "; drawing it in the default font");
      }
      // The substitute keeps the size and smoothing chosen for the missing font.
      if (!path) path = findFontFile("unifont.otf");
      // With no file at all the drawing layer gives the key its default face.
      fonts.addFont(fontRegistryKey(key, lang), path ? path->string() : choice.file, choice.size, choice.smooth);
    }
  }
}

void buildFontMap(const std::string& lang) {
  LocalizationState& l = localization();
  engine::Graphics* graphics = gameGraphics();
  // Must come before the lookups below, which would otherwise find no registered fonts.
  if (graphics) registerLanguageFonts(*graphics);
  const std::string set = lang == "ja" ? "ja" : "en";
  for (const char* key : kFontKeys)
    l.font_map[key] = graphics ? graphics->fonts().find(fontRegistryKey(key, set)) : -1;
}

int scr_zq_get_font(const std::string& key) {
  ensureLocalization();
  LocalizationState& l = localization();
  // Recorded before the lookup, so an unknown key is remembered too.
  l.plimt_last_get_font = key;
  const auto it = l.font_map.find(key);
  if (it != l.font_map.end()) return it->second;
  engine::logOnce("font-unknown-" + key, "fonts: there is no font key \"" + key + "\"; drawing in the default font");
  return -1;
}

void scr_zq_set_draw_font(const std::string& key) {
  ensureLocalization();
  LocalizationState& l = localization();
  // The key is stored even when there is no drawing layer to set the font on.
  l.plimt_font = key;
  const auto it = l.font_map.find(key);
  if (engine::Graphics* graphics = gameGraphics()) graphics->setFont(it != l.font_map.end() ? it->second : -1);
}

}  // namespace korvanith
