// The tables of columns (the party's, the battle's and the shops' data): the
// reader's checks, every fault named by file and line and a faulty table not
// used, and every kind of value read.
#include "frame/tables/column_table.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/files/table_file.hpp"

namespace korvanith {
namespace {

using tables::Column;

// Turns short table texts into rows through parseTableText and readColumns, with these six columns
// and ids up to 5, and checks what comes out. A faulty text must give no table and exactly one
// message, compared word for word. A sound text must give rows whose values stand at the positions
// of this list, so r[1] is the price and r[5] the pages. A column added or moved here therefore
// also changes the header, the rows, those indexes and the case that counts 5 values for 6
// columns.
const std::vector<Column> kColumns = {tables::number("id"),
                                      tables::number("price"),
                                      tables::word("use", {"heal", "none"}),
                                      tables::amount("heal", {"halfmax"}),
                                      tables::key("name"),
                                      tables::stages("pages")};

struct FaultCase {
  const char* name;
  // Held as std::string because many cases join it from kHeader and their own rows.
  std::string text;
  std::string message;  // the one message expected
};

// googletest prints a parameter through this operator, so a failing case shows its name and not
// the whole table text.
std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }

class TableFaults : public ::testing::TestWithParam<FaultCase> {};

const std::string kHeader = "# a comment\nid price use heal name pages\n";

TEST_P(TableFaults, AreNamedByFileAndLineAndTheTableIsNotUsed) {
  std::vector<std::string> errors;
  // The 5 is the highest id allowed: id 6 is refused as outside 0 to 5.
  const auto table =
      tables::readColumns(engine::parseTableText(GetParam().text, "data/tables/t.txt"), kColumns, 5, errors);
  EXPECT_FALSE(table);
  // Stops here when the count is wrong, because the next check reads errors[0]. The message is
  // chosen the same way, so an empty list is not indexed either.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(errors[0], GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, TableFaults,
    ::testing::Values(
        FaultCase{"UnknownColumn", "id price use heal name pages colour\n",
                  "data/tables/t.txt:1: unknown column \"colour\""},
        FaultCase{"MissingColumn", "\nid price use heal name\n",
                  "data/tables/t.txt:2: the column \"pages\" is missing"},
        FaultCase{"ColumnTwice", "id price use heal name pages price\n",
                  "data/tables/t.txt:1: the column \"price\" is named twice"},
        FaultCase{"IdNotFirst", "price id use heal name pages\n",
                  "data/tables/t.txt:1: the first column must be \"id\""},
        FaultCase{"TextForNumber", kHeader + "1 cheap heal 4 a_key -\n",
                  "data/tables/t.txt:3: column \"price\": \"cheap\" is not a number"},
        FaultCase{"UnknownWord", kHeader + "1 5 eat 4 a_key -\n",
                  "data/tables/t.txt:3: column \"use\": \"eat\" is not one of heal, none"},
        FaultCase{"BadAmount", kHeader + "1 5 heal half a_key -\n",
                  "data/tables/t.txt:3: column \"heal\": \"half\" is not a number or one of halfmax"},
        FaultCase{"BadKey", kHeader + "1 5 heal 4 Some-Name -\n",
                  "data/tables/t.txt:3: column \"name\": \"Some-Name\" is not a language key (a-z, 0-9, _) or -"},
        FaultCase{"EmptyStage", kHeader + "1 5 heal 4 a_key a,b||c\n",
                  "data/tables/t.txt:3: column \"pages\": \"a,b||c\" is not page lists of language keys separated "
                  "by '|'"},
        FaultCase{"DuplicateId", kHeader + "1 5 heal 4 a -\n\n1 6 none 0 b -\n",
                  "data/tables/t.txt:5: id 1 is given twice"},
        FaultCase{"IdOutsideTable", kHeader + "6 5 heal 4 a -\n",
                  "data/tables/t.txt:3: id 6 is not a whole number from 0 to 5"},
        FaultCase{"FractionalId", kHeader + "1.5 5 heal 4 a -\n",
                  "data/tables/t.txt:3: id 1.5 is not a whole number from 0 to 5"},
        FaultCase{"TooFewValues", kHeader + "1 5 heal 4 a\n", "data/tables/t.txt:3: 5 values for 6 columns"},
        FaultCase{"NoHeader", "# nothing but a comment\n", "data/tables/t.txt: no header line naming the columns"},
        FaultCase{"Section", kHeader + "[more]\n1 5 heal 4 a -\n",
                  "data/tables/t.txt:3: a table of columns has no sections ([more])"}),
    [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

TEST(TableReader, ReadsEveryKindOfValue) {
  std::vector<std::string> errors;
  // The first row ends in \r\n and the second in \n: a carriage return left on the line would turn
  // the last stage into "c\r" and fail the check of the pages. The second row has the lowest id,
  // 0, and "-" for both the key and the pages.
  const auto table = tables::readColumns(
      engine::parseTableText(kHeader + "3 2.5 heal halfmax some_key a,b|c\r\n0 0 none 7 - -\n", "t.txt"), kColumns, 5,
      errors);
  ASSERT_TRUE(table) << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(table->rows.size(), 2u);
  const tables::Row& r = table->rows[0];
  EXPECT_EQ(r.id, 3u);
  EXPECT_EQ(r.line, 3);
  EXPECT_DOUBLE_EQ(r[1].number, 2.5);
  EXPECT_EQ(r[2].word, "heal");
  // An amount is either a listed word or a number: "halfmax" arrives in word here, while the 7 of
  // the second row arrives in number.
  EXPECT_EQ(r[3].word, "halfmax");
  EXPECT_EQ(r[4].word, "some_key");
  EXPECT_EQ(r[5].stages, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
  EXPECT_DOUBLE_EQ(table->rows[1][3].number, 7);
  // A "-" stands for no value: the key reads as an empty string and the pages as an empty list,
  // not as the text "-".
  EXPECT_EQ(table->rows[1][4].word, "");
  EXPECT_TRUE(table->rows[1][5].stages.empty());
}

// The reader's comments are every table's: from "#" to the end of the line.
TEST(TableReader, ACommentEndsARow) {
  std::vector<std::string> errors;
  const auto table = tables::readColumns(
      engine::parseTableText(kHeader + "1 5 heal 4 a_key -  # the first row\n", "t.txt"), kColumns, 5, errors);
  // The row has its six values before the "#", so the words after it must not count as further
  // values.
  ASSERT_TRUE(table) << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(table->rows.size(), 1u);
  EXPECT_EQ(table->rows[0][4].word, "a_key");
}

}  // namespace
}  // namespace korvanith
