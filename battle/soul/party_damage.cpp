/*
 * A bullet's hit passes one gate, `inv` below 0, then finds its slot or slots, takes the loss from
 * each hero's hp, starts the invulnerability again and checks whether anyone still stands. Hp
 * belongs to the hero, while defence, action and downed state belong to the party slot, so heroOf
 * translates between them.
 */
#include "battle/soul/party_damage.hpp"

#include <cmath>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/soul/soul_objects.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr double kInvulnerableFrames = 40;  // times `invc`
constexpr const char* kGameOverRoom = "room_gameover";

// 0 means no hero, and an id out of range is treated the same, so it cannot index past the hero
// arrays.
std::size_t heroOf(std::size_t slot) {
  const double h = global().char_[slot];
  return h > 0 && h < kHeroCount ? static_cast<std::size_t>(h) : 0;
}

bool standing(std::size_t slot) { return heroOf(slot) != 0 && global().hp[heroOf(slot)] > 0; }

void hit(std::size_t slot, double damage) {
  GameState& g = global();
  const std::size_t h = heroOf(slot);
  if (h == 0) return;
  // Damage 124 against defence 10 costs 94, or 63 while defending. The minimum of 1 comes before
  // the quarter taken from a hero already down, so that loss can round to 0.
  double loss = std::ceil(damage - 3 * g.battledf[slot]);
  if (engine::req(g.charaction[slot], command::kDefend)) loss = std::ceil(loss * 2 / 3);
  loss = std::max(loss, 1.0);
  if (g.hp[h] <= 0) loss = engine::round(loss / 4);
  g.hp[h] -= loss;
  // `chardead` makes the fall happen once: with 90 maximum hp the hero drops to -45, and later
  // hits subtract from there.
  if (g.hp[h] <= 0 && !engine::truthy(g.chardead[slot])) {
    g.hp[h] = engine::round(-g.maxhp[h] / 2);
    scr_dead(static_cast<double>(slot));
  }
}

void endIfNobodyStands() {
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (standing(s)) return;
  scr_gameover();
}

}  // namespace

void scr_dead(double slot) {
  if (slot < 0 || slot >= kPartySlots) return;
  const auto s = static_cast<std::size_t>(slot);
  global().charmove[s] = 0;
  global().charcantarget[s] = 0;
  global().chardead[s] = 1;
}

void scr_damage(obj_bulletparent& bullet) {
  GameState& g = global();
  if (g.inv >= 0) return;
  auto slot = static_cast<std::size_t>(engine::clamp(bullet.target, 0, kPartySlots - 1));
  // If no standing member can be targeted, the original slot is kept and takes the hit.
  if (!standing(slot)) {
    std::vector<std::size_t> open;
    for (std::size_t s = 0; s < kPartySlots; ++s)
      if (standing(s) && engine::req(g.charcantarget[s], 1)) open.push_back(s);
    if (!open.empty())
      slot = open[static_cast<std::size_t>(
          engine::Game::current().random().irandom(static_cast<double>(open.size() - 1)))];
  }
  hit(slot, bullet.damage);
  g.inv = g.invc * kInvulnerableFrames;
  endIfNobodyStands();
}

void scr_damage_all(obj_bulletparent& bullet) {
  GameState& g = global();
  if (g.inv >= 0) return;
  // `inv` is set after the loop so that one bullet reaches everyone; once it is 0 or more, further
  // bullets are turned away.
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (standing(s)) hit(s, bullet.damage);
  g.inv = g.invc * kInvulnerableFrames;
  endIfNobodyStands();
}

void scr_gameover() {
  snd_stop_all();
  engine::Game::current().gotoRoom(kGameOverRoom);
}

}  // namespace korvanith
