#pragma once
// A player for the battle that is up, through the menus as a player plays:
// sparing (the leader acts on the first enemy still there, then whoever has
// a turn spares each enemy whose mercy is full) or killing (everyone fights
// the first enemy still there and strikes each bolt on its spot). Which act
// to give is read from the battle's own act table: each act of the enemy is
// tried once, then the one whose turn raised its mercy most is kept, so no
// enemy's acts are written down here. While the automatic Zared fights,
// sparing first gives each enemy the act that makes her blows miss (read
// from the act table, below), as her blow would land before the spare. The
// soul is the fixture's pilot.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/heroes/obj_attackpress.hpp"
#include "battle/menus/command_menu.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/tables/enemy_table.hpp"
#include "bosses/boss_frame.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/story/playthrough/leg.hpp"

namespace korvanith::playthrough {

enum class Way { Spare, Kill };

inline constexpr double kFullMercy = 100;
inline constexpr double kZaredHero = 2;

// Whether Zared is in the battle's party, fights by herself and has her turn.
inline bool zaredStrikesAlone() {
  const GameState& s = global();
  for (std::size_t place = 1; place < kPartySlots; ++place)
    if (engine::req(s.char_[place], kZaredHero))
      return engine::req(s.charauto[static_cast<std::size_t>(kZaredHero)], 1) && engine::req(s.charmove[place], 1);
  return false;
}

// The act (its place in the ACT list) that makes the automatic Zared miss
// the enemy of slot `s`, when she would strike it now; -1 otherwise. In the
// act table it is the act offered only while Zared is in the party and only
// until the story stops her fighting by herself (a `zared` row with a
// `plotbelow`): her own partners' act that keeps her blows off.
inline double zaredMissAct(std::size_t s) {
  if (!zaredStrikesAlone() || s >= kPartySlots || !engine::req(global().monster[s], 1) ||
      !engine::req(battle().automiss[s], 0))
    return -1;
  for (const EnemyActRow& row : enemyTable().acts) {
    const auto k = static_cast<std::size_t>(row.act);
    if (!engine::req(row.type, global().monstertype[s]) || !row.when.zared || !row.when.plotBelow ||
        !(global().plot < *row.when.plotBelow) || k >= kActCount)
      continue;
    if (engine::req(battle().canact[s][k], 1) && engine::rle(battle().actcost[s][k], global().tension) &&
        actPartnersReady(battle().actactor[s][k]))
      return row.act;
  }
  return -1;
}

// Whether a boss is in the battle that is up: its end is its own story's,
// so a player who fights everyone still plays it as the story goes.
inline bool bossInTheBattle(StoryGame& g) { return g.game().world().exists<obj_bossparent>(); }

class Autopilot {
 public:
  Autopilot(StoryGame& g, Way way) : g_(g), way_(way) {}

  // Plays the battle that is up (or about to be) to its end: true once the
  // controller is gone, false when it was never there or outlasted `turns`.
  bool win(int turns = 40) {
    if (!g_.stepUntil([&] { return g_.controller() != nullptr; }, 600)) return false;
    for (int turn = 0; turn < turns; ++turn) {
      if (!g_.confirmTextsUntil([&] { return g_.inMenus() || !g_.controller(); }, 6000)) return false;
      if (!g_.controller()) return true;
      noteMercyGains();
      chooseForEveryMember();
      if (way_ == Way::Kill) strikeTheBolts();
    }
    return false;
  }

  int turnsPlayed() const { return turns_; }

 private:
  // The enemy slots still in the battle.
  static std::vector<std::size_t> enemies() {
    std::vector<std::size_t> out;
    for (std::size_t s = 0; s < kPartySlots; ++s)
      if (engine::req(global().monster[s], 1)) out.push_back(s);
    return out;
  }
  static bool spareable(std::size_t s) { return engine::rge(battle().mercymod[s], kFullMercy); }

