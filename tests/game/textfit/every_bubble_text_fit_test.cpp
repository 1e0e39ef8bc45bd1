// Every line an enemy or a boss says in a speech bubble, typed in the bubble
// it is said in and checked on the drawn frame, in both languages: each
// letter inside the bubble's body (so no line runs past its edge and no
// line below its last), page by page. English bubble texts are broken by
// hand, Japanese ones where the bubble's edge falls.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "battle/display/battle_text.hpp"
#include "frame/language/localization.hpp"
#include "tests/game/textfit/bubble_texts.hpp"
#include "tests/game/textfit/text_fit_check.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

using BubbleParam = std::tuple<BubbleKind, std::string>;
class EveryBubble : public ::testing::TestWithParam<BubbleParam> {};

TEST_P(EveryBubble, HoldsEveryLineOfItsTexts) {
  const auto& [k, lang] = GetParam();
  const std::vector<std::string> keys = bubbleKeysOf(k);
  ASSERT_FALSE(keys.empty());
  ScreenGame g(lang, "");
  g.open("room_battletest", fullParty);
  ASSERT_TRUE(g.stepUntil(inBattleMenus));
  g.step(30);  // the tension bar slides in
  // Nobody's turn: the bubbles here are the test's own.
  GameState& s = global();
  s.myfight = myfight::kEnemies;
  s.mnfight = mnfight::kPartySide;
  const auto& view = g.game().room().view;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    closeBattleTexts();
    for (std::string& m : s.msg) m.clear();
    s.msg[0] = scr_zq_get_lang_string(key);
    ASSERT_FALSE(s.msg[0].empty()) << "no text";
    s.typer = k.style;
    auto* bubble = dynamic_cast<obj_battleblcon*>(scr_enemyblcon(view.x + k.x, view.y + k.y, k.kind));
    ASSERT_NE(bubble, nullptr);
    for (int page = 0; page < 8 && anyWriter(); ++page) {
      g.showWhole();
      Shown shown;
      g.capture(shown, true, battleBoxes(g.game()));
      for (const std::string& fault : textFitFaults(shown.texts, shown.boxes))
        ADD_FAILURE() << "page " << page << ": " << fault;
      obj_writer* w = g.game().world().first<obj_writer>();
      if (!w || engine::req(w->halt, 0)) break;  // a page that stays until its owner closes it
      g.tap(kConfirm);
    }
  }
  closeBattleTexts();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryBubble, ::testing::Combine(::testing::ValuesIn(kBubbleKinds), bothLanguages()),
                         [](const auto& p) { return inLanguage(std::get<0>(p.param).name, std::get<1>(p.param)); });

}  // namespace
}  // namespace korvanith::textfit_test
