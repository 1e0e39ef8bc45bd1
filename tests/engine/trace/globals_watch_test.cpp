// The watch of the globals learns what changed from the marks of the lists
// and the places of a fixed layer, and tells exactly what comparing every
// global would: each way of writing a marked list (a cell, its span, a fill,
// the whole list replaced) is seen at the next look, once; a write put back
// before the look is not; changes are told in the layer's order, whatever
// kind of global they are; two watches each see every change.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/state/globals.hpp"
#include "engine/state/marked_cells.hpp"
#include "engine/trace/globals_watch.hpp"

namespace engine {
namespace {

// Writes to a registered layer of marked lists and plain values in different ways and compares
// what a GlobalsWatch reports. Each test resets the globals first and the watch after, so the
// reset's own writes are not told as changes. A write then goes straight into the static Marked,
// and look() turns the watch's callbacks into texts whose order is compared too. The last test
// leaves the registry aside and reads the block stamps of a local list directly.
struct Marked {
  double plain = 0;
  MarkedCells<double, 200> list{};  // four blocks of marks
  MarkedCells<std::string, 3> names{};
  MarkedCells<std::array<double, 2>, 70> grid{};
  bool flagged = false;
  double later = 0;
};

Marked& marked() {
  static Marked m;
  return m;
}

// The order of these visits is the order in which the tests expect changes to be told, so moving a
// line here changes the expected lists below.
const bool registered = registerGlobals({60, "marked sample", [] { marked() = Marked{}; },
                                         [](GlobalsVisitor& v) {
                                           Marked& m = marked();
                                           v.visit("m_plain", globalRef(m.plain));
                                           v.visit("m_list", globalRef(m.list));
                                           v.visit("m_names", globalRef(m.names));
                                           v.visit("m_grid", globalRef(m.grid));
                                           v.visit("m_flagged", globalRef(m.flagged));
                                           v.visit("m_later", globalRef(m.later));
                                         },
                                         nullptr, true});

// The changes one look tells, as "name:before>now".
std::vector<std::string> look(GlobalsWatch& w) {
  // Values are written as JSON, so a number reads 0.0 and a text keeps its quotes:
  // m_list[3]:0.0>1.0 or m_names[1]:"">"Zared".
  std::vector<std::string> told;
  w.look([&told](std::string_view name, const GlobalsWatch::Value& before, const GlobalsWatch::Value& now) {
    // The registry is shared by every layer registered in the program, so names without this
    // layer's prefix are dropped.
    if (name.substr(0, 2) == "m_")
      told.push_back(std::string(name) + ":" + GlobalsWatch::json(before).dump() + ">" +
                     GlobalsWatch::json(now).dump());
  });
  return told;
}

// The write gets the live layer, and told lists every change the next look must report, in order;
// an empty list means silence.
struct WriteCase {
  const char* label;
  std::function<void(Marked&)> write;
  std::vector<std::string> told;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.label; }

class GlobalsWatchWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(GlobalsWatchWrites, AreToldAtTheNextLookOnceAndNoMore) {
  resetAllGlobals();
  GlobalsWatch w;
  // The watch takes the present values as its starting point here, which the empty first look
  // confirms.
  w.reset();
  EXPECT_TRUE(look(w).empty());
  GetParam().write(marked());
  EXPECT_EQ(look(w), GetParam().told);
  // The look before has moved the watch on to the new values, so the same change must not come
  // back.
  EXPECT_TRUE(look(w).empty()) << "told again";
}

// In the span case the store itself is a plain write to memory that the list cannot notice, so the
// change has to be caught from the making of the span.
INSTANTIATE_TEST_SUITE_P(
    Ways, GlobalsWatchWrites,
    ::testing::Values(
        WriteCase{"a_cell_in_two_blocks",
                  [](Marked& m) {
                    m.list[3] = 1;
                    m.list[199] = 2;
                  },
                  {"m_list[3]:0.0>1.0", "m_list[199]:0.0>2.0"}},
        WriteCase{"through_a_span", [](Marked& m) { std::span<double>(m.list)[130] = 5; }, {"m_list[130]:0.0>5.0"}},
        WriteCase{"a_fill",
                  [](Marked& m) { m.names.fill("Dava"); },
                  {"m_names[0]:\"\">\"Dava\"", "m_names[1]:\"\">\"Dava\"", "m_names[2]:\"\">\"Dava\""}},
        WriteCase{"a_row_of_a_grid", [](Marked& m) { m.grid[69][1] = 3; }, {"m_grid[69][1]:0.0>3.0"}},
        WriteCase{"the_layer_replaced_in_place",
                  [](Marked& m) {
                    // The assignment overwrites every cell of the layer, yet just the three values
                    // that differ from the defaults may be told.
                    Marked fresh;
                    fresh.plain = 4;
                    fresh.list[70] = 6;
                    fresh.names[1] = "Zared";
                    m = fresh;
                  },
                  {"m_plain:0.0>4.0", "m_list[70]:0.0>6.0", "m_names[1]:\"\">\"Zared\""}},
        WriteCase{"numbers_truths_and_lists_in_the_layers_order",
                  [](Marked& m) {
                    // The writes run backwards through the layer, m_later first and m_list last,
                    // while the expected texts follow the walk.
                    m.later = 1.5;
                    m.flagged = true;
                    m.names[2] = "Dava";
                    m.list[0] = 7;
                  },
                  {"m_list[0]:0.0>7.0", "m_names[2]:\"\">\"Dava\"", "m_flagged:false>true", "m_later:0.0>1.5"}},
        WriteCase{"a_list_assigned_braces", [](Marked& m) { m.names = {"Ziriru"}; }, {"m_names[0]:\"\">\"Ziriru\""}},
        WriteCase{"written_and_put_back",
                  [](Marked& m) {
                    // Both stores reach the cell, but at the look it holds 0 as it did before, so
                    // there is nothing to tell.
                    m.list[10] = 9;
                    m.list[10] = 0;
                  },
                  {}}),
    [](const ::testing::TestParamInfo<WriteCase>& c) { return std::string(c.param.label); });

TEST(GlobalsWatchMarks, TwoWatchesEachSeeEveryChangeWhoeverLooksFirst) {
  resetAllGlobals();
  GlobalsWatch first, second;
  first.reset();
  second.reset();
  marked().list[150] = 1;
  EXPECT_EQ(look(first), std::vector<std::string>{"m_list[150]:0.0>1.0"});
  marked().list[20] = 2;
  // The second watch has not looked since its reset, so it gets both changes, by index and not by
  // time of writing: 20 before 150. The first look by the other watch must not use up the change
  // to 150. The extra parentheses keep the macro from splitting its argument at the comma in the
  // braces.
  EXPECT_EQ(look(second), (std::vector<std::string>{"m_list[20]:0.0>2.0", "m_list[150]:0.0>1.0"}));
  EXPECT_EQ(look(first), std::vector<std::string>{"m_list[20]:0.0>2.0"});
}

TEST(GlobalsWatchMarks, AConstReadMarksNothingAndAWriteMarksOnlyItsBlock) {
  MarkedCells<double, 200> list{};
  // Stamps set from now on are expected to be at least this number, so comparing with it tells
  // which blocks were written after this point.
  const std::uint32_t before = nextGlobalsLook();
  // Indexing through a const reference picks the const operator, which must leave no mark;
  // list[150] on the non-const list could count as a write.
  const MarkedCells<double, 200>& read = list;
  EXPECT_EQ(read[150], 0);
  list[5] = 1;
  const CellStamps stamps = list.stamps();
  std::vector<bool> reached;
  // Cell 5 lies in the first block, so that one alone may carry a new stamp; the block of cell
  // 150, which was just read, must not.
  for (std::size_t block = 0; block < 4; ++block) reached.push_back(stamps.at[block] >= before);
  EXPECT_EQ(reached, (std::vector<bool>{true, false, false, false}));
}

}  // namespace
}  // namespace engine
