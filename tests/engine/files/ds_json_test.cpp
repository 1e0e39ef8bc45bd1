/*
 * Checks that ds maps and lists survive being written to text and read back, that JSON decodes
 * into them, that malformed or too deeply nested text is refused, and that registry ids stay
 * distinct after a destroy. The fixture routes the log into a vector, so a test can count the
 * lines an operation caused as well as look at its result. Because log lines pile up during a
 * test, a count covers everything since the start or since the last clear. The nesting count is
 * tested without the fixture, as only its return value matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/files/ds.hpp"
#include "engine/files/json.hpp"
#include "engine/files/json_text.hpp"

namespace engine {
namespace {

class DsJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogCapture(&log);
    setLogQuiet(true);
    // Messages told once per run would otherwise stay silent in a test that follows one which
    // already caused them, and the line counts would depend on test order.
    resetLogOnce();
  }
  // The capture points at a member of the fixture, so it has to be detached before that member is
  // destroyed.
  void TearDown() override {
    setLogCapture(nullptr);
    setLogQuiet(false);
  }
  std::vector<std::string> log;
};

// Values that are easily lost in text: negative zero, the smallest denormal (4.9e-324), both ends
// of the normal range, and 9007199254740993, which is 2^53 + 1 and has no double of its own, so
// the array really holds 9007199254740992.
const double kReals[] = {
    0.0, -0.0, 0.1, 1.0 / 3.0, -2.5, 1e-300, 4.9e-324, std::numeric_limits<double>::max(),
    std::numeric_limits<double>::min(), 9007199254740993.0, 123456789.123456789, -1e22,
};

DsMap sampleSave() {
  DsMap m;
  for (std::size_t i = 0; i < std::size(kReals); ++i) m.set("r" + std::to_string(i), kReals[i]);
  m.set("name", "Dava \"the\" \\ hero");
  m.set("jp", "\xE6\x97\xA5\xE6\x9C\xAC");
  // The length is given because building the string from the bare literal would stop at the zero
  // byte and keep only "a".
  m.set("nul", std::string("a\0b", 3));
  m.set("", "empty key");
  DsMap inner;
  inner.set("hp", 90);
  inner.set("items", DsList());
  DsList party;
  party.add("Dava");
  party.add(inner);
  party.add(DsList());
  m.set("party", party);
  m.set("flags", DsMap());
  return m;
}

TEST_F(DsJsonTest, AMapRoundTripsBitForBit) {
  DsMap m = sampleSave();
  std::string text = m.write();
  DsMap back;
  // This key is not in the text, so the equality below also proves that read replaces the old
  // contents instead of merging into them.
  back.set("stale", 1);
  ASSERT_TRUE(back.read(text)) << text;
  EXPECT_TRUE(back == m);
  EXPECT_EQ(back.write(), text) << "the text is the same on every write";
  for (std::size_t i = 0; i < std::size(kReals); ++i) {
    double r = back.findReal("r" + std::to_string(i), 99);
    // 0.0 == -0.0 holds, so the value check alone would miss a lost sign; the sign bit is compared
    // separately. The default 99 is not among the values, so a missing key shows up too.
    EXPECT_EQ(std::signbit(r), std::signbit(kReals[i]));
    EXPECT_EQ(r, kReals[i]) << i;
  }
  const DsList* party = back.find("party")->list();
  ASSERT_NE(party, nullptr);
  ASSERT_EQ(party->size(), 3u);
  EXPECT_EQ(party->find(1)->map()->findReal("hp"), 90.0);

  DsList list = *party;
  DsList listBack;
  ASSERT_TRUE(listBack.read(list.write()));
  EXPECT_TRUE(listBack == list);
  EXPECT_TRUE(log.empty());
}

TEST_F(DsJsonTest, DecodesTheGamesJson) {
  std::optional<DsMap> m =
      jsonDecode(R"({"a": {"b": [1, "two", {"c": true}], "n": null, "f": false}, "big": 12345678901234})");
  ASSERT_TRUE(m);
  const DsMap* a = m->find("a")->map();
  ASSERT_NE(a, nullptr);
  const DsList* b = a->find("b")->list();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->find(0)->real(), 1.0);
  EXPECT_EQ(b->find(1)->string(), "two");
  // True decodes to the real 1 and, below, false to 0; the default 9 in the check of "f" tells a
  // stored zero from a missing key.
  EXPECT_EQ(b->find(2)->map()->findReal("c"), 1.0);
  EXPECT_TRUE(a->find("n")->isReal());
  EXPECT_EQ(a->findReal("f", 9), 0.0);
  EXPECT_EQ(m->findReal("big"), 12345678901234.0);

  std::optional<DsMap> top = jsonDecode("[1, 2]");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->find("default")->list()->size(), 2u) << "a top-level array sits under \"default\"";

  // JSON has no way to write NaN, so it comes back as 0 at the cost of one log line. The count
  // also shows that the decodes above logged nothing.
  DsMap nan;
  nan.set("x", std::nan(""));
  EXPECT_EQ(jsonDecode(jsonEncode(nan))->findReal("x", 9), 0.0);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(DsJsonTest, RefusesBadJsonWithOneLogLine) {
  // The last two texts aim at depth: 100000 open brackets would exhaust the stack of a parser that
  // recursed for each one, and 300 closed pairs are well formed but nested past the limit of 256.
  // A lone string or number is valid JSON, yet it has no map to become.
  const std::string cases[] = {
      "", "{", "{\"a\":}", "[1, 2", "nul", "{\"a\": 1} trailing", "\"just a string\"", "42",
      std::string(100000, '['), std::string(300, '[') + std::string(300, ']'),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 20));
    log.clear();
    EXPECT_FALSE(jsonDecode(text));
    EXPECT_EQ(log.size(), 1u);
  }
  DsMap kept;
  kept.set("keep", 1);
  EXPECT_FALSE(kept.read("{broken"));
  EXPECT_EQ(kept.findReal("keep"), 1.0) << "a failed read leaves the map as it was";
}

TEST(JsonNesting, CountsArraysAndObjectsOutsideStrings) {
  struct Case {
    const char* text;
    int depth;
  };
  // The fourth text opens object, array, object, array, hence 4. An escaped quote does not end a
  // string, so the brackets after it still do not count, and closing brackets with nothing open do
  // not push the count below zero: "]]][" gives 1.
  const Case cases[] = {
      {"", 0},           {"42", 0},           {"[]", 1},   {"{\"a\": [1, {\"b\": []}]}", 4},
      {"[\"[[[[\"]", 1}, {"[\"\\\"[[\"]", 1}, {"]]][", 1}, {"[[[", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonNestingDepth(c.text), c.depth) << c.text;
  // The count stops once it is past the limit.
  EXPECT_EQ(jsonNestingDepth(std::string(100000, '['), 10), 11);
}

TEST_F(DsJsonTest, ADocumentNestedTooDeepIsRefusedByName) {
  // 257 levels are refused and 256 pass, which pins the limit as inclusive. The refusal logs its
  // own line, while the malformed text further down adds none.
  EXPECT_TRUE(parseJsonDocument(std::string(257, '[') + std::string(257, ']'), "deep.json").is_discarded());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("deep.json nests deeper than 256 levels"), std::string::npos) << log[0];
  EXPECT_FALSE(parseJsonDocument(std::string(256, '[') + std::string(256, ']'), "ok.json").is_discarded());
  EXPECT_TRUE(parseJsonDocument("{broken", "broken.json").is_discarded());
  EXPECT_EQ(log.size(), 1u) << "the caller names an invalid document";
}

TEST_F(DsJsonTest, MapsAndListsEdit) {
  DsMap m;
  EXPECT_TRUE(m.add("k", 1));
  EXPECT_FALSE(m.add("k", 2)) << "add keeps an existing key";
  EXPECT_EQ(m.findReal("k"), 1.0);
  m.set("k", "now text");
  EXPECT_EQ(m.findString("k"), "now text");
  EXPECT_EQ(m.findReal("k", -1), -1.0) << "a string is no real";
  EXPECT_TRUE(m.remove("k"));
  EXPECT_FALSE(m.remove("k"));
  EXPECT_TRUE(m.empty());

  DsList l;
  l.add("a");
  // Setting index 3 of a one-element list grows it to "a", 0, 0, "d". The insert at 1 then makes
  // it "a", "b", 0, 0, "d", which is why "d" is found at 4.
  EXPECT_TRUE(l.set(3, "d"));
  ASSERT_EQ(l.size(), 4u);
  EXPECT_TRUE(l.find(1)->isReal()) << "growing fills with zeros";
  EXPECT_TRUE(l.insert(1, "b"));
  EXPECT_EQ(l.indexOf(DsValue("d")), std::optional<std::size_t>(4));
  EXPECT_EQ(l.indexOf(DsValue("zz")), std::nullopt);
  EXPECT_TRUE(l.remove(0));
  EXPECT_EQ(l.find(0)->string(), "b");
  EXPECT_EQ(l.find(99), nullptr);
  EXPECT_FALSE(l.set(DsList::kMaxSize, 1)) << "a wild index does not allocate";
  EXPECT_EQ(l.size(), 4u);

  // Nested values are copies, not shared.
  DsMap outer;
  outer.set("inner", DsMap());
  DsMap copy = outer;
  copy.find("inner")->map()->set("x", 1);
  EXPECT_TRUE(outer.find("inner")->map()->empty());
}

TEST_F(DsJsonTest, RegistryIdsAreNeverReused) {
  DsRegistry reg;
  double a = reg.createMap();
  double b = reg.createList();
  EXPECT_GE(a, 0);
  // Maps and lists draw their ids from one rising sequence, so an id can never fit both a map and
  // a list.
  EXPECT_GT(b, a);
  ASSERT_NE(reg.map(a), nullptr);
  ASSERT_NE(reg.list(b), nullptr);
  EXPECT_EQ(reg.list(a), nullptr) << "a map id finds no list";
  EXPECT_EQ(reg.map(b), nullptr);

  reg.map(a)->set("hp", 3);
  EXPECT_TRUE(reg.destroy(a));
  EXPECT_FALSE(reg.destroy(a));
  EXPECT_EQ(reg.map(a), nullptr);
  double c = reg.createMap();
  EXPECT_GT(c, b);
  EXPECT_EQ(reg.map(a), nullptr) << "the new map does not take the dead id";

  // None of these is a live id: 0.5 lies halfway between two ids, 1e300 is too large for an
  // integer type, and 99 was not handed out. A tiny error such as 1e-9 is forgiven, as the next
  // check shows.
  for (double bad : {-1.0, 0.5, std::nan(""), 1e300, 99.0}) EXPECT_EQ(reg.map(bad), nullptr) << bad;
  EXPECT_NE(reg.map(c + 1e-9), nullptr) << "an id that went through real arithmetic still finds its map";
  EXPECT_EQ(reg.liveCount(), 2u);
}

}  // namespace
}  // namespace engine
