// The power page: one hero's stats, traits and spells; a field spell is cast
// on a party member while the TP allows.
#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/item_use.hpp"
#include "party/party_state.hpp"

namespace korvanith {
namespace {

constexpr double kLastSpellRow = 5;
constexpr double kTargetOne = 1;

// The hero shown: the one in the power page's slot.
std::size_t shownHero() {
  const GameState& g = global();
  const double slot =
      engine::clamp(engine::round(g.submenucoord[static_cast<std::size_t>(submenus::kPowerHero)]), 0, kPartySlots - 1);
  const double hero = g.char_[static_cast<std::size_t>(slot)];
  return hero >= 1 && hero < static_cast<double>(kHeroCount) ? static_cast<std::size_t>(hero) : 0;
}

std::size_t spellRow() {
  return static_cast<std::size_t>(engine::clamp(
      engine::round(global().submenucoord[static_cast<std::size_t>(submenus::kSpellList)]), 0, kLastSpellRow));
}

}  // namespace

bool DarkMenu::spellTooDear() const {
  const PartyState& p = partyState();
  return engine::rgt(p.spellcost[shownHero()][spellRow()], global().tension);
}

void DarkMenu::powerPage() {
  GameState& g = global();
  const PartyState& p = partyState();
  if (in(submenus::kSpellList)) {
    double& row = coord(submenus::kSpellList);
    const std::size_t h = shownHero();
    if (up_p() > 0.5 && engine::rgt(row, 0)) {
      row -= 1;
      movenoise = 1;
    }
    if (down_p() > 0.5 && engine::rlt(row, kLastSpellRow) &&
        !engine::req(g.spell[h][static_cast<std::size_t>(engine::round(row)) + 1], 0)) {
      row += 1;
      movenoise = 1;
    }
    const std::size_t r = spellRow();
    if (button1_p() && engine::rlt(onebuffer, 0)) {
      if (engine::req(p.spellusable[h][r], 1) && !spellTooDear() && engine::req(p.spelltarget[h][r], kTargetOne)) {
        g.submenu = submenus::kSpellTarget;
        onebuffer = 2;
        self.twobuffer = 2;
      }
      return;
    }
    if (button2_p() && engine::rlt(self.twobuffer, 0)) {
      cancelnoise = 1;
      deschaver = 0;
      onebuffer = 2;
      self.twobuffer = 2;
      row = 0;
      g.submenu = submenus::kPowerHero;
    }
    return;
  }
  if (!in(submenus::kPowerHero)) return;
  double& slot = coord(submenus::kPowerHero);
  // With someone to move to, each move rolls the rare trait row anew: a
  // uniform real in 0 to 100, taken up to the next whole number.
  if (moveOverParty(slot, left_p() > 0.5, right_p() > 0.5) && engine::rge(self.chartotal, 2))
    dograndom = std::ceil(self.game().random().random(100));
  if (button1_p() && engine::rlt(onebuffer, 0)) {
    selectnoise = 1;
    deschaver = 1;
    g.submenu = submenus::kSpellList;
    onebuffer = 2;
    return;
  }
  if (button2_p() && engine::rlt(self.twobuffer, 0)) cancelToTopRow();
}

void DarkMenu::castChosenSpell() {
  GameState& g = global();
  const PartyState& p = partyState();
  const std::size_t h = shownHero(), r = spellRow();
  scr_spell_overworld(g.spell[h][r]);
  g.tension -= p.spellcost[h][r];
}

}  // namespace korvanith
