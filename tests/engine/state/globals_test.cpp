// The globals registry: one walk serves the reset, the dump and setting a
// global by name from the command line.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/state/globals.hpp"

namespace engine {
namespace {

// Sets, resets and dumps one sample layer that holds a field for each kind of global the tests
// use. The walk hands the visitor references into a single static Sample, so a value set by name
// can be read back both from sample() and from the dump. Registration runs while the program's
// statics are initialized, before any test body. The tests share that one object, so they call
// resetAllGlobals() to get back to the defaults.
struct Sample {
  double plot = 0;
  bool ready = false;
  std::string name = "Dava";
  std::optional<double> once;
  std::vector<double> flag = std::vector<double>(10, 0.0);
  std::array<double, 3> hp{};
  std::array<std::string, 2> charname;
  std::array<std::array<double, 3>, 2> spell{};
  int tableSize = 4;
};

Sample& sample() {
  static Sample s;
  return s;
}

void walkSample(GlobalsVisitor& v) {
  Sample& s = sample();
  v.visit("plot", globalRef(s.plot));
  v.visit("ready", globalRef(s.ready));
  v.visit("name", globalRef(s.name));
  v.visit("once", globalRef(s.once));
  // The dump test expects this list as an object of its one non-zero cell, {"3": 2.0}, while hp,
  // passed through globalRef, comes out as a full list with its zeros.
  v.visit("flag", RealCells{s.flag, 0, true});
  v.visit("hp", globalRef(s.hp));
  v.visit("charname", globalRef(s.charname));
  v.visit("spell", globalRef(s.spell));
  // The lambda reads tableSize when it is called, not when the walk runs. Its captured reference
  // stays good after the walk because it is bound to the static Sample.
  v.visit("table", ShownValue{[&s] { return nlohmann::ordered_json(s.tableSize); }});
}

// The constant exists for the side effect of its initializer. The reset assigns a fresh Sample
// into the same object, so the initializers above are the defaults: "Dava" for name, an empty
// once, ten zeros in flag.
const bool registered = registerGlobals({1, "sample", [] { sample() = Sample{}; }, walkSample});

struct SetCase {
  const char* label;
  const char* assignment;
  bool accepted;
  const char* errorHas;  // a part of the message when refused
};
// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.label; }

class SetGlobal : public ::testing::TestWithParam<SetCase> {
 protected:
  void SetUp() override { resetAllGlobals(); }
};

TEST_P(SetGlobal, AcceptsTheGlobalsKindAndRefusesTheRest) {
  std::string error;
  // This checks the verdict alone; whether the value reached its cell is checked by the test after
  // the table.
  EXPECT_EQ(setGlobalByName(GetParam().assignment, error), GetParam().accepted) << error;
  if (!GetParam().accepted) {
    EXPECT_NE(error.find(GetParam().errorHas), std::string::npos) << error;
  }
}

// The index rows sit on the edges: flag has ten cells, so 9 is taken and 10 refused. A negative
// index is refused as a badly formed name, not as out of range.
const SetCase kSetCases[] = {
    {"Number", "plot=74", true, ""},
    {"NegativeFraction", "plot=-0.5", true, ""},
    {"Truth", "ready=true", true, ""},
    {"Text", "name=Zared", true, ""},
    {"EmptyText", "name=", true, ""},
    {"Optional", "once=3", true, ""},
    {"SparseCell", "flag[9]=3", true, ""},
    {"ListCell", "hp[2]=40", true, ""},
    {"TextCell", "charname[1]=Ziriru", true, ""},
    {"GridCell", "spell[1][2]=5", true, ""},
    {"UnknownName", "plto=1", false, "plto"},
    {"NoEquals", "plot", false, "NAME=VALUE"},
    {"NotANumber", "plot=abc", false, "not a number"},
    {"NotFinite", "plot=inf", false, "not a number"},
    {"TrailingJunk", "plot=3x", false, "not a number"},
    // Numbers only as a person writes them: no hexadecimal, no blanks.
    {"Exponent", "plot=1e9", true, ""},
    {"Hexadecimal", "plot=0x10", false, "not a number"},
    {"LeadingBlank", "plot= 5", false, "not a number"},
    {"LeadingPlus", "plot=+5", false, "not a number"},
    {"BareFraction", "plot=.5", false, "not a number"},
    {"NotATruth", "ready=yes", false, "true or false"},
    {"IndexOutOfRange", "flag[10]=1", false, "out of range"},
    {"IndexOnAScalar", "plot[0]=1", false, "not a list"},
    {"ListWithoutIndex", "hp=3", false, "index"},
    {"GridWithOneIndex", "spell[1]=3", false, "2 indexes"},
    {"NegativeIndex", "hp[-1]=3", false, "NAME[INDEX]"},
    {"UnclosedIndex", "hp[1=3", false, "NAME[INDEX]"},
    {"ShownOnly", "table=3", false, "cannot be set"},
    {"NoName", "=3", false, "names no global"},
};

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SetGlobal, ::testing::ValuesIn(kSetCases),
                         [](const ::testing::TestParamInfo<SetCase>& param) { return std::string(param.param.label); });

TEST(Globals, SetValuesLandInTheirCellsAndTheDumpShowsThem) {
  resetAllGlobals();
  std::string error;
  for (const char* a : {"plot=74", "flag[3]=2", "hp[1]=40", "spell[1][2]=5", "charname[0]=Zared", "once=1"})
    ASSERT_TRUE(setGlobalByName(a, error)) << a << ": " << error;
  EXPECT_EQ(sample().plot, 74);
  EXPECT_EQ(sample().spell[1][2], 5);
  const nlohmann::ordered_json dump = dumpAllGlobals();
  // The inner pair starts with a text, so the JSON library builds an object here; the plain
  // numbers in the next check build an array.
  EXPECT_EQ(dump["flag"], nlohmann::ordered_json({{"3", 2.0}}));
  EXPECT_EQ(dump["hp"], nlohmann::ordered_json({0.0, 40.0, 0.0}));
  EXPECT_EQ(dump["spell"][1], nlohmann::ordered_json({0.0, 0.0, 5.0}));
  EXPECT_EQ(dump["charname"][0], "Zared");
  EXPECT_EQ(dump["once"], 1.0);
  EXPECT_EQ(dump["table"], 4);
}

TEST(Globals, AResetUndoesEverySet) {
  std::string error;
  ASSERT_TRUE(setGlobalByName("plot=9", error));
  resetAllGlobals();
  EXPECT_EQ(sample().plot, 0);
  // An empty optional is dumped as null, which keeps it apart from one that holds 0.
  EXPECT_TRUE(dumpAllGlobals()["once"].is_null());
}

}  // namespace
}  // namespace engine
