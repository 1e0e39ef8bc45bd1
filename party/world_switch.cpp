#include "party/world_switch.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/light/light_items.hpp"

namespace korvanith {
namespace {

constexpr double kPouch = 5;                       // the light item that carries the dark things
constexpr double kShellKeyItem = 2, kShellLight = 8;
constexpr double kEggKeyItem = 13, kEggLight = 11;
constexpr std::size_t kDava = 1;

// Dark weapon -> the light weapon it turns into.
constexpr std::array<std::pair<double, double>, 3> kLightWeaponOf = {{{1, 2}, {5, 6}, {8, 7}}};

void giveUnlessHeld(double litem) {
  PartyCaller self;
  if (scr_litemcheck(litem, self) == 0) scr_litemget(litem, self);
}

// ceil(hp / maxhp) x lmaxhp, kept within 1 .. lmaxhp: any HP above 0 comes
// back full (the ceiling of a fraction above 0 is 1 or more), 0 or below
// comes back as 1. A maxhp of 0 counts as no HP.
double lightHp(double hp, double maxhp, double lmaxhp) {
  const double share = engine::rgt(maxhp, 0) ? std::ceil(hp / maxhp) : 0;
  return engine::clamp(share * lmaxhp, 1, lmaxhp);
}

}  // namespace

void scr_become_dark() { global().darkzone = 1; }

void scr_become_light() {
  GameState& g = global();
  giveUnlessHeld(kPouch);
  PartyCaller self;
  if (scr_keyitemcheck(kShellKeyItem, self) > 0) giveUnlessHeld(kShellLight);
  if (scr_keyitemcheck(kEggKeyItem, self) > 0) giveUnlessHeld(kEggLight);
  else scr_litemremove(kEggLight);
  g.lhp = lightHp(g.hp[kDava], g.maxhp[kDava], g.lmaxhp);
  g.lwstrength = 1;
  for (const auto& [dark, light] : kLightWeaponOf)
    if (engine::req(g.charweapon[kDava], dark)) g.lweapon = light;
  g.darkzone = 0;
}

}  // namespace korvanith
