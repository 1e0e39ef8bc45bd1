#pragma once
// The battle-test room starts any encounter by its number (`encounterno`).
// Some battles are started by a story scene that first sets the party and
// the story state (who fights, who is automatic, the song, `plot`); until
// those scenes exist, the layer that owns such a battle registers here the
// state its scene would set, and the room sets it before the encounter.
namespace korvanith {

using HarnessScene = void (*)();

void registerHarnessScene(double encounter, HarnessScene setUp);
// Sets the registered scene state of `encounter`; false when it has none.
bool runHarnessScene(double encounter);
// A scene that makes the battle controller itself also sets it up (no
// victory text ...): `setUp` runs right after the controller is made.
void registerHarnessController(double encounter, HarnessScene setUp);
void runHarnessController(double encounter);

}  // namespace korvanith
