// Reading the language files: the shipped one under "lang/" of the data
// folder and, on desktop, a newer edition of it under "lang-new/".
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/files/json_text.hpp"
#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"

namespace korvanith {
namespace {

// "date" is a number, or the text of one.
std::optional<double> dateOf(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string& s = value.get_ref<const std::string&>();
  std::size_t used = 0;
  try {
    const double d = std::stod(s, &used);
    if (used == s.size() && std::isfinite(d)) return d;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Only desktop builds ship updated language files beside the game.
bool overridesAllowed() {
  const engine::Platform* p = engine::Game::current().platform();
  return p && p->kind() == engine::PlatformKind::Desktop;
}

void useMap(LocalizationState& l, const LangFile& file) {
  l.lang_map.clear();
  for (const auto& [key, text] : file.texts) l.lang_map[key] = text;
}

}  // namespace

std::optional<LangFile> scr_zq_decode_lang(const std::string& text, const std::string& what) {
  const nlohmann::json doc = engine::parseJsonDocument(text, what);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::logLine("language: " + what + " is not a JSON object; its texts are not loaded");
    return std::nullopt;
  }
  LangFile file;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "date") {
      // Read only as a number or its text: anything else is no date.
      const auto d = dateOf(it.value());
      file.dated = d.has_value();
      file.date = d.value_or(0);
      if (d)
        file.texts.emplace_back("date", it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
    } else if (it.value().is_string()) {
      file.texts.emplace_back(it.key(), it.value().get<std::string>());
    } else {
      engine::logLine("language: " + what + ": \"" + it.key() + "\" is not a text; skipped");
    }
  }
  if (!file.dated) engine::logLine("language: " + what + " has no numeric \"date\"; it counts as dated 0");
  return file;
}

std::optional<LangFile> scr_zq_load_map_json(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return scr_zq_decode_lang(s.str(), path);
}

void scr_zq_lang_load() {
  LocalizationState& l = localization();
  if (!engine::Game::hasCurrent()) {
    engine::logLine("language: no game is running; no language file is loaded");
    l.lang_map.clear();
    return;
  }
  const std::string name = langFileName(l.lang);
  const std::filesystem::path basePath = localizationDataFolder() / "lang" / name;
  const auto base = scr_zq_load_map_json(basePath.string());
  if (!base && !std::filesystem::exists(basePath))
    engine::logLine("language: " + basePath.string() + " is missing; every text shows as missing");

  std::optional<LangFile> override;
  const std::string overrideName = "lang-new/" + name;
  engine::SaveArea* files = engine::Game::current().files();
  if (overridesAllowed() && files && files->exists(overrideName)) {
    if (const auto text = files->readFile(overrideName)) override = scr_zq_decode_lang(*text, overrideName);
  }
  // The override replaces the whole map, and only when it is strictly newer
  // (or when the shipped file could not be read at all).
  if (override && (!base || override->date > base->date)) {
    useMap(l, *override);
  } else if (base) {
    useMap(l, *base);
  } else {
    l.lang_map.clear();
  }
}

}  // namespace korvanith
