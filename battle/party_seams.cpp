#include "battle/party_seams.hpp"

#include <cmath>

#include "battle/turn_scripts.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

double partyHeal(double slot, double amount) {
  GameState& g = global();
  if (slot < 0 || slot >= kPartySlots) return 0;
  const auto h = static_cast<std::size_t>(g.char_[static_cast<std::size_t>(slot)]);
  if (h >= kHeroCount) return 0;
  const double before = g.hp[h];
  const bool down = before <= 0;
  if (before <= g.maxhp[h]) g.hp[h] = std::min(g.maxhp[h], before + amount);
  if (down && g.hp[h] >= 0) {
    g.hp[h] = std::max(g.hp[h], std::ceil(g.maxhp[h] / 6));
    scr_revive(slot);
  }
  snd_stop("snd_power");
  snd_play("snd_power");
  return g.hp[h] - before;
}

// The spell tables are party/'s; nothing reads them in battle until the
// spell menus arrive.
void partyRefreshSpells() {}

}  // namespace korvanith
