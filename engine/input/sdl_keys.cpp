/*
 * Maps SDL keys, controller buttons and controller axes to the game's own numbers, with 0 meaning
 * no match. A key is tried as a function or keypad digit, then as a named key, then by the
 * character it carries, and last by its position on the keyboard. The order of the last two steps
 * lets the layout's own labels win over the position. The functions hold no state.
 */
#include "engine/input/sdl_keys.hpp"

#include "engine/input/key_codes.hpp"
#include "engine/input/pad_constants.hpp"

namespace engine {
namespace {

int vkFromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return vk::kLetterA + (s - SDL_SCANCODE_A);
  // SDL numbers the digit row 1 to 9 and then 0, so 0 cannot join this range and has its own test.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return vk::digit(1 + (s - SDL_SCANCODE_1));
  if (s == SDL_SCANCODE_0) return vk::digit(0);
  return 0;
}

int vkFromPrintable(SDL_Keycode k) {
  // SDL's letter keycodes are the lower-case ASCII values, while the game's codes are the
  // upper-case ones: q is 16 past a, giving 65 + 16 = 81.
  if (k >= SDLK_a && k <= SDLK_z) return vk::kLetterA + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return vk::kDigit0 + (k - SDLK_0);
  switch (k) {
    case SDLK_SPACE: return vk::kSpace;
    case SDLK_SEMICOLON: return vk::kSemicolon;
    case SDLK_EQUALS: return vk::kEquals;
    case SDLK_COMMA: return vk::kComma;
    case SDLK_MINUS: return vk::kMinus;
    case SDLK_PERIOD: return vk::kPeriod;
    case SDLK_SLASH: return vk::kSlash;
    case SDLK_BACKQUOTE: return vk::kBackquote;
    case SDLK_LEFTBRACKET: return vk::kLeftBracket;
    case SDLK_BACKSLASH: return vk::kBackslash;
    case SDLK_RIGHTBRACKET: return vk::kRightBracket;
    case SDLK_QUOTE: return vk::kQuote;
    default: return 0;
  }
}

}  // namespace

int vkFromSdlKey(SDL_Keycode k, SDL_Scancode scancode) {
  // F5 is 4 past F1, so it becomes function(5), which is 116.
  if (k >= SDLK_F1 && k <= SDLK_F12) return vk::function(1 + (k - SDLK_F1));
  // Keypad 5 gives 96 + 1 + 4 = 101. SDL places keypad 0 after 9, so it is handled in the switch
  // below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return vk::kNumpad0 + 1 + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_BACKSPACE: return vk::kBackspace;
    case SDLK_TAB: return vk::kTab;
    case SDLK_CLEAR: return vk::kClear;
    case SDLK_RETURN: case SDLK_KP_ENTER: return vk::kEnter;
    case SDLK_LSHIFT: return vk::kLeftShift;
    case SDLK_RSHIFT: return vk::kRightShift;
    case SDLK_LCTRL: return vk::kLeftControl;
    case SDLK_RCTRL: return vk::kRightControl;
    case SDLK_LALT: return vk::kLeftAlt;
    case SDLK_RALT: return vk::kRightAlt;
    case SDLK_PAUSE: return vk::kPause;
    case SDLK_CAPSLOCK: return vk::kCapsLock;
    case SDLK_ESCAPE: return vk::kEscape;
    case SDLK_PAGEUP: return vk::kPageUp;
    case SDLK_PAGEDOWN: return vk::kPageDown;
    case SDLK_END: return vk::kEnd;
    case SDLK_HOME: return vk::kHome;
    case SDLK_LEFT: return vk::kLeft;
    case SDLK_UP: return vk::kUp;
    case SDLK_RIGHT: return vk::kRight;
    case SDLK_DOWN: return vk::kDown;
    case SDLK_INSERT: return vk::kInsert;
    case SDLK_DELETE: return vk::kDelete;
    case SDLK_LGUI: case SDLK_RGUI: return vk::kSystemKey;
    case SDLK_KP_0: return vk::kNumpad0;
    case SDLK_KP_MULTIPLY: return vk::kMultiply;
    case SDLK_KP_PLUS: return vk::kAdd;
    case SDLK_KP_MINUS: return vk::kSubtract;
    case SDLK_KP_PERIOD: return vk::kDecimal;
    case SDLK_KP_DIVIDE: return vk::kDivide;
    case SDLK_NUMLOCKCLEAR: return vk::kNumLock;
    case SDLK_SCROLLLOCK: return vk::kScrollLock;
    default: break;
  }
  // On a French layout the key in the US Q position carries "a", so it gives A here. A key that
  // carries "&" in the place of 1 matches nothing here and falls through to its position, giving
  // digit 1.
  if (int code = vkFromPrintable(k)) return code;
  return vkFromScancode(scancode);
}

// Returning 0 is unambiguous because the pad constants start at 32769.
int padButtonFromSdl(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return gp::face1;
    case SDL_CONTROLLER_BUTTON_B: return gp::face2;
    case SDL_CONTROLLER_BUTTON_X: return gp::face3;
    case SDL_CONTROLLER_BUTTON_Y: return gp::face4;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return gp::shoulderl;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return gp::shoulderr;
    case SDL_CONTROLLER_BUTTON_BACK: return gp::select;
    case SDL_CONTROLLER_BUTTON_START: return gp::start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return gp::stickl;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return gp::stickr;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return gp::padu;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return gp::padd;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return gp::padl;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return gp::padr;
    default: return 0;
  }
}

int padAxisFromSdl(SDL_GameControllerAxis a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return gp::axislh;
    case SDL_CONTROLLER_AXIS_LEFTY: return gp::axislv;
    case SDL_CONTROLLER_AXIS_RIGHTX: return gp::axisrh;
    case SDL_CONTROLLER_AXIS_RIGHTY: return gp::axisrv;
    // Triggers arrive from SDL as axes but get constants from the button range, so isAxis is false
    // for them and a caller has to handle them apart from the sticks.
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return gp::shoulderlb;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return gp::shoulderrb;
    default: return 0;
  }
}

}  // namespace engine
