#pragma once
// Everything the game reads of the player's hands: keyboard by virtual-key
// code, mouse, touches with their on-screen keys, and game controllers.
// Raw events arrive between frames, from SDL or from a script; `beginFrame`
// latches them, so every object in a frame sees the same input.
#include <SDL2/SDL_events.h>

#include <string>

#include "engine/core/async.hpp"
#include "engine/input/button_latch.hpp"
#include "engine/input/gamepads.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/input/touch_input.hpp"

namespace engine {

enum class MouseButton { Left = 1, Right = 2, Middle = 3 };

class Input {
 public:
  // Pad connection and loss are posted to `systemEvents` when given.
  explicit Input(AsyncQueue* systemEvents = nullptr) : pads_(systemEvents) {}

  void setEventQueue(AsyncQueue* systemEvents) { pads_.setEventQueue(systemEvents); }
  // The size of the picture that touch and mouse positions are given in.
  void setPictureSize(double width, double height) { touch_.setPictureSize(width, height); }
  // Window pixels to picture: picture = (window - offset) / scale.
  void setWindowToPicture(double scale, double offsetX, double offsetY);

  // The first work of every frame.
  void beginFrame();
  // Feeds one SDL event; returns whether it was an input event.
  bool handleSdlEvent(const SDL_Event& e);

  // Keyboard. vk::kAnyKey and vk::kNoKey ask about every key at once.
  void setKey(int keyCode, bool isDown);
  bool keyDown(int keyCode) const;
  bool keyPressed(int keyCode) const;
  bool keyReleased(int keyCode) const;
  bool anyKey() const { return keys_.anyDown(); }
  int lastKey() const { return lastKey_; }
  void releaseAllKeys();

  // Mouse, in picture coordinates.
  void setMouse(double x, double y) { mouseX_ = x; mouseY_ = y; }
  void setMouseButton(MouseButton b, bool isDown);
  double mouseX() const { return mouseX_; }
  double mouseY() const { return mouseY_; }
  bool mouseDown(MouseButton b) const { return mouse_.down(static_cast<std::size_t>(b)); }
  bool mousePressed(MouseButton b) const { return mouse_.pressed(static_cast<std::size_t>(b)); }
  bool mouseReleased(MouseButton b) const { return mouse_.released(static_cast<std::size_t>(b)); }

  // Touch and the on-screen keys.
  TouchInput& touch() { return touch_; }
  const TouchInput& touch() const { return touch_; }
  void setTouch(int id, double x, double y, bool isDown) { touch_.setTouch(id, x, y, isDown); }
  int addVirtualKey(double x, double y, double w, double h, int keyCode) {
    return touch_.addVirtualKey(x, y, w, h, keyCode);
  }
  bool removeVirtualKey(int id) { return touch_.removeVirtualKey(id); }

  // Game controllers.
  Gamepads& pads() { return pads_; }
  const Gamepads& pads() const { return pads_; }
  bool padConnected(int slot) const { return pads_.connected(slot); }
  bool padDown(int slot, int button) const { return pads_.down(slot, button); }
  bool padPressed(int slot, int button) const { return pads_.pressed(slot, button); }
  bool padReleased(int slot, int button) const { return pads_.released(slot, button); }
  double padAxis(int slot, int control) const { return pads_.axis(slot, control); }
  bool addPadMapping(const std::string& mapping) { return pads_.addMapping(mapping); }
  bool connectScriptedPad(int slot, const std::string& description, const std::string& guid) {
    return pads_.connectScripted(slot, description, guid);
  }
  void setPadButton(int slot, int button, bool isDown) { pads_.setButton(slot, button, isDown); }
  void setPadAxis(int slot, int control, double value) { pads_.setAxis(slot, control, value); }
  void disconnectPad(int slot) { pads_.disconnect(slot); }

 private:
  void applyKey(int keyCode, bool isDown);
  void mouseFromWindow(int wx, int wy);

  ButtonLatch<vk::kCount> keys_;
  ButtonLatch<4> mouse_;
  TouchInput touch_;
  Gamepads pads_;
  int lastKey_ = vk::kNoKey;
  double mouseX_ = 0, mouseY_ = 0;
  double windowScale_ = 1, windowOffsetX_ = 0, windowOffsetY_ = 0;
};

}  // namespace engine