  // One command for each member whose menu opens this turn.
  void chooseForEveryMember() {
    ++turns_;
    for (int member = 0; member < static_cast<int>(kPartySlots) && g_.inMenus(); ++member) {
      const double who = battle().charturn;
      choose(who);
      g_.step(2);
      // The target list takes no confirm in the frames just after the
      // button's (so that one press does not do both); with the cursor
      // already on the enemy, the fixture's confirm falls there, and a
      // player presses again.
      for (int again = 0; again < 3 && g_.inMenus() && engine::req(battle().charturn, who) &&
                          engine::req(global().bmenuno, bmenu::kFightEnemy);
           ++again) {
        g_.tap(kConfirm);
        g_.step(2);
      }
      if (g_.inMenus() && engine::req(battle().charturn, who)) {
        ADD_FAILURE() << "the menus did not take a command for slot " << who << " (menu " << global().bmenuno << ")";
        return;
      }
    }
  }

  void choose(double who) {
    const std::vector<std::size_t> left = enemies();
    if (left.empty()) return g_.defend();
    if (way_ == Way::Kill) return g_.fight(static_cast<double>(left.front()));
    for (std::size_t s : left)
      if (spareable(s)) return g_.spare(static_cast<double>(s));
    // Only the leader has the act menu; the others keep their turns safe.
    if (!engine::req(who, 0)) return g_.defend();
    const std::size_t target = left.front();
    if (const double miss = zaredMissAct(target); miss >= 0) return g_.act(static_cast<double>(target), miss);
    const double a = nextAct(target);
    if (a < 0) return g_.spare(static_cast<double>(target));
    pending_ = {target, a, battle().mercymod[target]};
    g_.act(static_cast<double>(target), a);
  }

  // The act to give enemy `s`: each act offered (beyond CHECK) that costs no
  // more tension than there is and whose partners stand, tried once in order; then the one whose
  // turn raised its mercy most. -1 when it offers none.
  double nextAct(std::size_t s) {
    std::vector<double> offered;
    for (std::size_t k = 1; k < kActCount; ++k)
      if (engine::req(battle().canact[s][k], 1) && engine::rle(battle().actcost[s][k], global().tension) &&
          actPartnersReady(battle().actactor[s][k]))
        offered.push_back(static_cast<double>(k));
    if (offered.empty()) return -1;
    std::map<double, double>& gains = gains_[monsterKey(s)];
    for (double k : offered)
      if (!gains.count(k)) return k;
    double best = offered.front();
    for (double k : offered)
      if (gains[k] > gains[best]) best = k;
    return best;
  }
  // The mercy the last act's turn brought, kept by enemy type and act (two
  // enemies of a type answer an act alike).
  void noteMercyGains() {
    if (pending_.slot >= kPartySlots) return;
    const double gain = battle().mercymod[pending_.slot] - pending_.mercyBefore;
    gains_[monsterKey(pending_.slot)][pending_.act] = gain;
    pending_ = {};
  }
  static double monsterKey(std::size_t s) { return global().monstertype[s]; }

  // Confirm on the frame the nearest live bolt reaches its spot, until the
  // bars are gone.
  void strikeTheBolts() {
    if (!g_.stepUntil([&] { return g_.game().world().exists<obj_attackpress>(); }, 60)) return;
    for (int f = 0; f < 400; ++f) {
      obj_attackpress* bars = g_.game().world().first<obj_attackpress>();
      if (!bars) return;
      double nearest = 1e9;
      for (std::size_t i = 0; i < bars->boltframe.size(); ++i)
        if (i < bars->boltalive.size() && engine::req(bars->boltalive[i], 1) && bars->close(i) > -2)
          nearest = std::min(nearest, bars->close(i));
      if (nearest <= 1) {
        g_.tap(kConfirm);
        continue;
      }
      g_.step();
    }
  }

  struct Pending {
    std::size_t slot = kPartySlots;
    double act = 0, mercyBefore = 0;
  };
  StoryGame& g_;
  Way way_;
  Pending pending_;
  std::map<double, std::map<double, double>> gains_;
  int turns_ = 0;
};

// Wins the battle that is up the given way; false when it never ended.
inline bool winTheBattle(StoryGame& g, Way way = Way::Spare) { return Autopilot(g, way).win(); }

}  // namespace korvanith::playthrough
