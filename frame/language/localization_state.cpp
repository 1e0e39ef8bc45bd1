#include "frame/language/localization_state.hpp"

#include <nlohmann/json.hpp>

#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/state/globals.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/scr_gamestart.hpp"

namespace korvanith {

LocalizationState& localization() {
  static LocalizationState state;
  return state;
}

void resetLocalization() { localization() = LocalizationState{}; }

namespace {

constexpr int kDumpOrder = 400;  // after the slot summaries

// The language map itself is the language file's content: its language is
// named instead.
void walkLocalization(engine::GlobalsVisitor& v) {
  LocalizationState& loc = localization();
  v.visit("lang", engine::globalRef(loc.lang));
  v.visit("lang_loaded", engine::globalRef(loc.lang_loaded));
  v.visit("font_map", engine::ShownValue{[&loc] { return nlohmann::ordered_json(loc.font_map); }});
  v.visit("plimt_sprite_map", engine::ShownValue{[&loc] { return nlohmann::ordered_json(loc.plimt_sprite_map); }});
  v.visit("plimt_sound_map", engine::ShownValue{[&loc] { return nlohmann::ordered_json(loc.plimt_sound_map); }});
  v.visit("plimt_font", engine::globalRef(loc.plimt_font));
  v.visit("plimt_last_get_font", engine::globalRef(loc.plimt_last_get_font));
}

// A language set by name (the command line's --set lang=ja) is switched to
// as a start in that language would have it: the maps, the number fonts, the
// game state's texts from the language file and the tables derived from them. Before anything was built
// there is nothing to switch; the set-up will build the language chosen.
bool settleLocalization(std::string_view name, std::string& error) {
  LocalizationState& loc = localization();
  if (name == "lang_loaded") {
    error = "lang_loaded follows lang; set lang instead";
    return false;
  }
  if (name != "lang") return true;
  if (loc.lang != "en" && loc.lang != "ja") {
    error = "lang must be en or ja, not '" + loc.lang + "'";
    return false;
  }
  if (!engine::Game::hasCurrent() || loc.lang_loaded.empty() || loc.lang_loaded == loc.lang) return true;
  scr_zq_build_language();
  scr_zq_build_number_fonts();
  scr_gamestart_texts();
  scr_gamestart_derived_tables();
  return true;
}

const bool registered = engine::registerGlobals(
    {kDumpOrder, "localization", resetLocalization, walkLocalization, settleLocalization, true});

}  // namespace

void ensureLocalization() {
  if (localization().lang_loaded.empty() && engine::Game::hasCurrent()) scr_zq_init_localization();
}

std::filesystem::path localizationDataFolder() {
  if (!engine::Game::hasCurrent()) return {};
  engine::Game& game = engine::Game::current();
  if (game.files() && !game.files()->dataRoot().empty()) return game.files()->dataRoot();
  return game.config().dataDir;
}

}  // namespace korvanith
