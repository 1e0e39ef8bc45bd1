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

#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "frame/state/game_state.hpp"
#include "tests/game/story/playthrough/leg.hpp"

namespace korvanith::playthrough {

enum class Way { Spare, Kill };

inline constexpr double kFullMercy = 100;
inline constexpr double kZaredHero = 2;

// Whether Zared is in the battle's party, fights by herself and has her turn.
bool zaredStrikesAlone();

// The act (its place in the ACT list) that makes the automatic Zared miss
// the enemy of slot `s`, when she would strike it now; -1 otherwise. In the
// act table it is the act offered only while Zared is in the party and only
// until the story stops her fighting by herself (a `zared` row with a
// `plotbelow`): her own partners' act that keeps her blows off.
double zaredMissAct(std::size_t s);

// Whether a boss is in the battle that is up: its end is its own story's,
// so a player who fights everyone still plays it as the story goes.
bool bossInTheBattle(StoryGame& g);

class Autopilot {
 public:
  Autopilot(StoryGame& g, Way way) : g_(g), way_(way) {}

  // Plays the battle that is up (or about to be) to its end: true once the
  // controller is gone, false when it was never there or outlasted `turns`.
  bool win(int turns = 40);

  int turnsPlayed() const { return turns_; }

 private:
  // The enemy slots still in the battle.
  static std::vector<std::size_t> enemies();
  static bool spareable(std::size_t s);

  // One command for each member whose menu opens this turn.
  void chooseForEveryMember();

  void choose(double who);

  // The act to give enemy `s`: each act offered (beyond CHECK) that costs no
  // more tension than there is and whose partners stand, tried once in order; then the one whose
  // turn raised its mercy most. -1 when it offers none.
  double nextAct(std::size_t s);
  // The mercy the last act's turn brought, kept by enemy type and act (two
  // enemies of a type answer an act alike).
  void noteMercyGains();
  static double monsterKey(std::size_t s);

  // Confirm on the frame the nearest live bolt reaches its spot, until the
  // bars are gone.
  void strikeTheBolts();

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
bool winTheBattle(StoryGame& g, Way way = Way::Spare);

}  // namespace korvanith::playthrough
