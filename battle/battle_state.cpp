/*
 * Keeps the one BattleState and registers it with the runtime's globals, giving them a way to
 * reset it and a way to walk its fields by name.
 */
#include "battle/battle_state.hpp"

#include "engine/state/globals.hpp"

namespace korvanith {

// Built on the first call, so it is ready even for code that runs during static initialisation.
BattleState& battle() {
  static BattleState state;
  return state;
}

namespace {

constexpr int kDumpOrder = 900;  // after the dialogue

// The field's own name becomes its label, so renaming a field changes what visitors see. Expects
// `v` and `b` in scope.
#define BATTLE_GLOBAL(name) v.visit(#name, engine::globalRef(b.name))

void walkBattleState(engine::GlobalsVisitor& v) {
  BattleState& b = battle();
  BATTLE_GLOBAL(charturn);
  BATTLE_GLOBAL(charspecial);
  BATTLE_GLOBAL(chartarget);
  BATTLE_GLOBAL(acting);
  BATTLE_GLOBAL(targeted);
  BATTLE_GLOBAL(battleat);
  BATTLE_GLOBAL(battlemag);
  BATTLE_GLOBAL(charinstance);
  BATTLE_GLOBAL(temptension);
  BATTLE_GLOBAL(tensionselect);
  BATTLE_GLOBAL(spelldelay);
  BATTLE_GLOBAL(battletyper);
  BATTLE_GLOBAL(turntimer);
  BATTLE_GLOBAL(sp);
  BATTLE_GLOBAL(battlemsg);
  BATTLE_GLOBAL(monsterinstance);
  BATTLE_GLOBAL(monsterx);
  BATTLE_GLOBAL(monstery);
  BATTLE_GLOBAL(monstergold);
  BATTLE_GLOBAL(monsterexp);
  BATTLE_GLOBAL(mercymod);
  BATTLE_GLOBAL(mercymax);
  BATTLE_GLOBAL(monsterstatus);
  BATTLE_GLOBAL(automiss);
  BATTLE_GLOBAL(hittarget);
  BATTLE_GLOBAL(monstercomment);
  BATTLE_GLOBAL(canact);
  BATTLE_GLOBAL(actactor);
  BATTLE_GLOBAL(actcost);
  BATTLE_GLOBAL(actname);  // a grid of texts, walked as one list, rows end to end
  BATTLE_GLOBAL(actdesc);
}

#undef BATTLE_GLOBAL

// Initialising this constant is what performs the registration. The reset assigns over the
// existing object, so references from battle() stay valid.
const bool registered =
    engine::registerGlobals({kDumpOrder, "battle", [] { battle() = BattleState{}; }, walkBattleState, nullptr, true});

}  // namespace
}  // namespace korvanith
