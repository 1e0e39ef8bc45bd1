// The language files against the code: every key the code asks for is in
// both files, no file holds a key nothing asks for, and the two texts of a
// key carry the same writer codes.
//
// Keys are found as the string literals that the game's sources pass to
// scr_zq_get_lang_string; a call with anything else is reported, because a
// key built at run time could not be checked. The lines of a scene's beats,
// `lines(voice, expression, {"key", ...})`, name their keys as literals too.
#include <set>

#include "tests/game/lang/key_uses.hpp"
#include "tests/game/lang/lang_fixture.hpp"

namespace korvanith::lang_test {
namespace {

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
