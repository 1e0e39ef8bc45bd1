/*
 * Writes the battle's events to the active trace, and does nothing when there is none. Some values
 * are passed in by the caller and others are read from the globals at the moment of the call, so
 * where a call stands among the state changes decides what is recorded. Nothing here changes the
 * battle.
 */
#include "battle/battle_trace.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "engine/core/real.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

// The order of the tests settles overlaps, as the two numbers are set separately. With `my` 99 and
// `mn` -1 the answer is "held", not "victory"; with `my` 3 and `mn` 2 it is "act", not "bullets".
const char* phaseName(double my, double mn) {
  using engine::req;
  if (req(my, myfight::kHeld) || req(my, myfight::kHeldLong)) return "held";
  if (req(my, myfight::kVictory) || req(mn, mnfight::kVictory)) return "victory";
  // Needs both numbers at 0: `my` 0 with `mn` 1 falls through to "talk".
  if (req(my, myfight::kMenus) && req(mn, mnfight::kPartySide)) return "menus";
  if (req(my, myfight::kAct)) return "act";
  if (req(my, myfight::kSpells)) return "spells";
  if (req(my, myfight::kFightBars)) return "fight_bars";
  if (req(mn, mnfight::kTalk)) return "talk";
  if (req(mn, mnfight::kBullets)) return "bullets";
  return "other";
}

void traceBattleStart() {
  engine::Trace* t = engine::activeTrace();
  if (!t) return;
  const GameState& g = global();
  // Multiplying the type by `monster`, which is 1 for a present enemy, reports 0 for an empty slot
  // even if an old type is still stored there.
  t->emit(
      "battle_start",
      {{"encounter", g.encounterno},
       {"enemies", {g.monstertype[0] * g.monster[0], g.monstertype[1] * g.monster[1], g.monstertype[2] * g.monster[2]}},
       {"specialbattle", g.specialbattle}});
}

// The phase numbers come from the caller, while `charturn` and `turntimer` are read as they stand
// now.
void tracePhaseChange(double my, double mn) {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_phase", {{"phase", phaseName(my, mn)},
                             {"myfight", my},
                             {"mnfight", mn},
                             {"charturn", battle().charturn},
                             {"turntimer", battle().turntimer}});
}

void traceGraze(const char* bullet, double tension, double turntimer) {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("graze", {{"bullet", bullet}, {"tension", tension}, {"turntimer", turntimer}});
}

void traceHit(double slot, double loss, double hp, bool down) {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("party_hit", {{"slot", slot}, {"loss", loss}, {"hp", hp}, {"down", down}});
}

void traceGameOver(const char* room) {
  if (engine::Trace* t = engine::activeTrace()) t->emit("game_over", {{"to", room}});
}

void traceVictory(double gold, double xp, bool rewards) {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_victory", {{"gold", gold}, {"xp", xp}, {"rewards", rewards}});
}

// The outcome comes from its flag, so the flag must be set before scr_endcombat makes this call.
void traceBattleEnd() {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_end",
            {{"outcome", global().flag[flags::kLastBattleOutcome]}, {"specialbattle", global().specialbattle}});
}

void traceCommand(double slot) {
  engine::Trace* t = engine::activeTrace();
  // Only the index is clamped; the event carries the slot as given. A call with slot 3 reads the
  // command of slot 2 but reports 3.
  const auto s = static_cast<std::size_t>(engine::clamp(slot, 0, kPartySlots - 1));
  if (!t) return;
  const GameState& g = global();
  const BattleState& b = battle();
  t->emit("battle_command", {{"slot", slot},
                             {"charaction", g.charaction[s]},
                             {"charspecial", b.charspecial[s]},
                             {"chartarget", b.chartarget[s]},
                             {"tension", g.tension}});
}

// Records the tension at the time of the call, so a refund shows only if it was made beforehand.
void traceUndo(double slot) {
  if (engine::Trace* t = engine::activeTrace()) t->emit("battle_undo", {{"slot", slot}, {"tension", global().tension}});
}

void traceMenu(double menu) {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_menu", {{"menu", menu}, {"charturn", battle().charturn}});
}

void traceBoltPress(double slot, double close, double points) {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_bolt", {{"slot", slot}, {"close", close}, {"points", points}});
}

}  // namespace korvanith
