// The language file and its newer edition, texts by key, and the "~"
// substitution.
#include <optional>

#include "tests/case_names.hpp"
#include "tests/game/lang/lang_fixture.hpp"

namespace korvanith::lang_test {
namespace {

constexpr const char* kBase = R"({"date": 4, "greeting": "base", "only_in_base": "kept"})";
// A "date" that is no number: nested arrays, too deep to read at all, and
// shallow enough to read but still no date.
const std::string kDeepDate =
    "{\"greeting\": \"deep\", \"date\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
const std::string kNestedDate =
    "{\"greeting\": \"nested\", \"date\": " + std::string(200, '[') + std::string(200, ']') + "}";

struct EditionCase {
  const char* name;
  engine::PlatformKind kind;
  const char* base;      // lang/lang_en.json; null: missing
  const char* override;  // lang-new/lang_en.json; null: none
  const char* greeting;  // the text of "greeting"; null: missing
  bool onlyInBase;       // "only_in_base" is still there
  const char* complaint; // a log line holds this
};
void PrintTo(const EditionCase& c, std::ostream* os) { *os << c.name; }

class LangEdition : public LangFixture, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(LangEdition, ANewerEditionReplacesTheWholeMap) {
  const EditionCase& c = GetParam();
  make("en", c.kind, true);
  if (c.base) writeFile(tmp / "data" / "lang" / "lang_en.json", c.base);
  if (c.override) writeFile(tmp / "save" / "lang-new" / "lang_en.json", c.override);
  scr_zq_init_localization();
  if (c.greeting) {
    EXPECT_EQ(scr_zq_get_lang_string("greeting"), c.greeting);
  } else {
    EXPECT_EQ(scr_zq_get_lang_string("greeting"), "[greeting]/%%");
  }
  EXPECT_EQ(localization().lang_map.count("only_in_base"), c.onlyInBase ? 1u : 0u);
  if (c.complaint) {
    EXPECT_GE(logged(c.complaint), 1) << c.complaint;
  }
}

using engine::PlatformKind;
INSTANTIATE_TEST_SUITE_P(
    Cases, LangEdition,
    ::testing::Values(EditionCase{"NoOverride", PlatformKind::Desktop, kBase, nullptr, "base", true, nullptr},
                      EditionCase{"NewerOverride", PlatformKind::Desktop, kBase, R"({"date": 5, "greeting": "new"})",
                                  "new", false, nullptr},
                      EditionCase{"DateAsText", PlatformKind::Desktop, kBase, R"({"date": "5", "greeting": "new"})",
                                  "new", false, nullptr},
                      EditionCase{"SameDate", PlatformKind::Desktop, kBase, R"({"date": 4, "greeting": "new"})", "base",
                                  true, nullptr},
                      EditionCase{"OlderOverride", PlatformKind::Desktop, kBase, R"({"date": 3, "greeting": "new"})",
                                  "base", true, nullptr},
                      EditionCase{"BrokenOverride", PlatformKind::Desktop, kBase, R"({"date": 9, "greet)", "base", true,
                                  "lang-new/lang_en.json is not a JSON object"},
                      EditionCase{"OnlyDesktopLooks", PlatformKind::Android, kBase, R"({"date": 5, "greeting": "new"})",
                                  "base", true, nullptr},
                      EditionCase{"MissingBase", PlatformKind::Desktop, nullptr, nullptr, nullptr, false,
                                  "lang_en.json is missing"},
                      EditionCase{"BaseNotAnObject", PlatformKind::Desktop, "[1, 2]", nullptr, nullptr, false,
                                  "lang_en.json is not a JSON object"},
                      EditionCase{"DateNestedTooDeep", PlatformKind::Desktop, kDeepDate.c_str(), nullptr, nullptr,
                                  false, "nests deeper than 256 levels"},
                      EditionCase{"DateThatIsNoNumber", PlatformKind::Desktop, kNestedDate.c_str(), nullptr, "nested",
                                  false, "has no numeric \"date\""},
                      EditionCase{"OverrideNestedTooDeep", PlatformKind::Desktop, kBase, kDeepDate.c_str(), "base",
                                  true, "lang-new/lang_en.json nests deeper"}),
    test_names::byName);

TEST_F(LangFixture, AMissingKeyShowsAsItsKeyAndIsLoggedOnce) {
  make("en");
  scr_zq_init_localization();
  EXPECT_EQ(scr_zq_get_lang_string("no_such_key"), "[no_such_key]/%%");
  EXPECT_EQ(scr_zq_get_lang_string("no_such_key"), "[no_such_key]/%%");
  EXPECT_EQ(logged("\"no_such_key\" is missing"), 1);
}

struct SubstCase {
  const char* text;
  std::vector<std::string> args;
  const char* expected;
};

TEST(LangSubstitution, ReplacesMarkersPassByPass) {
  const std::vector<std::string> ten = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  std::vector<std::string> eleven = ten;
  eleven.push_back("k");
  const SubstCase cases[] = {
      {"~1 and ~2", {"A", "B"}, "A and B"},
      {"~1~1", {"x"}, "xx"},
      {"~2 then ~1", {"A"}, "~2 then A"},             // a marker without an argument stays
      {"~1 and ~2", {"~2"}, "~2 and ~2"},             // one argument whose text is the marker of 2
      {"~1 and ~2", {"~2", "B"}, "B and B"},          // argument 1 is searched by the pass for 2
      {"~2 and ~1", {"A", "~1"}, "~1 and A"},         // but never by an earlier pass
      {"~1", {"~1~1"}, "~1~1"},                       // a replacement is not searched again
      {"~10 ~9 ~1", ten, "a0 i a"},                   // "~10" is taken by the pass for 1
      {"~11 ~10", eleven, "a1 a0"},
      {"100% ~", {"x"}, "100% ~"},
      {"~1", {}, "~1"},
      {"", {"x"}, ""},
  };
  for (const SubstCase& c : cases) {
    EXPECT_EQ(scr_zq_get_subst_string(c.text, c.args), c.expected) << "\"" << c.text << "\"";
  }
  EXPECT_EQ(scr_zq_get_subst_string("~1 ~2", {"x", "y"}), "x y");
}

}  // namespace
}  // namespace korvanith::lang_test
