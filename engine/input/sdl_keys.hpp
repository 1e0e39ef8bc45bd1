#pragma once
// Translation of SDL's keyboard and controller codes into the game's codes.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

namespace engine {

// The virtual-key code of an SDL key, or 0 when the game has no code for it.
// Letters and digits follow the keyboard layout (the key labelled Z is Z);
// a layout whose letters are not Latin falls back to the key's position.
int vkFromSdlKey(SDL_Keycode key, SDL_Scancode scancode);

// The pad constant of an SDL controller button, or 0 for buttons the game
// does not use (guide, paddles, touchpad).
int padButtonFromSdl(SDL_GameControllerButton button);

// The pad constant of an SDL stick axis (triggers give shoulderlb and
// shoulderrb), or 0.
int padAxisFromSdl(SDL_GameControllerAxis axis);

}  // namespace engine
