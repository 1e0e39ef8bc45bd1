/*
 * Moves the battle from one phase to the next by writing `myfight` and `mnfight`. The end of the
 * commands leads to the act phase or straight to `scr_attackphase`, which goes on to the spells or
 * the FIGHT bars; `scr_mnendturn` then resets the turn's choices and reopens the menus. Both of
 * those scripts first check whether an enemy is left, so the victory can begin from either. When
 * no member can choose, the new turn's command phase is ended at once by a direct call to
 * `scr_endturn`.
 */
#include "battle/turn_scripts.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/obj_attackpress.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/menus/turn_order.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/obj_spellphase.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/heal/heal.hpp"

namespace korvanith {
namespace {

constexpr double kBarsOffsetX = 2, kBarsOffsetY = 365;
constexpr double kGoldBonusWeapon = 8;
constexpr double kZared = 2;

bool occupied(std::size_t slot) { return !engine::req(global().char_[slot], 0); }

// A number outside the hero range falls back to 0, the row of an empty slot, so the result can
// always index the hero tables.
std::size_t heroOf(std::size_t slot) {
  const double h = global().char_[slot];
  return h >= 0 && h < kHeroCount ? static_cast<std::size_t>(h) : 0;
}

bool automatic(std::size_t slot) { return engine::req(global().charauto[heroOf(slot)], 1); }

obj_heroparent* heroIn(std::size_t slot) {
  return engine::Game::current().world().find<obj_heroparent>(
      static_cast<engine::InstanceId>(battle().charinstance[slot]));
}

// The revival number at a downed member: the HP gained, or the revival word
// once the member stands again.
void showRevival(std::size_t slot, double gained) {
  obj_heroparent* hero = heroIn(slot);
  if (!hero) return;
  auto* number = engine::Game::current().world().create<obj_dmgwriter>(hero->x, hero->y + hero->myheight - 24);
  number->damage = gained;
  number->type = numbertype::kHeal;
  number->delay = 1;
  if (global().hp[heroOf(slot)] >= 1) number->specialmessage = numberword::kUp;
}

}  // namespace

double victoryGold(double enemyGold, double tension, double heroOneWeapon) {
  // The weapon bonus is taken from the sum that already includes the tension share. With 100 gold
  // and a tension of 55 the total is 105, and weapon 8 adds floor(105 / 20) = 5, making 110.
  double total = enemyGold + std::floor(tension / 10);
  if (engine::req(heroOneWeapon, kGoldBonusWeapon)) total += std::floor(total / 20);
  return total;
}

// Rounding up gives a positive maximum at least 1 HP: 90 / 8 = 11.25 becomes 12.
double turnStartHeal(double maxhp) { return std::ceil(maxhp / 8); }

void scr_endturn() {
  GameState& g = global();
  BattleState& b = battle();
  if (obj_battlecontroller* c = battleController()) {
    // Picks the item column of the member whose turn it is, so this must run before `charturn` is
    // set to `kNoSlot` below. The clamp keeps an out-of-range turn on a real column.
    const auto turn = static_cast<std::size_t>(engine::clamp(b.charturn, 0, kPartySlots - 1));
    for (std::size_t cell = 0; cell + 1 < kInventoryCells; ++cell) g.item[cell] = c->tempitem[cell][turn];
    c->copyItemsToAll(kInventoryCells);
  }
  closeBattleTexts();
  double firstEnemy = -1;
  // Stops at the lowest slot with a present enemy. If there is none, the value stays -1 and the
  // automatic members keep their old targets.
  for (std::size_t e = 0; e < kPartySlots && firstEnemy < 0; ++e)
    if (engine::req(g.monster[e], 1)) firstEnemy = static_cast<double>(e);
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (occupied(s) && automatic(s) && g.hp[heroOf(s)] > 0 && firstEnemy >= 0) b.chartarget[s] = firstEnemy;
  // Only the first slot's `acting` decides. On the act path the enemy's own step carries the turn
  // on once its text is gone.
  if (engine::req(b.acting[0], 0)) {
    scr_attackphase();
  } else {
    b.charturn = kNoSlot;
    g.myfight = myfight::kAct;
  }
}

void scr_attackphase() {
  GameState& g = global();
  BattleState& b = battle();
  if (engine::req(scr_monsterpop(), 0)) {
    scr_wincombat();
    return;
  }
  b.charturn = kNoSlot;
  bool casting = false;
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (engine::req(g.charaction[s], command::kSpell) || engine::req(g.charaction[s], command::kItem)) casting = true;
  engine::Game& game = engine::Game::current();
  // The members' actions still read as spell or item when this script runs again from the spell
  // phase. Without the test on `myfight` it would start that phase over and never reach the bars.
  if (casting && !engine::req(g.myfight, myfight::kSpells)) {
    g.myfight = myfight::kSpells;
    game.world().create<obj_spellphase>(0, 0);
    return;
  }
  g.myfight = myfight::kFightBars;
  obj_battlecontroller* c = battleController();
  const double vx = c ? c->xx : game.room().view.x;
  const double vy = c ? c->yy : game.room().view.y;
  game.world().create<obj_attackpress>(vx + kBarsOffsetX, vy + kBarsOffsetY);
}

void scr_mnendturn() {
  GameState& g = global();
  BattleState& b = battle();
  if (engine::req(scr_monsterpop(), 0)) {
    scr_wincombat();
    return;
  }
  scr_battlecursor_memory_reset();
  g.mnfight = mnfight::kPartySide;
  g.myfight = myfight::kMenus;
  g.bmenuno = 0;
  b.charturn = 0;
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    if (obj_heroparent* hero = heroIn(s)) hero->tu = 0;
    if (!occupied(s)) continue;
    const std::size_t h = heroOf(s);
    // The heal runs while the arguments are evaluated, so `showRevival` sees the HP after it and
    // can choose between the number and the word. A member with a maximum of 120 is given 15.
    if (g.hp[h] <= 0) showRevival(s, scr_heal(static_cast<double>(s), turnStartHeal(g.maxhp[h])));
  }
  auto mayChoose = [&](std::size_t s) { return !engine::req(g.charmove[s], 0) && !automatic(s); };
  bool nobody = false;
  // Gives the turn to the first slot that may choose, in slot order. If none may, `charturn` stays
  // at 2 and `nobody` is set.
  if (!mayChoose(0)) {
    b.charturn = 1;
    if (!mayChoose(1)) {
      b.charturn = 2;
      if (!mayChoose(2)) nobody = true;
    }
  }
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    b.acting[s] = 0;
    b.temptension[s] = g.tension;
    b.charspecial[s] = 0;
    b.targeted[s] = 0;
    g.charaction[s] = command::kNone;
    g.faceaction[s] = face::kNone;
  }
  // The enemies' steps rely on this reset: with `talked` left at 1, they would not open their
  // speech in the next turn.
  engine::Game::current().world().with<obj_monsterparent>([](obj_monsterparent& m) {
    m.attacked = 0;
    m.talked = 0;
    m.acting = 0;
  });
  if (nobody) {
    // With hero 2 automatic in the first slot, the 1 in `acting[0]` makes `scr_endturn` take the
    // act path instead of going straight to the attack phase.
    if (engine::req(g.char_[0], kZared) && engine::req(g.charauto[static_cast<std::size_t>(kZared)], 1)) {
      b.acting[0] = 1;
      g.myfight = myfight::kAct;
    }
    scr_endturn();
  }
  if (obj_battlecontroller* c = battleController()) c->copyItemsToAll(kInventoryCells - 1);
}

void scr_wincombat() {
  GameState& g = global();
  g.myfight = myfight::kVictory;
  g.mnfight = mnfight::kVictory;
  if (obj_battlecontroller* c = battleController()) c->victory = 1;
  // Whoever is still present leaves now: spared, or killed at HP 0 or below,
  // unless a fate was set before.
  engine::Game::current().world().with<obj_monsterparent>([](obj_monsterparent& m) { scr_monsterdefeat(m); });
}

}  // namespace korvanith
