/*
 * Holds the text engine's global and registers it with a walk and a reset.
 */
#include "dialogue/dialogue_state.hpp"

#include "engine/state/globals.hpp"

namespace korvanith {

DialogueState& dialogueState() {
  static DialogueState state;
  return state;
}

namespace {

constexpr int kDumpOrder = 800;  // after the trophies

void walkDialogueState(engine::GlobalsVisitor& v) { v.visit("plimt_typer", engine::globalRef(dialogueState().plimt_typer)); }

// The lambda assigns a fresh state, which puts `plimt_typer` back to 5.
const bool registered = engine::registerGlobals(
    {kDumpOrder, "dialogue", [] { dialogueState() = DialogueState{}; }, walkDialogueState, nullptr, true});

}  // namespace
}  // namespace korvanith
