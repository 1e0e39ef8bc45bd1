// The one reader of the game's table files: rows with their line numbers,
// comments and blank lines left out, sections, the problem's form, numbers.
#include "engine/files/table_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using Fields = std::vector<std::string>;

TEST(TableFile, RowsKeepTheirLinesAndSectionsWithoutComments) {
  const TableFile t = parseTableText(
      "# the head comment\n"
      "a b\tc\r\n"
      "\n"
      "  [first]  # a section\n"
      "d e # what d means\n"
      "#f g\n"
      "[second]\n"
      "h\n"
      "i",
      "data/t.txt");
  // Nine lines give four rows. Comments, blank lines and section headers make no row but still
  // count as lines, so the numbers match what an editor shows: 2, 5, 8 and 9.
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(t.rows[0].line, 2);
  EXPECT_EQ(t.rows[0].fields, (Fields{"a", "b", "c"})) << "a line may end in \\r\\n";
  EXPECT_EQ(t.rows[0].section, "");
  EXPECT_EQ(t.rows[1].line, 5);
  EXPECT_EQ(t.rows[1].fields, (Fields{"d", "e"}));
  EXPECT_EQ(t.rows[1].section, "first");
  EXPECT_EQ(t.rows[2].section, "second");
  EXPECT_EQ(t.rows[3].line, 9) << "a last line without its line end";
  EXPECT_EQ(t.rows[3].fields, (Fields{"i"}));
  ASSERT_EQ(t.sections.size(), 2u);
  EXPECT_EQ(t.sections[0].line, 4);
  EXPECT_EQ(t.sections[0].name, "first");
  EXPECT_EQ(t.sections[1].line, 7);
}

TEST(TableFile, WordsSplitAtEveryBlankAndOnlyThere) {
  // The length 21 keeps the text whole past its zero byte. Vertical tab and form feed separate
  // words, but the zero byte and \xA0 do not: \xA0 is a no-break space in some single-byte
  // character sets, and splitting there could cut a UTF-8 character in two.
  const TableFile t = parseTableText(std::string("a\vb\fc  \t d\r\ne\0f \xC3\xA9g\xA0h", 21), "data/t.txt");
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].fields, (Fields{"a", "b", "c", "d"}));
  EXPECT_EQ(t.rows[1].fields, (Fields{std::string("e\0f", 3), "\xC3\xA9g\xA0h"}));
}

TEST(TableFile, ABracketAmongOtherFieldsIsNoSection) {
  // A header has to be the only field of its line and must have a name between the brackets;
  // otherwise the line is an ordinary row.
  const TableFile t = parseTableText("[a] b\n[]\n", "t.txt");
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].fields, (Fields{"[a]", "b"}));
  EXPECT_EQ(t.rows[1].fields, (Fields{"[]"}));
  EXPECT_TRUE(t.sections.empty());
}

TEST(TableFile, ProblemsNameTheFileAndTheLine) {
  const TableFile t = parseTableText("\nx y\n", "data/doors.txt");
  // The row's own line number is used, 2 here because the first line is blank. The free functions
  // further down build the same form for callers that hold only a path and a line.
  EXPECT_EQ(t.problem(t.rows[0], "a row is ROOM TARGET"), "data/doors.txt:2: a row is ROOM TARGET");
  EXPECT_EQ(t.problem(7, "what"), "data/doors.txt:7: what");
  EXPECT_EQ(t.problem("no header"), "data/doors.txt: no header");
  EXPECT_EQ(tablePlace("data/shops/shop1_stock.txt", 12), "data/shops/shop1_stock.txt:12");
  EXPECT_EQ(tableProblem("data/shops/shop1_stock.txt", 12, "what"), "data/shops/shop1_stock.txt:12: what");
}

TEST(TableFile, NumbersAreWholeFieldsAndFinite) {
  EXPECT_EQ(tableNumber("12"), 12.0);
  EXPECT_EQ(tableNumber("-0.25"), -0.25);
  EXPECT_EQ(tableNumber("1e3"), 1000.0);
  // The field must be a number from its first to its last character. strtod would take "inf",
  // "nan", "0x10" and "+5", so a switch to it would let these through.
  for (const char* bad : {"", "12x", "x12", "1 2", "inf", "nan", "1e999", "0x10", "+5"})
    EXPECT_FALSE(tableNumber(bad).has_value()) << bad;
}

TEST(TableFile, AMissingFileGivesNothing) {
  EXPECT_FALSE(readTableFile("/nonexistent/korvanith/table.txt", "table.txt").has_value());
}

// The one check before a table's number becomes an index or an int.
TEST(TableFile, AWholeNumberInItsRange) {
  struct Case {
    double value, low, high;
    bool whole;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Both bounds belong to the range. 2.4e27 does not fit an int, and converting it would be
  // undefined behaviour, so the check has to happen on the double. Infinity lies within 0 to
  // infinity but is still no whole number, and NaN fails as well. 1e15 passes: the limit is the
  // caller's range, not the size of an int.
  const Case cases[] = {{0, 0, 5, true},        {5, 0, 5, true},      {6, 0, 5, false},
                        {-1, 0, 5, false},      {2.5, 0, 5, false},   {2.4e27, 1, 2147483647, false},
                        {-2.4e27, 0, 5, false}, {inf, 0, inf, false}, {std::nan(""), 0, 5, false},
                        {1e15, 0, 1e16, true}};
  for (const Case& c : cases) EXPECT_EQ(isWholeNumberIn(c.value, c.low, c.high), c.whole) << c.value;
}

}  // namespace
}  // namespace engine
