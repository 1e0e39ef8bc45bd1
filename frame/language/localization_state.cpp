#include "frame/language/localization_state.hpp"

#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/state/globals.hpp"
#include "frame/language/localization.hpp"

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

const bool registered = engine::registerGlobals({kDumpOrder, "localization", resetLocalization, walkLocalization});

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
