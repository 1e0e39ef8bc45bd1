/*
 * Edits the three party slots in the global state, then rebuilds the menu controllers' counts from
 * them, so the slots remain the source and the counts are never adjusted on their own.
 */
#include "party/party_members.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/field_menus.hpp"

namespace korvanith {

void scr_getchar(double hero) {
  GameState& g = global();
  for (double& slot : g.char_) {
    if (engine::req(slot, 0)) {
      slot = hero;
      break;
    }
  }
  recountParty();
}

void scr_losechar() {
  GameState& g = global();
  g.char_[2] = 0;
  g.char_[1] = 0;
  g.submenucoord.fill(0);
  recountParty();
  g.submenu = 0;
  g.charselect = -1;
}

double scr_havechar(double hero) {
  for (double member : global().char_)
    if (engine::req(member, hero)) return 1;
  return 0;
}

void recountParty() {
  // Without a current game there is no world to search; slot changes made before the call still
  // stand.
  if (!engine::Game::hasCurrent()) return;
  GameState& g = global();
  engine::Game::current().world().with<obj_darkcontroller>([&g](obj_darkcontroller& menu) {
    menu.chartotal = 0;
    // `charpos` is not cleared, so an absent hero keeps an old position there. Hero 2 in slot 1
    // sets `havechar[1]` to 1 and `charpos[1]` to 1.
    menu.havechar.fill(0);
    for (std::size_t slot = 0; slot < kPartySlots; ++slot) {
      g.faceaction[slot] = 0;
      const double hero = g.char_[slot];
      if (engine::req(hero, 0)) continue;
      menu.chartotal += 1;
      for (std::size_t h = 1; h <= menu.havechar.size(); ++h) {
        if (!engine::req(hero, static_cast<double>(h))) continue;
        menu.havechar[h - 1] = 1;
        menu.charpos[h - 1] = static_cast<double>(slot);
      }
    }
  });
}

}  // namespace korvanith
