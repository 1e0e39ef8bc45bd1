#pragma once
// The battle's own globals: the party's side of the turn by party slot, the
// enemy record by enemy slot and the acts, beside those the game state
// already holds (`myfight`, `mnfight`, `monster`, `monstertype`, the places
// of the encounter record ...). The controller resets them on its creation;
// enemies, bosses and scenes read and write them by these names.
#include <array>
#include <cstddef>
#include <string>

#include "engine/object/instance.hpp"
#include "frame/state/game_state.hpp"
#include "party/party_state.hpp"

namespace korvanith {

inline constexpr std::size_t kActCount = 6;   // acts per enemy slot
inline constexpr std::size_t kTotalSlot = 3;  // index 3 of the gold and experience: the battle's totals

struct BattleState {
  // ---- the party's side, by party slot 0..2
  double charturn = 0;  // the slot whose menu is open; 3 none
  Reals<kPartySlots> charspecial{}, chartarget{}, acting{}, targeted{};
  Reals<kPartySlots> battleat{}, battlemag{};  // `battledf` is in the game state
  Reals<kPartySlots> charinstance{engine::kNoone, engine::kNoone, engine::kNoone};
  Reals<kPartySlots> temptension{};
  double tensionselect = 0;
  double spelldelay = 10;   // frames the spell phase waits after a cast
  double battletyper = 4;   // the panel's text style
  double turntimer = 0;     // frames left in the bullet phase
  double sp = 4;            // the soul's speed, 4 whenever a soul appears
  Texts<1> battlemsg{" "};  // the panel's line at the next command menu

  // ---- the enemy record, by enemy slot 0..2 (index 3: the totals)
  Reals<kPartySlots> monsterinstance{engine::kNoone, engine::kNoone, engine::kNoone};
  Reals<kPartySlots> monsterx{}, monstery{};
  Reals<kPartySlots + 1> monstergold{}, monsterexp{};
  Reals<kPartySlots> mercymod{}, mercymax{}, monsterstatus{}, automiss{}, hittarget{};
  Texts<kPartySlots> monstercomment{" ", " ", " "};

  // ---- the acts, [enemy slot][act]
  RealGrid<kPartySlots, kActCount> canact{}, actactor{}, actcost{};
  TextGrid<kPartySlots, kActCount> actname{}, actdesc{};
};

BattleState& battle();

}  // namespace korvanith
