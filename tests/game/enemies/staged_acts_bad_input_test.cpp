// The acts that run in stages (a page and then a bubble, a puzzle and then
// its page) with their texts missing from the language file: each missing
// page is logged and shows its key, and the turn goes on.
#include <ostream>

#include "frame/language/localization_state.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

struct MissingCase {
  const char* name;
  double encounter;
  double acting;
  std::vector<std::string> keys;  // removed from the language map
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class StagedActsWithoutTexts : public ::testing::TestWithParam<MissingCase> {};

TEST_P(StagedActsWithoutTexts, ShowTheirKeysAndTheTurnGoesOn) {
  const MissingCase& c = GetParam();
  EnemyBattle b(c.encounter);
  b.benchZared();
  for (const std::string& key : c.keys) localization().lang_map.erase(key);
  b.performAct(0, c.acting);
  // The vediva's puzzle waits for three picks; here they come at once.
  for (int f = 0; f < 400 && engine::req(global().myfight, myfight::kAct); f += 2) {
    b.tap('C');
  }
  ASSERT_TRUE(b.confirmTextsUntil([] { return !engine::req(global().myfight, myfight::kAct); }, 600))
      << "the act never ended";
  EXPECT_TRUE(b.logHas("\" is missing from lang_en.json; it shows as [" + c.keys[0] + "]"))
      << ::testing::PrintToString(b.log());
}

INSTANTIATE_TEST_SUITE_P(
    Acts, StagedActsWithoutTexts,
    ::testing::Values(
        MissingCase{"dareduru_stretch_and_bubble",
                    22,
                    2,
                    {"obj_dareduruenemy_act_stretch", "obj_dareduruenemy_stretch_bubble_0",
                     "obj_dareduruenemy_stretch_bubble_1", "obj_dareduruenemy_stretch_bubble_2",
                     "obj_dareduruenemy_stretch_bubble_3"}},
        MissingCase{"ranger_compliment", 28, 3, {"obj_razararanger_act_first_0", "obj_razararanger_act_first_6"}},
        MissingCase{"redoze_lullaby",
                    13,
                    3,
                    {"obj_redoze_enemy_act_lullaby", "obj_redoze_enemy_act_lullaby_result",
                     "obj_redoze_enemy_act_lullaby_zared"}},
        MissingCase{"vediva_rebuild", 18, 2, {"obj_vediva_enemy_act_jumbled", "obj_vediva_enemy_act_rebuilt"}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith::enemy_test
