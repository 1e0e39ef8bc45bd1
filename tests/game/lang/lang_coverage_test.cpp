// The language files against the code: every key the code asks for is in
// both files, no file holds a key nothing asks for, and the two texts of a
// key carry the same writer codes.
//
// Keys are found as the string literals that the game's sources pass to
// scr_zq_get_lang_string; a call with anything else is reported, because a
// key built at run time could not be checked. The lines of a scene's beats,
// `lines(voice, expression, {"key", ...})`, name their keys as literals too.
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "battle/tables/battle_tables.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "frame/tables/data_tables.hpp"
#include "party/shops/shop_data.hpp"
#include "party/tables/party_tables.hpp"
#include "rooms/table/room_table.hpp"
#include "save/files/slot_summary.hpp"
#include "tests/game/content/content_files.hpp"
#include "tests/game/lang/lang_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::lang_test {
namespace {

struct KeyUses {
  std::map<std::string, std::string> keys;  // key -> first "file:line"
  std::vector<std::string> notLiteral;      // "file:line: text"
};

KeyUses keysInSources() {
  KeyUses uses;
  const std::regex call(R"(scr_zq_get_lang_string\s*\(\s*("(?:[^"\\]|\\.)*")?\s*(\))?)");
  const std::regex beatLines(R"(\blines\s*\([^{;]*\{([^}]*)\})");
  const std::regex keyLiteral(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<fs::path> roots;
  for (const std::string& dir : content_test::kGameDirs) roots.push_back(projectRoot() / dir);
  roots.push_back(projectRoot() / "app");
  for (const fs::path& root : roots) {
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      std::string text;
      if (!content_test::readFile(entry.path(), text)) continue;
      for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        const auto at = static_cast<std::size_t>(it->position(0));
        const std::string place = fs::relative(entry.path(), projectRoot()).string() + ":" +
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
        const std::string place = fs::relative(entry.path(), projectRoot()).string() + ":" +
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

nlohmann::json langFile(const std::string& lang) {
  std::string text;
  const fs::path path = projectRoot() / "lang" / ("lang_" + lang + ".json");
  EXPECT_TRUE(content_test::readFile(path, text)) << path;
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  EXPECT_TRUE(doc.is_object()) << path << " is not a JSON object";
  return doc.is_object() ? doc : nlohmann::json::object();
}

// The writer codes of a text: its page ends in order, and its backslash
// codes and "~" markers as sets with counts (a translation may move a colour
// or an argument within the page, but not lose one).
struct Codes {
  std::vector<std::string> pageEnds;
  std::multiset<std::string> backslash, markers;
  bool operator==(const Codes&) const = default;
};

Codes codesOf(const std::string& s) {
  Codes c;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\') {
      c.backslash.insert(s.substr(i, 3));
      i += 2;
    } else if (s[i] == '/' || s[i] == '%') {
      std::size_t j = i + 1;
      while (j < s.size() && s[j] == '%') ++j;
      c.pageEnds.push_back(s.substr(i, j - i));
      i = j - 1;
    } else if (s[i] == '~') {
      std::size_t j = i + 1;
      while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
      c.markers.insert(s.substr(i, j - i));
      i = j - 1;
    }
  }
  return c;
}

std::string describe(const Codes& c) {
  std::string out = "ends:";
  for (const auto& e : c.pageEnds) out += " " + e;
  out += "; codes:";
  for (const auto& b : c.backslash) out += " " + b;
  out += "; markers:";
  for (const auto& m : c.markers) out += " " + m;
  return out;
}

TEST(LangCoverage, KeysAreLiteralsAtTheCall) {
  for (const std::string& place : keysInSources().notLiteral) ADD_FAILURE() << place;
}

TEST(LangCoverage, BothFilesHoldExactlyTheKeysTheCodeAsksFor) {
  const KeyUses uses = keysInSources();
  ASSERT_FALSE(uses.keys.empty());
  for (const std::string lang : {"en", "ja"}) {
    SCOPED_TRACE(lang);
    const nlohmann::json file = langFile(lang);
    EXPECT_TRUE(file.contains("date") && (file["date"].is_number() || file["date"].is_string()))
        << "lang_" << lang << ".json needs a \"date\"";
    for (const auto& [key, place] : uses.keys) {
      EXPECT_TRUE(file.contains(key) && file[key].is_string())
          << place << ": \"" << key << "\" has no text in lang_" << lang << ".json";
    }
    for (auto it = file.begin(); it != file.end(); ++it) {
      EXPECT_TRUE(it.key() == "date" || uses.keys.count(it.key()))
          << "lang_" << lang << ".json: \"" << it.key() << "\" is asked for by no source";
    }
  }
}

TEST(LangCoverage, BothLanguagesCarryTheSameWriterCodes) {
  const nlohmann::json en = langFile("en"), ja = langFile("ja");
  for (auto it = en.begin(); it != en.end(); ++it) {
    if (it.key() == "date" || !it.value().is_string() || !ja.contains(it.key()) || !ja[it.key()].is_string()) continue;
    const Codes a = codesOf(it.value().get<std::string>()), b = codesOf(ja[it.key()].get<std::string>());
    EXPECT_TRUE(a == b) << "\"" << it.key() << "\": en " << describe(a) << " / ja " << describe(b);
  }
  // The check itself: a lost page end or choice code is seen.
  EXPECT_FALSE(codesOf("* Hello./") == codesOf("* こんにちは。/%"));
  EXPECT_FALSE(codesOf("\\C2 Pick~1") == codesOf("えらんで~1"));
  EXPECT_TRUE(codesOf("\\cRred\\cW and ~1 ~2/%") == codesOf("~2 と \\cRあか\\cW ~1/%"));
}

}  // namespace
}  // namespace korvanith::lang_test
