// Reading trace lines back without parsing them: the scan finds a line's
// event and what it is about as a parse would, and hands a line it cannot
// read as plainly to the parse.
#include "tests/game/trace/trace_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/case_names.hpp"

namespace korvanith::trace_test {
namespace {

// A table of lines drives the scan through lineField, one key a case, and checks the whole answer;
// the later tests drive GrowingTrace and traced, which build on that scan. The table keeps apart a
// field that is absent (readable, not present) and one the scan gives up on (not readable),
// because callers act on the first answer but parse the line on the second. The GrowingTrace test
// writes between its lookups, so it also covers filing a trace in portions.
struct ScanCase {
  const char* name;
  const char* line;
  const char* key;
  bool readable;
  bool present;
  const char* text;
};

// GoogleTest finds this by its name and type, and a failing case then shows its name instead of
// raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

// In AfterANestedValue the closing brace inside the string must not lower the depth: counted, it
// would end the list at the comma before [1,2], and the line would be refused. A refused field has
// empty text as well as present false.
const ScanCase kScanCases[] = {
    {"PlainText", R"({"frame":3,"event":"create","object":"obj_marker","id":7})", "object", true, true, "obj_marker"},
    {"MissingField", R"({"frame":3,"event":"global","name":"plot","old":0,"new":1})", "object", true, false, ""},
    {"AfterANestedValue", R"({"frame":1,"event":"x","list":[{"a":"}"},[1,2]],"name":"b,c"})", "name", true, true,
     "b,c"},
    {"QuotesInsideAnotherText", R"({"frame":1,"event":"page","text":"a \"name\":\"x\"","key":"k"})", "name", true,
     false, ""},
    {"EscapeInTheField", R"({"frame":1,"event":"page","name":"a\"b"})", "name", false, false, ""},
    {"NotAText", R"({"frame":1,"event":"global","name":3})", "name", false, false, ""},
    {"EmptyText", R"({"frame":1,"event":"x","object":""})", "object", true, true, ""},
    {"EmptyObject", "{}", "event", true, false, ""},
    {"CutShort", R"({"frame":1,"event":"glo)", "event", false, false, ""},
    {"NotAnObject", R"(["frame",1])", "event", false, false, ""},
};

class TraceLineScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TraceLineScan, FindsATopLevelTextOrRefuses) {
  const ScanCase& c = GetParam();
  const LineField f = lineField(c.line, c.key);
  EXPECT_EQ(f.readable, c.readable);
  EXPECT_EQ(f.present, c.present);
  EXPECT_EQ(f.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Lines, TraceLineScan, ::testing::ValuesIn(kScanCases), test_names::byName);

TEST(GrowingTrace, FilesLinesByEventAndSubjectAsTheyAreWritten) {
  GrowingTrace trace;
  trace.sink() << R"({"frame":1,"event":"global","name":"plot","old":0,"new":1})" << '\n'
               << R"({"frame":1,"event":"create","object":"obj_a","name":"n","id":4})" << '\n';
  ASSERT_EQ(trace.of("global", "plot").size(), 1u);
  EXPECT_EQ((*trace.of("global", "plot")[0])["new"], 1);
  // A line whose subject holds an escape is read by a parse.
  trace.sink() << R"({"frame":2,"event":"sound","name":"a\"b"})" << '\n'
               << R"({"frame":2,"event":"global","name":"plot","old":1,"new":2})" << '\n';
  // The subject is filed unescaped, so the lookup uses a plain quote, without the backslash of the
  // written line.
  EXPECT_EQ(trace.of("sound", "a\"b").size(), 1u);
  EXPECT_EQ(trace.of("create", "obj_a").size(), 1u) << "the object is the subject, before the name";
  EXPECT_TRUE(trace.of("create", "n").empty());
  std::vector<int> frames;
  // Without a subject the lookup finds the lines from before and after the second write, in the
  // order written.
  for (const Json* j : trace.of("global")) frames.push_back((*j)["frame"].get<int>());
  EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST(Traced, ParsesOnlyTheLinesOfTheEventAskedFor) {
  const std::string text = R"({"frame":1,"event":"page","key":"k","text":"x"})"
                           "\n"
                           R"({"frame":2,"event":"scene","object":"obj_s","con":3})"
                           "\n"
                           R"({"frame":3,"event":"page","key":"j","text":"y"})"
                           "\n";
  EXPECT_EQ(framesOf(traced(text, "page")), (std::vector<int>{1, 3}));
  EXPECT_EQ(framesOf(traced(text, "scene", "obj_s")), (std::vector<int>{2}));
  // The event matches here, so the line is parsed and then dropped for its subject.
  EXPECT_TRUE(traced(text, "scene", "obj_t").empty());
}

}  // namespace
}  // namespace korvanith::trace_test
