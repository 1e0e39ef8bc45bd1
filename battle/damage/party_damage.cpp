/*
 * Takes HP from the party and handles what follows from it. A hit passes the `inv` gate, settles
 * on a standing slot or the whole party, lowers the shared HP, closes the gate again and last
 * looks for a game over. The hit on all members reuses the single hit, reopening the gate before
 * each slot. HP is kept by hero number while commands and bodies are kept by slot, so slots are
 * translated through `heroOf`.
 */
#include "battle/damage/party_damage.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/battle_trace.hpp"
#include "battle/damage/game_over.hpp"
#include "battle/damage/god_mode.hpp"
#include "battle/damage/hit_display.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/trophies_state.hpp"
#include "overworld/camera/obj_shake.hpp"

namespace korvanith {
namespace {

constexpr double kInvulnerableFrames = 40;  // times `invc`
constexpr double kDefenceWeight = 3;
constexpr double kDownLossShare = 4;  // a member already down loses a quarter

// The slot of a target 0 to 2, or nothing for the whole party or a bad value.
std::optional<std::size_t> slotOf(double target) {
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (engine::req(target, static_cast<double>(s))) return s;
  return std::nullopt;
}

// Gives 0 for an empty slot or a number out of range, which keeps the HP index within bounds.
// Callers take 0 to mean that nobody is there.
std::size_t heroOf(std::size_t slot) {
  const double h = global().char_[slot];
  return h >= 1 && h < kHeroCount ? static_cast<std::size_t>(h) : 0;
}

bool standing(std::size_t slot) { return heroOf(slot) != 0 && global().hp[heroOf(slot)] > 0; }

bool nobodyStands() {
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (standing(s)) return false;
  return true;
}

double bodyOf(std::size_t slot) { return battle().charinstance[slot]; }

bool defending(std::size_t slot) { return engine::req(global().charaction[slot], command::kDefend); }

// The member falls to exactly minus half its maximum HP, however hard the hit.
void fall(std::size_t slot) {
  GameState& g = global();
  const std::size_t h = heroOf(slot);
  // This overwrites whatever the hit left: with a maximum of 90 the member ends at -45, whether
  // the hit took them to -1 or to -200.
  g.hp[h] = engine::round(-g.maxhp[h] / 2);
  scr_dead(static_cast<double>(slot));
}

void hitSlot(std::size_t slot, double damage) {
  GameState& g = global();
  // Defence comes off before the defending cut, and the floor of 1 comes last. Damage 30 against
  // defence 2 gives 24, or 16 while defending; damage 5 against defence 2 gives -1, which becomes
  // 1.
  double d = std::ceil(damage - kDefenceWeight * g.battledf[slot]);
  if (defending(slot)) d = std::ceil(2 * d / 3);
  d = std::max(d, 1.0);
  showHurtPose(bodyOf(slot));
  fadeShownNumbers();
  const std::size_t h = heroOf(slot);
  // Kept because `fall` rewrites the HP. A member at 10 of 90 who is hit for 24 ends at -45, so
  // the trace is told a loss of 55 while the number writer gets 24.
  const double before = g.hp[h];
  if (before <= 0) {
    g.hp[h] -= engine::round(d / kDownLossShare);
  } else {
    g.hp[h] -= d;
    if (g.hp[h] <= 0) fall(slot);
  }
  const bool down = g.hp[h] <= 0;
  makeHitNumber(bodyOf(slot), d, down);
  traceHit(static_cast<double>(slot), before - g.hp[h], g.hp[h], down);
}

// The whole party at once, without defence and without numbers.
void hitEveryone(double damage) {
  GameState& g = global();
  fadeShownNumbers();
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    const std::size_t h = heroOf(s);
    // A member at exactly 0 HP is still hit here and falls; only those below 0 are passed over.
    if (h == 0 || g.hp[h] < 0) continue;
    showHurtPose(bodyOf(s));
    const double before = g.hp[h];
    // Defending halves the damage, rounded up, so 25 becomes 13.
    g.hp[h] -= defending(s) ? std::ceil(damage / 2) : damage;
    if (g.hp[h] <= 0) fall(s);
    traceHit(static_cast<double>(s), before - g.hp[h], g.hp[h], g.hp[h] <= 0);
  }
}

void shakeTheScreen() {
  engine::World& world = engine::Game::current().world();
  // One shake at a time, so hits on several members in the same frame do not pile up shakes.
  if (!world.exists<obj_shake>()) world.create<obj_shake>(0, 0);
}

void askForTheHurtSound() {
  // The sound is only requested through the soul's `dmgnoise`; with no soul in the room nothing is
  // asked for.
  if (auto* soul = engine::Game::current().world().first<obj_heart>()) soul->dmgnoise = 1;
}

}  // namespace

void scr_dead(double slot) {
  const auto s = slotOf(slot);
  // The whole-party target matches no slot, so it changes nothing here.
  if (!s) return;
  GameState& g = global();
  g.charmove[*s] = 0;
  g.charcantarget[*s] = 0;
  g.chardead[*s] = 1;
  g.charaction[*s] = command::kNone;
  battle().charspecial[*s] = 0;
}

void scr_damage(double damage, double& target) {
  GameState& g = global();
  if (g.inv >= 0 || godMode()) return;
  scr_damage_cache();
  const bool whole = engine::req(target, kWholeParty);
  std::optional<std::size_t> slot = slotOf(target);
  if (!whole && !slot)
    engine::logOnce("damage-target", "damage: a hit aimed at " + std::to_string(target) +
                                         ", which is no party slot; it goes to a member who stands");
  if (!whole && (!slot || !standing(*slot))) {
    // Re-aimed at a member who can be aimed at and stands; with nobody such
    // there is no one to take it, and the hit is skipped.
    const double to = scr_retarget_standing();
    // Leaving here keeps `inv` below 0, so a skipped hit gives the party no invulnerability.
    if (to < 0) return;
    target = to;
    slot = slotOf(to);
    showAtFullBrightness(bodyOf(*slot));
  }
  shakeTheScreen();
  askForTheHurtSound();
  if (whole)
    hitEveryone(damage);
  else
    hitSlot(*slot, damage);
  g.inv = g.invc * kInvulnerableFrames;
  scr_damage_check();
  // Tested after the whole hit has been applied, so a whole-party hit ends the game once and not
  // once for each member who falls.
  if (nobodyStands()) scr_gameover();
}

void scr_damage_all(double damage, double& target) {
  GameState& g = global();
  if (g.inv >= 0) return;
  scr_damage_cache();
  const double kept = target;
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    // Each member's hit lands, although the one before set `inv`.
    g.inv = -1;
    target = static_cast<double>(s);
    // Testing here keeps `scr_damage` from re-aiming: a down member's share would otherwise land
    // on someone who stands, who would then be hit twice. It also means no further hit follows
    // once the last member has fallen.
    if (standing(s)) scr_damage(damage, target);
  }
  // Needed because a slot that is skipped leaves `inv` at -1. Without this line, an empty last
  // slot would leave the party open to the next hit at once.
  g.inv = g.invc * kInvulnerableFrames;
  target = kept;
  scr_damage_check();
}

}  // namespace korvanith
