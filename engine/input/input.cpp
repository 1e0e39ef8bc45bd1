/*
 * Gathers keyboard, mouse, touch and controller state into latches that are queried frame by
 * frame. Key changes from SDL and from setKey meet in applyKey, which also keeps the shared Shift,
 * Control and Alt codes in step with their side keys. Event types the switch does not name are
 * offered to touch first, then to the pads. An event has to be fed before beginFrame to count in
 * that frame.
 */
#include "engine/input/input.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/input/sdl_keys.hpp"

namespace engine {
namespace {

// The side keys also hold their shared code: left or right Shift is Shift.
int sharedCodeOf(int keyCode) {
  switch (keyCode) {
    case vk::kLeftShift: case vk::kRightShift: return vk::kShift;
    case vk::kLeftControl: case vk::kRightControl: return vk::kControl;
    case vk::kLeftAlt: case vk::kRightAlt: return vk::kAlt;
    default: return 0;
  }
}
// Relies on each pair being an even left code followed by its odd right one: 160 gives 161, and
// 161 gives 160.
int otherSideOf(int keyCode) { return keyCode % 2 == 0 ? keyCode + 1 : keyCode - 1; }

bool validKey(int keyCode) { return keyCode > vk::kAnyKey && keyCode < vk::kCount; }

}  // namespace

void Input::setWindowToPicture(double scale, double offsetX, double offsetY) {
  // Written as a negated test so that NaN is refused as well; mouseFromWindow divides by this
  // scale.
  if (!(scale > 0 && std::isfinite(scale))) {
    logLine("input: ignoring a window scale of " + std::to_string(scale));
    return;
  }
  windowScale_ = scale;
  windowOffsetX_ = offsetX;
  windowOffsetY_ = offsetY;
}

void Input::beginFrame() {
  // Touch goes first because its latch yields the on-screen keys being held, which the key latch
  // needs for the same frame.
  const auto touchKeys = touch_.latch();
  keys_.latch(touchKeys);
  mouse_.latch();
  pads_.latch();
}

void Input::applyKey(int keyCode, bool isDown) {
  if (!keys_.set(static_cast<std::size_t>(keyCode), isDown)) return;
  if (isDown) lastKey_ = keyCode;
  if (int shared = sharedCodeOf(keyCode)) {
    // Letting go of left Shift (160) while right Shift (161) is held must leave Shift (16) down,
    // so both sides are looked at.
    const bool eitherSide = keys_.raw(static_cast<std::size_t>(keyCode)) ||
                            keys_.raw(static_cast<std::size_t>(otherSideOf(keyCode)));
    keys_.set(static_cast<std::size_t>(shared), eitherSide);
  }
}

void Input::setKey(int keyCode, bool isDown) {
  if (!validKey(keyCode)) {
    logOnce("input-key-" + std::to_string(keyCode), "input: no key has the code " + std::to_string(keyCode));
    return;
  }
  applyKey(keyCode, isDown);
}

bool Input::keyDown(int keyCode) const {
  if (keyCode == vk::kAnyKey) return keys_.anyDown();
  if (keyCode == vk::kNoKey) return !keys_.anyDown();
  return validKey(keyCode) && keys_.down(static_cast<std::size_t>(keyCode));
}
bool Input::keyPressed(int keyCode) const {
  if (keyCode == vk::kAnyKey) return keys_.anyPressed();
  if (keyCode == vk::kNoKey) return !keys_.anyPressed();
  return validKey(keyCode) && keys_.pressed(static_cast<std::size_t>(keyCode));
}
bool Input::keyReleased(int keyCode) const {
  if (keyCode == vk::kAnyKey) return keys_.anyReleased();
  if (keyCode == vk::kNoKey) return !keys_.anyReleased();
  return validKey(keyCode) && keys_.released(static_cast<std::size_t>(keyCode));
}

void Input::releaseAllKeys() { keys_.releaseAll(); }

void Input::setMouseButton(MouseButton b, bool isDown) { mouse_.set(static_cast<std::size_t>(b), isDown); }

void Input::mouseFromWindow(int wx, int wy) {
  // With an offset of 100 and a scale of 2, window x 300 becomes picture x 100.
  mouseX_ = (wx - windowOffsetX_) / windowScale_;
  mouseY_ = (wy - windowOffsetY_) / windowScale_;
}

bool Input::handleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is consumed here, so holding a key does not count as fresh presses.
      if (e.key.repeat) return true;
      const int code = vkFromSdlKey(e.key.keysym.sym, e.key.keysym.scancode);
      if (code) applyKey(code, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION:
      // Touches reach the game as touches; their mouse copies would count twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID) mouseFromWindow(e.motion.x, e.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      // The position is taken from the click itself, so the button does not act at an older
      // motion's place.
      mouseFromWindow(e.button.x, e.button.y);
      const bool isDown = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) setMouseButton(MouseButton::Left, isDown);
      if (e.button.button == SDL_BUTTON_RIGHT) setMouseButton(MouseButton::Right, isDown);
      if (e.button.button == SDL_BUTTON_MIDDLE) setMouseButton(MouseButton::Middle, isDown);
      return true;
    }
    case SDL_WINDOWEVENT:
      // Keys let go while another window had the focus would stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keys_.releaseAll();
        mouse_.releaseAll();
        touch_.releaseAll();
      }
      // A window event is not input, so it is reported as unhandled even when it released
      // everything.
      return false;
    default:
      return touch_.handleSdlEvent(e) || pads_.handleSdlEvent(e);
  }
}

}  // namespace engine
