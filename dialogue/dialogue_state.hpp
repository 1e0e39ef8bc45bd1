#pragma once
// The text engine's own global that the game state does not hold yet.
namespace korvanith {

struct DialogueState {
  double plimt_typer = 5;  // the style last applied to a writer
};

DialogueState& dialogueState();

}  // namespace korvanith
