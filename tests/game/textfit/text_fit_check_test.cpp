// The text-fit check on small frames of drawn texts: a writer's letters are
// read as one line, marks set high or low included, while two texts that
// really run into each other are reported; a sprite counts only over the
// texts drawn before it.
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

using engine::DrawnSprite;

// A 16 px heart; `after` texts were drawn before it.
DrawnSprite heart(double left, double top, long after) {
  return DrawnSprite{"spr_heart", left, top, left + 16, top + 16, 1, after};
}

struct SpriteCase {
  const char* name;
  std::vector<DrawnSprite> sprites;
  size_t faults;
};

void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.name; }

class SpriteOverText : public ::testing::TestWithParam<SpriteCase> {};

// Two labels: "SAVE" drawn first, "RETURN" after it.
TEST_P(SpriteOverText, ReportsASpriteThatHidesALetterDrawnBeforeIt) {
  DrawnText save{"SAVE", 0, 170, 220, 234, 236, 0}, back{"RETURN", 0, 350, 220, 446, 236, 1};
  EXPECT_EQ(spriteOverTextFaults({save, back}, GetParam().sprites).size(), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(Frames, SpriteOverText,
                         ::testing::Values(SpriteCase{"CursorBesideItsLabel", {heart(153, 220, 2)}, 0},
                                           SpriteCase{"CursorOnItsLabelsFirstLetter", {heart(180, 220, 2)}, 1},
                                           // Drawn between the two: over the first, beneath the second.
                                           SpriteCase{"BehindALaterLabel", {heart(360, 220, 1)}, 0},
                                           SpriteCase{
                                               "FadedOut", {DrawnSprite{"spr_heart", 180, 220, 196, 236, 0.1, 2}}, 0}),
                         [](const ::testing::TestParamInfo<SpriteCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace korvanith::textfit_test
