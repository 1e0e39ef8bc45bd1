#include "dialogue/dialogue_state.hpp"

namespace korvanith {

DialogueState& dialogueState() {
  static DialogueState state;
  return state;
}

}  // namespace korvanith
