// The fast JSON reader: every document reads as the general parser reads
// it (the same texts taken, the same values), and the member and key
// readers see what a parsed document holds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/files/json_text.hpp"
#include "tests/case_names.hpp"

namespace engine {
namespace {

struct ParityCase {
  const char* name;
  // A std::string rather than a char pointer, so that a case can contain a zero byte.
  std::string text;
};
// GoogleTest finds this overload by the argument's type and prints the short name in place of the
// raw bytes of the struct.
void PrintTo(const ParityCase& c, std::ostream* os) { *os << c.name; }

class JsonParity : public ::testing::TestWithParam<ParityCase> {};

TEST_P(JsonParity, ReadsAsTheGeneralParserReads) {
  const std::string& text = GetParam().text;
  const nlohmann::json fast = parseJsonDocument(text, "case.json");
  // The last argument turns exceptions off, so malformed text yields a discarded value that can be
  // compared with the fast reader's.
  const nlohmann::json general = nlohmann::json::parse(text, nullptr, false);
  ASSERT_EQ(fast.is_discarded(), general.is_discarded());
  if (general.is_discarded()) return;
  EXPECT_EQ(fast, general);
  // Equality treats the integer 1 and the float 1.0 as the same; the dumped text differs ("1" and
  // "1.0"), so this also catches a number stored as the wrong kind.
  EXPECT_EQ(fast.dump(), general.dump());
}

// The cases sit at the edges where two parsers tend to differ. 18446744073709551615 is the largest
// unsigned 64-bit number and one more no longer fits an integer; 1e-400 is too small for a double
// and 1e400 too large; \xC0\xAF is a two-byte spelling of '/', which UTF-8 forbids. The deepest
// case has 256 levels, the most the fast reader takes.
INSTANTIATE_TEST_SUITE_P(
    Documents, JsonParity,
    ::testing::Values(
        ParityCase{"Object", R"({"b": 1, "a": [true, false, null], "c": {"d": "e"}})"},
        ParityCase{"KeyTwiceKeepsTheLast", R"({"a": 1, "a": 2})"},
        ParityCase{"Numbers", "[0, -0, -0.0, 1e2, 0.1, 1e-400, 18446744073709551615, -9223372036854775808, 5e-324]"},
        ParityCase{"WholeNumberPast64Bits", "[18446744073709551616, -9223372036854775809, 123456789012345678901]"},
        ParityCase{"NumberOutOfRange", "[1e400]"}, ParityCase{"LeadingZero", "[01]"},
        ParityCase{"Escapes", R"(["\/\\\"\b\f\n\r\t", "a\u0000b", "\u00e9\ud83d\ude00"])"},
        ParityCase{"LoneSurrogate", R"(["\ud800"])"}, ParityCase{"LoneLowSurrogate", R"(["\udc00"])"},
        ParityCase{"UnknownEscape", R"(["\x"])"}, ParityCase{"RawTab", "[\"a\tb\"]"},
        ParityCase{"BadUtf8", "[\"\xC3\x28\"]"}, ParityCase{"OverlongUtf8", "[\"\xC0\xAF\"]"},
        ParityCase{"ByteOrderMark", "\xEF\xBB\xBF{\"a\": 1}"},
        ParityCase{"NulAfterTheDocument", std::string("{}\0x", 4)}, ParityCase{"TrailingText", "{} x"},
        ParityCase{"Empty", ""}, ParityCase{"Blank", " \n\t "}, ParityCase{"Scalar", "5"},
        ParityCase{"Unclosed", "{\"a\": [1, 2}"}, ParityCase{"Deepest", std::string(256, '[') + std::string(256, ']')}),
    test_names::byName);

TEST(JsonParity, ADocumentOneLevelTooDeepIsRefused) {
  // Kept out of the parity suite because the readers part here: 257 closed pairs are valid JSON,
  // but the depth limit refuses them.
  EXPECT_TRUE(parseJsonDocument(std::string(257, '[') + std::string(257, ']'), "deep.json").is_discarded());
  EXPECT_TRUE(parseJsonDocument("{\"a\": " + std::string(257, '{') + "}", "deep.json").is_discarded());
}

using Seen = std::vector<std::pair<std::string, std::string>>;

// Each member as KEY and KIND:VALUE.
Seen membersOf(const std::string& text, JsonObjectRead& read) {
  Seen seen;
  read = readJsonObject(text, "case.json", [&](const JsonMember& m) {
    // std::to_string writes six decimals, so 2.5 is recorded as "number:2.500000".
    std::string value = m.kind == JsonMember::Kind::Text     ? "text:" + std::string(m.text)
                        : m.kind == JsonMember::Kind::Number ? "number:" + std::to_string(m.number)
                                                             : "other";
    seen.emplace_back(std::string(m.key), value);
  });
  return seen;
}

TEST(JsonMembers, AreVisitedInTheFilesOrderWithTheirKinds) {
  JsonObjectRead read{};
  const Seen seen = membersOf(R"({"z": "last", "a": 2.5, "n": null, "l": [1], "z": "again"})", read);
  EXPECT_EQ(read, JsonObjectRead::Ok);
  // Both "z" members appear, each in its place. A parsed object would keep one of them, so a
  // caller of this reader has to deal with repeated keys itself.
  const Seen expected = {
      {"z", "text:last"}, {"a", "number:2.500000"}, {"n", "other"}, {"l", "other"}, {"z", "text:again"}};
  EXPECT_EQ(seen, expected);
}

TEST(JsonMembers, TextsTheFastReaderLeavesAreReadTheSlowWay) {
  JsonObjectRead read{};
  // The byte order mark and a whole number past 64 bits are what the fast path leaves to the
  // general one. The number is 2^64, which a double holds exactly, so its digits come out
  // unchanged.
  const Seen seen = membersOf("\xEF\xBB\xBF{\"big\": 18446744073709551616, \"t\": \"x\"}", read);
  EXPECT_EQ(read, JsonObjectRead::Ok);
  const Seen expected = {{"big", "number:18446744073709551616.000000"}, {"t", "text:x"}};
  EXPECT_EQ(seen, expected);
}

TEST(JsonMembers, NoObjectVisitsNothing) {
  struct Case {
    std::string text;
    JsonObjectRead read;
  };
  // The third text breaks off after a complete key, yet nothing may be visited: a caller never
  // acts on half of a broken document. The last one is well formed but nested past the limit, and
  // that counts as invalid rather than as no object.
  const Case cases[] = {{"[1, 2]", JsonObjectRead::NotAnObject},
                        {"\"text\"", JsonObjectRead::NotAnObject},
                        {"{\"a\": ", JsonObjectRead::Invalid},
                        {"{\"a\": " + std::string(300, '[') + std::string(300, ']') + "}", JsonObjectRead::Invalid}};
  for (const Case& c : cases) {
    JsonObjectRead read{};
    EXPECT_TRUE(membersOf(c.text, read).empty()) << c.text.substr(0, 20);
    EXPECT_EQ(read, c.read) << c.text.substr(0, 20);
  }
}

TEST(JsonKeys, AreSortedOnceAndTakenFromTheNamedMemberWhenThereIsOne) {
  using Keys = std::vector<std::string>;
  // Keys come back sorted, and the repeated "b" is listed once.
  EXPECT_EQ(jsonObjectKeys(R"({"b": 1, "a": 2, "b": 3})", "k.json"), Keys({"a", "b"}));
  EXPECT_EQ(jsonObjectKeys(R"({"sprites": {"y": {}, "x": 1}, "other": 2})", "k.json", "sprites"), Keys({"x", "y"}));
  // Without a member of the given name the top-level keys are used. When the member is there but
  // is no object, as in the next check, the result is empty instead of falling back.
  EXPECT_EQ(jsonObjectKeys(R"({"y": {}, "x": 1})", "k.json", "sprites"), Keys({"x", "y"}));
  EXPECT_EQ(jsonObjectKeys(R"({"sprites": [1]})", "k.json", "sprites"), std::nullopt);
  EXPECT_EQ(jsonObjectKeys("[1]", "k.json"), std::nullopt);
  EXPECT_EQ(jsonObjectKeys("{broken", "k.json"), std::nullopt);
  // Read the slow way, the same keys.
  EXPECT_EQ(jsonObjectKeys("\xEF\xBB\xBF{\"sprites\": {\"b\": 18446744073709551616, \"a\": 1}}", "k.json", "sprites"),
            Keys({"a", "b"}));
}

}  // namespace
}  // namespace engine
