#pragma once
// The field's zirer ambush scene takes over the end of the first enemy turn
// of its battle when the party came through it unhurt: it brings Dadodi in
// and starts the next turn itself. The scene belongs to the story, above
// the enemies, so it is found by name.
namespace korvanith {

inline constexpr const char* kZirerAmbushScene = "obj_hethrafightevent";

// At the end of an enemy's first bullet phase: when the scene is in the
// room and heroes 1 and 2 have at least the HP they began with, the
// controller keeps from starting the next turn and the scene's `con`
// becomes 15. Only the first enemy of a frame hands the turn over. True
// when this call handed it over.
bool handFirstTurnToAmbushScene(double checkhp1, double checkhp2);

}  // namespace korvanith
