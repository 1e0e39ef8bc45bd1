#pragma once
// The party has fallen. Every sound stops and the hurt sound plays; the
// picture of the battle is kept in `screenshot` and the game goes to the
// game-over room, which breaks the soul where it stood (`heartx`, `hearty`).
// The fight against Zared and Dadodi, which the story lets the player lose,
// goes on in the forest's save room instead.
namespace korvanith {

void scr_gameover();

}  // namespace korvanith
