// The side effects of the dark world's still characters that are more than
// a number or a page (data/room_content/obj_npc_room_dark.txt): the cake's
// smoke, the cages that bring out their prisoners, the knitted scarf that
// left the forest, the razara's gift and the kills the castle's hethra
// takes back.
#include <algorithm>

#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "party/inventory/dark_lists.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/table/room_table.hpp"

namespace korvanith {
namespace {

constexpr int kSmokeAlarm = 11;
constexpr double kOutOfSight = -100;
constexpr double kKingInFront = 10;
constexpr double kScarf = 9;        // weapon 9, from the chest of room_forest_area2A
constexpr double kScarfWearer = 3;  // Ziriru
constexpr double kHoneyMilk = 13;   // item 13
constexpr std::size_t kHeartKills = 521, kHeartAutoKills = 524;

// The prison's cages by the guard's x: the king's, where the guard stays,
// then the others, where it steps aside; a prisoner at x -1 stands on its
// guard.
struct Cage {
  double from, to;
  double guardStep;
  double tempvar;
  double px, py;
  const char* sprite;
};
constexpr Cage kKingsCage{240, 440, 0, 0, 0, 0, "spr_npc_cage_king"};
constexpr Cage kCages[] = {
    {480, 680, 4, 1, 660, 130, "spr_npc_puzzlepiece_jail"},
    {680, 900, 8, 2, 900, 115, "spr_diamond_overworld"},
    {900, 1120, 12, 3, -1, 0, "spr_npc_cage_animals"},
};

// A prisoner for a cage: made out of sight, where its own row spawns
// nothing and its depth is worked out, then put in its place.
obj_npc_room* spawnPrisoner(engine::Instance& guard, double px, double py, const char* sprite) {
  engine::Game& g = guard.game();
  auto* prisoner = g.world().create<obj_npc_room>(kOutOfSight, kOutOfSight);
  prisoner->x = px;
  prisoner->y = py;
  prisoner->sprite_index = g.sprites().get(sprite);
  return prisoner;
}

void cageTheKing(obj_npc_room& guard) {
  scr_depth(guard);
  obj_npc_room* king = spawnPrisoner(guard, guard.x, guard.y, "spr_npc_cage_king");
  king->depth = guard.depth - kKingInFront;
}

// Lowers a kill counter, never below 0.
void takeBack(double& counter, double by) { counter = std::max(0.0, counter - by); }

}  // namespace

// room_field_topchef: the cracked tart smokes for as long as it stands.
ROOM_HOOK(cake_smoke) { self.alarm[kSmokeAlarm] = 1; }

// room_cc_prison2: each guard brings out the prisoner of the cage it stands
// at, by its x; each range is tested against the x the earlier ones left.
ROOM_HOOK(prison_cages) {
  auto* guard = dynamic_cast<obj_npc_room*>(&self);
  if (!guard) return;
  if (guard->x > kKingsCage.from && guard->x < kKingsCage.to) cageTheKing(*guard);
  for (const Cage& cage : kCages) {
    if (!(guard->x > cage.from && guard->x < cage.to)) continue;
    guard->x += cage.guardStep;
    guard->tempvar = cage.tempvar;
    const bool onTheGuard = cage.px < 0;
    spawnPrisoner(*guard, onTheGuard ? guard->x : cage.px, onTheGuard ? guard->y : cage.py, cage.sprite);
  }
}

// room_cc_throneroom after the king: the old king in his cage on the left,
// the animals on the right.
ROOM_HOOK(throne_cages) {
  auto* guard = dynamic_cast<obj_npc_room*>(&self);
  if (!guard) return;
  if (guard->x < self.game().room().width / 2) {
    cageTheKing(*guard);
    return;
  }
  guard->tempvar = 1;
  spawnPrisoner(*guard, guard->x, guard->y, "spr_npc_cage_animals");
}

// room_forest_area2A: the scarf from the chest is neither among the spare
// weapons nor worn by Ziriru.
ROOM_HOOK(area2a_scarf_gone) {
  auto* giver = dynamic_cast<obj_npc_room*>(&self);
  if (!giver) return;
  GameState& g = global();
  if (engine::truthy(scr_weaponcheck_inventory(kScarf, *giver)) || engine::req(g.charweapon[kScarfWearer], kScarf))
    return;
  g.msg[0] = scr_zq_get_lang_string("obj_npc_room_area2a_jack_scarf_0");
  g.msg[1] = scr_zq_get_lang_string("obj_npc_room_area2a_jack_scarf_1");
}

// room_cc_razara: the gift for a party that killed no diamond, given once;
// with no room for it, the talk ends in its own pages.
ROOM_HOOK(razara_gift) {
  auto* giver = dynamic_cast<obj_npc_room*>(&self);
  if (!giver) return;
  GameState& g = global();
  giver->noroom = 0;
  scr_itemget(kHoneyMilk, *giver);
  if (!engine::req(giver->noroom, 1)) return;
  scr_zirface(7, 8);
  g.msg[8] = scr_zq_get_lang_string("obj_npc_room_razara_gift_noroom_8");
  scr_zarface(9, 2);
  g.msg[10] = scr_zq_get_lang_string("obj_npc_room_razara_gift_noroom_10");
}

// room_cc_zirer: the hethras lost in the field are taken back out of the
// kill counters, once; what the automatic Zared killed comes out of her
// own count.
ROOM_HOOK(zirer_takes_back) {
  GameState& g = global();
  auto* hethra = dynamic_cast<obj_npc_room*>(&self);
  takeBack(g.flag[flags::kAutoKills], g.flag[kHeartAutoKills]);
  const double normal_kills = g.flag[kHeartKills] - g.flag[kHeartAutoKills];
  if (hethra) hethra->normal_kills = normal_kills;
  takeBack(g.flag[flags::kKills], normal_kills);
}

}  // namespace korvanith
