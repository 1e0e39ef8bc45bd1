// The language file and its newer edition, texts by key, and the "~"
// substitution.
#include <cstdint>
#include <optional>
#include <string_view>

#include "tests/case_names.hpp"
#include "tests/game/lang/lang_fixture.hpp"

namespace korvanith::lang_test {
namespace {

// Date 4 is the mark the editions below are measured against: 5 is newer, 4 and 3 are not.
// "only_in_base" is never repeated in an edition, so finding it afterwards shows the base was laid
// over, not replaced.
constexpr const char* kBase = R"({"date": 4, "greeting": "base", "only_in_base": "kept"})";
// A "date" that is no number: nested arrays, too deep to read at all, and
// shallow enough to read but still no date.
const std::string kDeepDate =
    "{\"greeting\": \"deep\", \"date\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
// The object and its 200 arrays stay under the 256 levels the loader accepts, so the file is read
// and its greeting shows, while the array in "date" leaves it undated. The 100000 levels above
// cost the whole file, greeting included.
const std::string kNestedDate =
    "{\"greeting\": \"nested\", \"date\": " + std::string(200, '[') + std::string(200, ']') + "}";

// One start of the game: which language files are on disk, and what the texts and the log must
// hold afterwards.
struct EditionCase {
  const char* name;
  engine::PlatformKind kind;
  const char* base;      // lang/lang_en.json; null: missing
  const char* override;  // lang-new/lang_en.json; null: none
  const char* greeting;  // the text of "greeting"; null: missing
  bool onlyInBase;       // "only_in_base" is still there
  const char* complaint; // a log line holds this
};
// googletest calls this to name the parameter in its output; without it the struct would be
// printed as raw bytes.
void PrintTo(const EditionCase& c, std::ostream* os) { *os << c.name; }

// LangFixture also serves plain TEST_F tests, so the parameter comes in through a second base.
class LangEdition : public LangFixture, public ::testing::WithParamInterface<EditionCase> {};

// The files must be on disk before scr_zq_init_localization, as that call is the load being
// tested. Each check then reads through the public lookup, so it sees the merged texts and not
// either file alone.
TEST_P(LangEdition, ANewerEditionIsLaidOverTheShippedTextsKeyByKey) {
  const EditionCase& c = GetParam();
  make("en", c.kind, true);
  if (c.base) writeFile(tmp / "data" / "lang" / "lang_en.json", c.base);
  if (c.override) writeFile(tmp / "save" / "lang-new" / "lang_en.json", c.override);
  scr_zq_init_localization();
  if (c.greeting) {
    EXPECT_EQ(scr_zq_get_lang_string("greeting"), c.greeting);
  } else {
    // A key without a text comes back in brackets with "/%%" after it, so a dialogue showing it
    // still has an ending and can close.
    EXPECT_EQ(scr_zq_get_lang_string("greeting"), "[greeting]/%%");
  }
  EXPECT_EQ(scr_zq_get_lang_string("only_in_base"), c.onlyInBase ? "kept" : "[only_in_base]/%%");
  // The expectation is drawn from the override's own text. A new case that names "new_key" in an
  // edition meant to be ignored would therefore fail here.
  if (c.override && std::string_view(c.override).find("new_key") != std::string_view::npos) {
    EXPECT_EQ(scr_zq_get_lang_string("new_key"), "added");
  }
  // A null complaint checks nothing about the log; it does not demand silence.
  if (c.complaint) {
    EXPECT_GE(logged(c.complaint), 1) << c.complaint;
  }
}

using engine::PlatformKind;
// The two deep texts are passed as c_str() pointers, so their strings have to live at namespace
// scope and stay unchanged while the tests run.
INSTANTIATE_TEST_SUITE_P(
    Cases, LangEdition,
    ::testing::Values(
        EditionCase{"NoOverride", PlatformKind::Desktop, kBase, nullptr, "base", true, nullptr},
        EditionCase{"NewerOverride", PlatformKind::Desktop, kBase, R"({"date": 5, "greeting": "new"})", "new", true,
                    nullptr},
        EditionCase{"DateAsText", PlatformKind::Desktop, kBase, R"({"date": "5", "greeting": "new"})", "new", true,
                    nullptr},
        // A newer edition with no texts at all blanks nothing.
        EditionCase{"NewerAndEmpty", PlatformKind::Desktop, kBase, R"({"date": 5})", "base", true, nullptr},
        EditionCase{"NewerOnlyAddsAKey", PlatformKind::Desktop, kBase, R"({"date": 5, "new_key": "added"})", "base",
                    true, nullptr},
        EditionCase{"SameDate", PlatformKind::Desktop, kBase, R"({"date": 4, "greeting": "new"})", "base", true,
                    nullptr},
        EditionCase{"OlderOverride", PlatformKind::Desktop, kBase, R"({"date": 3, "greeting": "new"})", "base", true,
                    nullptr},
        EditionCase{"BrokenOverride", PlatformKind::Desktop, kBase, R"({"date": 9, "greet)", "base", true,
                    "lang-new/lang_en.json is not a JSON object"},
        EditionCase{"OnlyDesktopLooks", PlatformKind::Android, kBase, R"({"date": 5, "greeting": "new"})", "base", true,
                    nullptr},
        EditionCase{"MissingBase", PlatformKind::Desktop, nullptr, nullptr, nullptr, false, "lang_en.json is missing"},
        EditionCase{"BaseNotAnObject", PlatformKind::Desktop, "[1, 2]", nullptr, nullptr, false,
                    "lang_en.json is not a JSON object"},
        EditionCase{"DateNestedTooDeep", PlatformKind::Desktop, kDeepDate.c_str(), nullptr, nullptr, false,
                    "nests deeper than 256 levels"},
        EditionCase{"DateThatIsNoNumber", PlatformKind::Desktop, kNestedDate.c_str(), nullptr, "nested", false,
                    "has no numeric \"date\""},
        EditionCase{"OverrideNestedTooDeep", PlatformKind::Desktop, kBase, kDeepDate.c_str(), "base", true,
                    "lang-new/lang_en.json nests deeper"}),
    test_names::byName);

// A newer edition's size against the cap: its text padded with blanks (or,
// for the large one, a sparse tail of NULs, which the general parser stops
// at and so would take) to the size.
struct SizeCase {
  const char* name;
  // Size of the whole file, JSON text included; it must be at least the length of the JSON head,
  // or the padding count in the test wraps around.
  std::uintmax_t bytes;
  bool taken;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class LangEditionSize : public LangFixture, public ::testing::WithParamInterface<SizeCase> {};

// The base is small and valid in each case, so only the edition's size decides the outcome. A
// refused edition must leave the base texts whole and log one refusal.
TEST_P(LangEditionSize, IsRefusedPastItsCapBeforeItIsRead) {
  const SizeCase& c = GetParam();
  make("en", PlatformKind::Desktop, true);
  writeFile(tmp / "data" / "lang" / "lang_en.json", kBase);
  const fs::path edition = tmp / "save" / "lang-new" / "lang_en.json";
  const std::string head = R"({"date": 5, "greeting": "new"})";
  // Blanks after the closing brace are still valid JSON, so the files at the cap and one byte past
  // it differ in size alone. The far larger file is grown on disk instead, which avoids building
  // its text in memory.
  if (c.bytes <= kMaxLanguageFileBytes + 1) {
    writeFile(edition, head + std::string(c.bytes - head.size(), ' '));
  } else {
    writeFile(edition, head);
    fs::resize_file(edition, c.bytes);
  }
  // Stops here if the file did not reach its size, since the checks below would then prove nothing
  // about the cap.
  ASSERT_EQ(fs::file_size(edition), c.bytes);
  scr_zq_init_localization();
  EXPECT_EQ(scr_zq_get_lang_string("greeting"), c.taken ? "new" : "base");
  EXPECT_EQ(scr_zq_get_lang_string("only_in_base"), "kept");
  EXPECT_EQ(logged("refused to read"), c.taken ? 0 : 1);
}

// The cap itself is still accepted: the first two sizes stand on either side of that edge. 150u <<
// 20 is 157286400 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, LangEditionSize,
                         ::testing::Values(SizeCase{"AtTheCap", kMaxLanguageFileBytes, true},
                                           SizeCase{"OneBytePastTheCap", kMaxLanguageFileBytes + 1, false},
                                           SizeCase{"HundredFiftyMegabytes", 150u << 20, false}),
                         test_names::byName);

// "a" comes twice and the later "2" wins. The number "n" and the list "l" are dropped, but the
// numeric "date" is kept twice over: as the number 3 and as the text "3".
TEST(LangDecode, KeepsTheLastTextOfAKeyAndOnlyTexts) {
  const auto file = scr_zq_decode_lang(R"({"b": "x", "a": "1", "n": 5, "date": 3, "a": "2", "l": ["y"]})", "t.json");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->dated);
  EXPECT_EQ(file->date, 3);
  // Keys come out in ascending order although the file gives "b" first, and the doubled "a" is
  // listed once.
  const std::vector<std::string_view> keys = {"a", "b", "date"};
  EXPECT_EQ(file->texts.keys(), keys);
  EXPECT_EQ(file->texts.find("a"), "2");
  EXPECT_EQ(file->texts.find("date"), "3");
  EXPECT_EQ(file->texts.find("n"), std::nullopt);
}

