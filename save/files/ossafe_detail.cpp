/*
 * Connects the file layer to the running game and to the console map. Desktop calls turn a file
 * name into a save area name here, using the `savepath` kept in the shared container state.
 * Console writes end in writeEntry(), which changes the map in memory and starts no save request.
 */
#include "save/files/ossafe_detail.hpp"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/trace/trace.hpp"
#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "save/files/save_container.hpp"

namespace korvanith::ossafe_detail {

engine::SaveArea* area() {
  engine::SaveArea* a = engine::Game::hasCurrent() ? engine::Game::current().files() : nullptr;
  if (!a) engine::logOnce("ossafe-no-files", "ossafe: the game has no save area; files read as missing");
  return a;
}

// Gives null without a log line when no game is current, unlike area().
engine::Platform* platform() {
  return engine::Game::hasCurrent() ? engine::Game::current().platform() : nullptr;
}

std::string desktopName(const std::string& name) {
  const std::string& prefix = saveContainer().savepath;
  if (prefix.empty()) return name;
  const std::string joined = prefix + name;
  // A joined name that is already acceptable is used as it is, and the path work below is skipped.
  if (engine::SaveArea::isSafeName(joined)) return joined;
  // The Android files directory is an absolute path; inside the save area it
  // is made relative to it.
  if (engine::SaveArea* a = area()) {
    std::error_code ec;
    const auto full = std::filesystem::weakly_canonical(std::filesystem::path(joined), ec);
    const auto root = std::filesystem::weakly_canonical(a->saveRoot(), ec);
    if (!ec) {
      // With a root of "/data/app", the path "/data/app/saves/a.ini" becomes "saves/a.ini". The
      // result is checked again, because a path elsewhere has no acceptable relative form.
      const auto rel = full.lexically_relative(root);
      const std::string relText = rel.generic_string();
      if (!rel.empty() && engine::SaveArea::isSafeName(relText)) return relText;
    }
  }
  engine::logOnce("ossafe-savepath-" + prefix,
                  "ossafe: the save path \"" + prefix + "\" is outside the save area; files go to the save area");
  return name;
}

std::string lower(const std::string& name) {
  std::string out = name;
  // The cast matters because std::tolower is undefined for negative values, which a plain char can
  // hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool entryTooLarge(const std::string& name, const std::string& text) {
  // Exactly 1048576 bytes still pass; one more is refused.
  if (text.size() <= kPlayerFileLimit) return false;
  // Told once a run: every reader of the entry meets it again.
  engine::logOnce("ossafe-entry-too-large-" + name,
                  "ossafe: the entry \"" + name + "\" holds " + std::to_string(text.size()) + " bytes, more than the " +
                      std::to_string(kPlayerFileLimit) + " a player file can hold; it is not read");
  return true;
}

std::map<std::string, std::string>& entriesForWrite() {
  SaveContainerState& s = saveContainer();
  if (!s.savedata) {
    engine::logOnce("ossafe-write-before-load", "ossafe: a file was written before the save container was loaded");
    // Only the map is made. containerLoaded stays as it was, so this alone does not let
    // ossafe_savedata_save() write.
    s.savedata.emplace();
  }
  return *s.savedata;
}

void writeEntry(const std::string& name, std::string text) {
  entriesForWrite()[name] = std::move(text);
  if (engine::Trace* t = engine::activeTrace()) t->fileWritten(name, true);
}

std::optional<double> parseNumber(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  char* end = nullptr;
  const double d = std::strtod(begin, &end);
  // strtod() stopped where it began, so there was no number: "abc" gives nothing, while "12abc"
  // gives 12.
  if (end == begin) return std::nullopt;
  return d;
}

}  // namespace korvanith::ossafe_detail
