#pragma once
// Touch points and on-screen virtual keys. Touch positions are in picture
// coordinates (the 640 x 480 picture by default). A virtual key is a
// rectangle of the picture: while a touch lies inside it, its keyboard key
// counts as held, so the game reads the touch controls as a keyboard.
#include <SDL2/SDL_events.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/input/button_latch.hpp"
#include "engine/input/key_codes.hpp"

namespace engine {

inline constexpr int kTouchPoints = 10;

class TouchInput {
 public:
  void setPictureSize(double width, double height);

  // Takes SDL finger events; returns whether the event was one of them.
  bool handleSdlEvent(const SDL_Event& e);
  // A scripted touch: point `id` (0..kTouchPoints-1) at (x, y), down or up.
  void setTouch(int id, double x, double y, bool isDown);
  void releaseAll();

  // Latches the touches; returns the keys their virtual keys hold this frame.
  std::bitset<vk::kCount> latch();

  bool down(int id) const { return inRange(id) && points_.down(index(id)); }
  bool pressed(int id) const { return inRange(id) && points_.pressed(index(id)); }
  bool released(int id) const { return inRange(id) && points_.released(index(id)); }
  double x(int id) const { return inRange(id) ? pos_[index(id)].x : 0.0; }
  double y(int id) const { return inRange(id) ? pos_[index(id)].y : 0.0; }

  // Returns the new key's id (ids are never reused), or -1 for a key with
  // no area or no valid key code.
  int addVirtualKey(double x, double y, double w, double h, int keyCode);
  bool removeVirtualKey(int id);
  std::size_t virtualKeyCount() const { return keys_.size(); }

 private:
  struct Point {
    double x = 0, y = 0;
  };
  struct VirtualKey {
    int id;
    double x, y, w, h;
    int keyCode;
  };
  static bool inRange(int id) { return id >= 0 && id < kTouchPoints; }
  static std::size_t index(int id) { return static_cast<std::size_t>(id); }
  int pointForFinger(SDL_FingerID finger, bool claim);

  ButtonLatch<kTouchPoints> points_;
  std::array<Point, kTouchPoints> pos_{};
  std::array<SDL_FingerID, kTouchPoints> fingers_{};
  std::array<bool, kTouchPoints> fingerBound_{};
  std::vector<VirtualKey> keys_;
  int nextKeyId_ = 1;
  double width_ = 640, height_ = 480;
};

}  // namespace engine
