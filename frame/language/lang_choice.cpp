// Choosing the language and building the maps of the chosen language.
#include <string>

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "frame/language/fonts_map.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/lang_assets.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "save/files/ossafe.hpp"

namespace korvanith {
namespace {

constexpr const char* kConfigFile = "true_config.ini";

bool supported(const std::string& lang) { return lang == "en" || lang == "ja"; }

}  // namespace

std::string langFileName(const std::string& lang) { return "lang_" + lang + ".json"; }

std::string scr_zq_system_language() {
  if (!engine::Game::hasCurrent() || !engine::Game::current().platform()) return "en";
  // Only the first two letters count ("ja_JP" is Japanese); anything but
  // Japanese is English, the other language file there is.
  return engine::Game::current().platform()->language().substr(0, 2) == "ja" ? "ja" : "en";
}

std::string scr_zq_choose_language() {
  const std::string system = scr_zq_system_language();
  if (!ossafe_file_exists(kConfigFile)) return system;
  ossafe_ini_open(kConfigFile);
  const std::string stored = ini_read_string("LANG", "LANG", system);
  ossafe_ini_close();
  if (supported(stored)) return stored;
  // Only two language files exist; any other value would load nothing.
  engine::logOnce("lang-bad-config", std::string(kConfigFile) + ": [LANG] LANG is \"" + engine::logExcerpt(stored) +
                                         "\", not \"en\" or \"ja\"; using the system language \"" + system + "\"");
  return system;
}

void scr_zq_init_localization() {
  localization().lang = scr_zq_choose_language();
  scr_zq_build_language();
}

void scr_zq_build_language() {
  LocalizationState& l = localization();
  if (l.lang_loaded == l.lang) return;
  l.lang_loaded = l.lang;
  l.font_map.clear();
  l.plimt_sprite_map.clear();
  l.plimt_sound_map.clear();
  scr_zq_lang_load();
  scr_ascii_input_names();
  l.plimt_last_get_font = "";
  buildFontMap(l.lang);
  buildSpriteAndSoundMaps(l.lang);
}

void scr_change_language() {
  LocalizationState& l = localization();
  l.lang = l.lang == "en" ? "ja" : "en";
  ossafe_ini_open(kConfigFile);
  ini_write_string("LANG", "LANG", l.lang);
  ossafe_ini_close();
  ossafe_savedata_save();
  scr_zq_init_localization();
}

}  // namespace korvanith
