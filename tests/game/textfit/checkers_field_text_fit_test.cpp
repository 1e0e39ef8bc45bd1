// Every page of the field's checkers scene and of its aftermath, in English
// and in Japanese, stays inside its box beside the speaker's portrait. The
// aftermath starts where the won fight leaves it (the battle over, the party
// in the field), as the fight itself has its own tests.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "story/field/checkers/obj_checker_animtest.hpp"
#include "tests/game/textfit/text_fit_check.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

constexpr double kFightBegins = 30, kAftermathTalk = 4;  // the battle entry is under way at 30

using FitParam = std::tuple<bool, std::string>;  // the aftermath, the language
class CheckersFieldPages : public ::testing::TestWithParam<FitParam> {};

TEST_P(CheckersFieldPages, StayInsideTheBoxBesideThePortrait) {
  const auto& [after, lang] = GetParam();
  ScreenGame g(lang, "");
  g.open("room_field_checkersboss", [] {
    global().plot = 50;
    global().char_[1] = 3;
    global().char_[2] = 2;
  });
  obj_checker_animtest* scene = g.game().world().first<obj_checker_animtest>();
  ASSERT_NE(scene, nullptr);
  const engine::InstanceId id = scene->id;
  if (after) {
    scene->type = obj_checker_animtest::kAftermath;
    scene->con = kAftermathTalk;
  }
  auto done = [&] {
    auto* s = g.game().world().find<obj_checker_animtest>(id);
    return !s || (!after && engine::rge(s->con, kFightBegins)) || g.game().pendingRoom() >= 0;
  };
  EXPECT_GT(readEveryPage(g, done), after ? 40 : 14);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CheckersFieldPages,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(std::string("en"), std::string("ja"))),
                         [](const ::testing::TestParamInfo<FitParam>& i) {
                           return std::string(std::get<0>(i.param) ? "Aftermath" : "FieldScene") +
                                  (std::get<1>(i.param) == "ja" ? "Japanese" : "English");
                         });

}  // namespace
}  // namespace korvanith::textfit_test
