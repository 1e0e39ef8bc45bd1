// What the page watch reads in a page's own text, page by page: a
// substitution left unfilled, a code the writer does not know, a waiting
// page with nothing to read, more lines than its box; and the kind each
// fault is listed under.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/textfit/page_watch.hpp"

namespace korvanith::textfit_test {
namespace {

struct PageCase {
  const char* name;
  std::u32string page;  // as the writer wrapped it
  bool waits;
  bool japanese;
  std::vector<std::string> kinds;  // of the faults found, in order
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class PageText : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageText, ReportsWhatTheReaderWouldSeeWrong) {
  const PageCase& c = GetParam();
  std::vector<std::string> kinds;
  for (const std::string& fault : pageTextFaults(c.page, c.waits, c.japanese, 3))
    kinds.push_back(page_detail::kindOf(fault));
  EXPECT_EQ(kinds, c.kinds);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageText,
    ::testing::Values(
        PageCase{"AWholePage", U"\\E2* Is this&  your name,^1 Dava?/", true, false, {}},
        PageCase{"ANameLeftUnfilled", U"* So it is called ~1./", true, false, {"a substitution code left"}},
        PageCase{"ATildeThatIsNoCode", U"* Hm~ the wind./", true, false, {}},
        PageCase{"ACodeTheWriterDoesNotKnow", U"\\q9* Hello./", true, false, {"a stray code"}},
        PageCase{"AnExpressionOutOfItsRange", U"\\E#* Hello./", true, false, {"a stray code"}},
        PageCase{"AWaitingPageOfCodesOnly", U"\\E2\\F0  /", true, false, {"an empty page"}},
        // A prefix page passes on at once: nothing to read is no fault.
        PageCase{"APrefixPageThatPassesOn", U"\\E2\\F0%", false, false, {}},
        PageCase{"FourLinesInABoxOfThree", U"* One&  two&  three&  four/", true, false, {"more lines than its box"}},
        PageCase{"ThreeJapaneseLines", U"＊ いち&　に&　さん/", true, true, {}}),
    [](const ::testing::TestParamInfo<PageCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace korvanith::textfit_test
