/*
 * Looks up a battle item in a table indexed by its id and turns the entry into healing.
 * battleItemHeal only works out the amount for one hero; battleItemEffect hands it to the healing
 * scripts and then reports the use. An id without an entry, or an entry that does nothing, ends
 * with no heal and no report.
 */
#include "battle/heroes/item_effects.hpp"

#include <array>
#include <cmath>

#include "battle/battle_slots.hpp"
#include "battle/heroes/battle_heals.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"

namespace korvanith {
namespace {

// kRevive reads neither of the entry's numbers: its amount comes from the hero's own HP.
enum class Use { kNothing, kOne, kParty, kRevive, kByHero };

struct BattleItem {
  Use use;
  double amount;                 // kOne, kParty
  std::array<double, 3> byHero;  // kByHero: heroes 1, 2, 3
};

// By item id; 0 is no item.
constexpr std::array<BattleItem, 16> kItems = {{
    {Use::kNothing, 0, {}},           // 0
    {Use::kOne, 40, {}},              // 1
    {Use::kRevive, 0, {}},            // 2
    {Use::kNothing, 0, {}},           // 3: acts with its cast line
    {Use::kNothing, 0, {}},           // 4: acts with its cast line
    {Use::kOne, 20, {}},              // 5
    {Use::kParty, 160, {}},           // 6
    {Use::kParty, 80, {}},            // 7
    {Use::kOne, 70, {}},              // 8
    {Use::kOne, 50, {}},              // 9
    {Use::kOne, 4, {}},               // 10
    {Use::kParty, 30, {}},            // 11
    {Use::kByHero, 0, {10, 90, 60}},  // 12
    {Use::kByHero, 0, {80, 30, 30}},  // 13
    {Use::kOne, 500, {}},             // 14
    {Use::kOne, 60, {}},              // 15
}};

const BattleItem* itemOf(double item) {
  // The range test is negated so that NaN, which fails every comparison, is turned away too.
  // Fractional ids also give null.
  if (!(item >= 0 && item < static_cast<double>(kItems.size())) || !engine::req(item, std::round(item))) return nullptr;
  return &kItems[static_cast<std::size_t>(std::round(item))];
}

void reportItemUsed() {
  if (!engine::Game::hasCurrent()) return;
  if (auto* trophies = engine::Game::current().world().first<obj_event_manager>())
    trophies->trigger_event(kEventTrophy, trophies->get_consumer_trophy());
}

}  // namespace

double battleItemHeal(double item, double star) {
  const BattleItem* it = itemOf(item);
  if (!it) return 0;
  const std::size_t hero = heroOfSlot(star);
  const GameState& g = global();
  switch (it->use) {
    case Use::kOne:
    case Use::kParty:
      return it->amount;
    // A hero at -30 of 100 gets 130, which lands on 100.
    case Use::kRevive:
      // A downed hero comes back with exactly full HP.
      if (hero != 0 && g.hp[hero] <= 0) return g.maxhp[hero] + std::abs(g.hp[hero]);
      // A standing hero gets half the maximum, rounded up: 45 for 89.
      return hero != 0 ? std::ceil(g.maxhp[hero] / 2) : 0;
    case Use::kByHero:
      // Heroes count from 1 and the array from 0, so hero 0, an empty slot, has to be ruled out
      // first.
      return hero != 0 ? it->byHero[hero - 1] : 0;
    case Use::kNothing:
      return 0;
  }
  return 0;
}

bool battleItemHealsParty(double item) {
  const BattleItem* it = itemOf(item);
  return it && it->use == Use::kParty;
}

void battleItemEffect(double item, double star) {
  const BattleItem* it = itemOf(item);
  if (!it || it->use == Use::kNothing) return;
  if (it->use == Use::kParty)
    scr_healallitemspell(it->amount);
  else
    scr_healitemspell(star, battleItemHeal(item, star));
  // Told once for each use, even when the whole party was healed.
  reportItemUsed();
}

}  // namespace korvanith
