#include "frame/language/localization_state.hpp"

#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {

LocalizationState& localization() {
  static LocalizationState state;
  return state;
}

void resetLocalization() { localization() = LocalizationState{}; }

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
