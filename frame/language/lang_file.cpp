// Reading the language files: the shipped one under "lang/" of the data
// folder and, on desktop, a newer edition of it under "lang-new/".
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/files/json_text.hpp"
#include "engine/files/save_area.hpp"
#include "engine/files/whole_file.hpp"
#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"

namespace korvanith {
namespace {

// "date" is a number, or the text of one.
std::optional<double> dateOfText(const std::string& s) {
  std::size_t used = 0;
  try {
    const double d = std::stod(s, &used);
    if (used == s.size() && std::isfinite(d)) return d;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// A numeric date kept as text in the map, as it reads.
std::string numberText(double d) {
  char out[32];
  const auto written = std::to_chars(out, out + sizeof out, d);
  return std::string(out, written.ptr);
}

// Only desktop builds ship updated language files beside the game.
bool overridesAllowed() {
  const engine::Platform* p = engine::Game::current().platform();
  return p && p->kind() == engine::PlatformKind::Desktop;
}

}  // namespace

std::optional<LangFile> scr_zq_decode_lang(const std::string& text, const std::string& what) {
  LangFile file;
  // Of a "date" written twice the last counts, as of any key.
  std::optional<engine::JsonMember::Kind> dateKind;
  std::string dateText;
  double dateNumber = 0;
  const engine::JsonObjectRead read = engine::readJsonObject(text, what, [&](const engine::JsonMember& m) {
    if (m.key == "date") {
      dateKind = m.kind;
      dateText = m.text;
      dateNumber = m.number;
    } else if (m.kind == engine::JsonMember::Kind::Text) {
      file.texts.add(m.key, m.text);
    } else {
      engine::logLine("language: " + what + ": \"" + std::string(m.key) + "\" is not a text; skipped");
    }
  });
  if (read != engine::JsonObjectRead::Ok) {
    engine::logLine("language: " + what + " is not a JSON object; its texts are not loaded");
    return std::nullopt;
  }
  file.texts.seal();
  // Read only as a number or its text: anything else is no date.
  if (dateKind == engine::JsonMember::Kind::Number && std::isfinite(dateNumber)) {
    file.dated = true;
    file.date = dateNumber;
    file.texts.put("date", numberText(dateNumber));
  } else if (dateKind == engine::JsonMember::Kind::Text) {
    if (const auto d = dateOfText(dateText)) {
      file.dated = true;
      file.date = *d;
      file.texts.put("date", dateText);
    }
  }
  if (!file.dated) engine::logLine("language: " + what + " has no numeric \"date\"; it counts as dated 0");
  return file;
}

std::optional<LangFile> scr_zq_load_map_json(const std::string& path) {
  const std::optional<std::string> text = engine::readWholeFile(path);
  if (!text) return std::nullopt;
  return scr_zq_decode_lang(*text, path);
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
  auto base = scr_zq_load_map_json(basePath.string());
  if (!base && !std::filesystem::exists(basePath))
    engine::logLine("language: " + basePath.string() + " is missing; every text shows as missing");

  std::optional<LangFile> override;
  const std::string overrideName = "lang-new/" + name;
  engine::SaveArea* files = engine::Game::current().files();
  if (overridesAllowed() && files && files->exists(overrideName)) {
    // Refused past its cap before a byte is read (the read logs why).
    std::string text;
    if (files->readFile(overrideName, text, kMaxLanguageFileBytes) == engine::ReadStatus::Ok)
      override = scr_zq_decode_lang(text, overrideName);
  }
  // A strictly newer edition (or any, when the shipped file could not be
  // read) is laid over the shipped texts key by key: an edition that lacks
  // a key leaves the shipped text, so a short or empty one cannot blank the
  // game.
  if (override && (!base || override->date > base->date)) {
    l.lang_map = base ? base->texts.overlaidWith(override->texts) : std::move(override->texts);
  } else if (base) {
    l.lang_map = std::move(base->texts);
  } else {
    l.lang_map.clear();
  }
}

}  // namespace korvanith
