// The text-fit check on small frames of drawn texts: a writer's letters are
// read as one line, marks set high or low included, while two texts that
// really run into each other are reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/textfit/text_fit_check.hpp"

namespace korvanith::textfit_test {
namespace {

using engine::DrawnText;

// One letter of a writer's line, 16 px wide, its box as tall as its ink.
DrawnText letter(const std::string& c, double left, double top, double bottom) {
  return DrawnText{c, 0, left, top, left + 16, bottom};
}

struct FitCase {
  const char* name;
  std::vector<DrawnText> texts;
  size_t faults;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class TextFitCheck : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitCheck, ReportsOnlyTextsThatRunIntoEachOther) {
  EXPECT_EQ(textFitFaults(GetParam().texts, {}).size(), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TextFitCheck,
    ::testing::Values(
        // "can't": the apostrophe's ink ends where the "n"'s begins.
        FitCase{"ApostropheAfterAShortLetter",
                {letter("c", 270, 352, 368), letter("a", 286, 352, 368), letter("n", 302, 352, 368),
                 letter("'", 318, 344, 352), letter("t", 334, 348, 368)},
                0},
        FitCase{"CommaBelowTheLine", {letter("o", 100, 352, 368), letter(",", 116, 362, 372)}, 0},
        // The next line of the same writer starts again at the left.
        FitCase{"NextLine", {letter("a", 100, 352, 368), letter("b", 116, 352, 368), letter("c", 100, 388, 404)}, 0},
        FitCase{
            "TwoTextsOnOneSpot", {DrawnText{"HP", 0, 100, 100, 140, 116}, DrawnText{"MP", 0, 130, 100, 170, 116}}, 1},
        FitCase{"TwoColumnsTouching",
                {DrawnText{"AT 10 (1)", 0, 100, 100, 244, 116}, DrawnText{"EXP: 0", 0, 245, 100, 341, 116}},
                1}),
    [](const ::testing::TestParamInfo<FitCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace korvanith::textfit_test
