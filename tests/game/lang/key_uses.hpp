#pragma once
// Where the game's sources ask for each language key: the string literals
// passed to scr_zq_get_lang_string, the keys of the scenes' beats, and the
// keys that the data tables name in their rows; and the language files. The coverage test holds the
// language files to it; the page-fit test finds a page's owner by it.
#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/tables/battle_tables.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "frame/tables/data_tables.hpp"
#include "party/shops/shop_data.hpp"
#include "party/tables/party_tables.hpp"
#include "rooms/table/room_table.hpp"
#include "save/files/slot_summary.hpp"
#include "tests/game/content/content_files.hpp"
#include "tests/game/test_game.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::lang_test {

namespace fs = std::filesystem;

inline fs::path sourceRoot() { return gametest::projectDataDir(); }

struct KeyUses {
  std::map<std::string, std::string> keys;  // key -> first "file:line"
  std::vector<std::string> notLiteral;      // "file:line: text"
};

inline KeyUses keysInSources() {
  KeyUses uses;
  const std::regex call(R"(scr_zq_get_lang_string\s*\(\s*("(?:[^"\\]|\\.)*")?\s*(\))?)");
  const std::regex beatLines(R"(\blines\s*\([^{;]*\{([^}]*)\})");
  const std::regex keyLiteral(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<fs::path> roots;
  for (const std::string& dir : content_test::kGameDirs) roots.push_back(sourceRoot() / dir);
  roots.push_back(sourceRoot() / "app");
  for (const fs::path& root : roots) {
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      std::string text;
      if (!engine::readWholeFile(entry.path(), text)) continue;
      for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        const auto at = static_cast<std::size_t>(it->position(0));
        const std::string place = fs::relative(entry.path(), sourceRoot()).string() + ":" +
                                  std::to_string(1 + std::count(text.begin(), text.begin() + it->position(0), '\n'));
        const std::size_t lineStart = text.rfind('\n', at) + 1;
        const std::string before = text.substr(lineStart, at - lineStart);
        // The declaration and definition of the lookup itself.
        if (before.ends_with("std::string ")) continue;
        if ((*it)[1].matched && (*it)[2].matched) {
          const std::string literal = (*it)[1].str();
          uses.keys.emplace(literal.substr(1, literal.size() - 2), place);
        } else {
          uses.notLiteral.push_back(place + ": " + text.substr(at, text.find('\n', at) - at));
        }
      }
      for (std::sregex_iterator it(text.begin(), text.end(), beatLines), end; it != end; ++it) {
        const std::string keys = (*it)[1].str();
        const std::string place = fs::relative(entry.path(), sourceRoot()).string() + ":" +
                                  std::to_string(1 + std::count(text.begin(), text.begin() + it->position(0), '\n'));
        for (std::sregex_iterator k(keys.begin(), keys.end(), keyLiteral), kend; k != kend; ++k)
          uses.keys.emplace((*k)[1].str(), place);
      }
    }
  }
  // The slot summaries take their lookup as a function and name their keys
  // through these.
  uses.keys.emplace(kSlotEmptyKey, "save/slot_summary.hpp");
  uses.keys.emplace(kSlotUnreadableKey, "save/slot_summary.hpp");
  for (int slot = 0; slot < 3; ++slot) uses.keys.emplace(slotPlaceholderKey(slot), "save/slot_summary.cpp");
  // The party's and the battle's tables name their texts' keys in their rows.
  for (const std::string& problem : reloadDataTables(KORVANITH_DATA_DIR)) ADD_FAILURE() << problem;
  for (const auto& [key, place] : partyTables().textKeys) uses.keys.emplace(key, place);
  for (const std::string& key : battleTableTextKeys()) uses.keys.emplace(key, "data/battle/");
  for (const std::string& key : enemyProfileTextKeys()) uses.keys.emplace(key, "data/enemies/");
  // So do the shops' stock and lines files.
  for (const auto& [key, place] : shopTextKeys()) uses.keys.emplace(key, place);
  // So do the room tables, with the page that stands in for a text they lack.
  for (const RoomTable* table : roomTables())
    for (const auto& [key, place] : table->textKeys()) uses.keys.emplace(key, place);
  uses.keys.emplace(kUnreadablePageKey, "rooms/table/room_table.hpp");
  return uses;
}

inline nlohmann::json langFile(const std::string& lang) {
  std::string text;
  const fs::path path = sourceRoot() / "lang" / ("lang_" + lang + ".json");
  EXPECT_TRUE(engine::readWholeFile(path, text)) << path;
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  EXPECT_TRUE(doc.is_object()) << path << " is not a JSON object";
  return doc.is_object() ? doc : nlohmann::json::object();
}

}  // namespace korvanith::lang_test