// The texts are already in order but "date" comes last, so it has to be moved between "a" and "e";
// leaving it at the end would break the order of the keys.
TEST(LangDecode, AFileInKeyOrderKeepsItWithItsDateInItsPlace) {
  const auto file = scr_zq_decode_lang(R"({"a": "1", "e": "2", "z": "3", "date": "7"})", "t.json");
  ASSERT_TRUE(file);
  const std::vector<std::string_view> keys = {"a", "date", "e", "z"};
  EXPECT_EQ(file->texts.keys(), keys);
  for (const auto& [key, text] :
       std::vector<std::pair<const char*, const char*>>{{"a", "1"}, {"date", "7"}, {"e", "2"}, {"z", "3"}})
    EXPECT_EQ(file->texts.find(key), text) << key;
}

// The edition is out of order and covers each kind of merge: "b" goes between two base keys, "c"
// replaces a text, "f" goes past the last key, and "a" and "e" stay. The date is overlaid like any
// other text, so it becomes "2".
TEST(LangDecode, AnEditionLaidOverTakesItsTextsAndKeepsTheRest) {
  const auto base = scr_zq_decode_lang(R"({"a": "A", "c": "C", "e": "E", "date": 1})", "base.json");
  const auto edition = scr_zq_decode_lang(R"({"f": "f", "c": "c", "b": "b", "date": 2})", "new.json");
  // Both results are dereferenced below, so a failed decode has to end the test here.
  ASSERT_TRUE(base && edition);
  const LangMap laid = base->texts.overlaidWith(edition->texts);
  const std::vector<std::string_view> keys = {"a", "b", "c", "date", "e", "f"};
  EXPECT_EQ(laid.keys(), keys);
  for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
           {"a", "A"}, {"b", "b"}, {"c", "c"}, {"date", "2"}, {"e", "E"}, {"f", "f"}})
    EXPECT_EQ(laid.find(key), text) << key;
}

// The second lookup must give the same placeholder without a second log line, so a text asked for
// repeatedly does not flood the log.
TEST_F(LangFixture, AMissingKeyShowsAsItsKeyAndIsLoggedOnce) {
  make("en");
  scr_zq_init_localization();
  EXPECT_EQ(scr_zq_get_lang_string("no_such_key"), "[no_such_key]/%%");
  EXPECT_EQ(scr_zq_get_lang_string("no_such_key"), "[no_such_key]/%%");
  EXPECT_EQ(logged("\"no_such_key\" is missing"), 1);
}

struct SubstCase {
  const char* text;
  // args[0] fills "~1", args[1] fills "~2", and so on.
  std::vector<std::string> args;
  const char* expected;
};

// Each argument gets one pass over the whole text, in order from 1. With {"~2", "B"}, "~1 and ~2"
// becomes "~2 and ~2" after the first pass and "B and B" after the second. Markers match as plain
// text, so the first pass turns "~10" into "a0" and the tenth finds nothing left to replace.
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
  // The arguments can also be given as a braced list at the call, without a named vector.
  EXPECT_EQ(scr_zq_get_subst_string("~1 ~2", {"x", "y"}), "x y");
}

}  // namespace
}  // namespace korvanith::lang_test
