#pragma once
// What the branch runs of the story share: a party member's turn by turn
// in a battle, talking to a thing in the room, and the pages read so far.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_state.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/story/story_road_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::playthrough {

using story_test::StoryGame;

inline bool battleUp(StoryGame& g) {
  return g.game().world().exists<obj_battlecontroller>() || g.game().world().exists<obj_endbattle>();
}

// The members after the leader, as their menus open: `member` (its place in
// the party) does `own`, the others defend.
inline void restOfTheParty(StoryGame& g, const std::function<void()>& own = {}, double member = -1) {
  for (int tries = 0; tries < 60 && engine::req(global().myfight, myfight::kMenus) && battleUp(g); ++tries) {
    g.step();
    if (!g.inMenus() || battle().charturn < 1) continue;
    if (own && engine::req(battle().charturn, member))
      own();
    else
      g.defend();
  }
}

// Reads the texts between two turns: true at the next command menus, or
// when the battle is over.
inline bool nextTurn(StoryGame& g, int maxFrames = 8000) {
  return g.confirmTextsUntil([&] { return g.inMenus() || !battleUp(g); }, maxFrames);
}

// The leader's ACT `act` on `enemy` as the boss's script numbers it.
inline void bossAct(StoryGame& g, const char* boss, double enemy, int act) {
  g.act(enemy, actingOfBossAct(boss, act) - 1);
}

// The party place of a hero, or -1 when it is not in the party.
inline double placeOf(double hero) {
  for (std::size_t i = 0; i < 3; ++i)
    if (engine::req(global().char_[i], hero)) return static_cast<double>(i);
  return -1;
}

// The texts of the pages shown so far, in order.
inline std::vector<std::string> pageTexts(const StoryGame& g) {
  std::vector<std::string> out;
  for (const trace_test::Json& j : trace_test::traced(g.trace(), "page")) out.push_back(j["text"].get<std::string>());
  return out;
}
inline bool pageHas(const StoryGame& g, const std::string& part) {
  for (const std::string& t : pageTexts(g))
    if (t.find(part) != std::string::npos) return true;
  return false;
}

// Walks to just below (x, y), turns to face up and presses confirm.
inline bool talkFromBelow(StoryGame& g, double x, double y) {
  if (!g.walkTo(x, y, false)) return false;
  g.setKey(story_test::kUp, true);
  g.step(4);
  g.setKey(story_test::kUp, false);
  g.step();
  g.tap(story_test::kConfirm);
  return g.stepUntil([&] { return g.anyBox(); }, 30);
}

}  // namespace korvanith::playthrough
