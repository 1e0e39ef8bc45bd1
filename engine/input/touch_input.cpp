/*
 * Tracks a fixed set of touch points and works out which on-screen keys they hold. SDL fingers are
 * bound to a free point when they go down and unbound when they lift, while scripted touches name
 * their point directly. latch fixes the points for the frame and returns the held key codes, which
 * Input merges into the keyboard.
 */
#include "engine/input/touch_input.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

void TouchInput::setPictureSize(double width, double height) {
  if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) {
    logLine("touch: ignoring a picture size of " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  width_ = width;
  height_ = height;
}

int TouchInput::pointForFinger(SDL_FingerID finger, bool claim) {
  for (int i = 0; i < kTouchPoints; ++i) {
    // The bound flag is tested too, since a finger's id stays in its place after it lifts.
    if (fingerBound_[index(i)] && fingers_[index(i)] == finger) return i;
  }
  if (!claim) return -1;
  // A point let go in this frame stays its own until the frame has seen it.
  for (int i = 0; i < kTouchPoints; ++i) {
    // Scripted touches bind no finger, so the raw state is what keeps a real finger off a point
    // they hold.
    if (!fingerBound_[index(i)] && !points_.raw(index(i)) && !points_.down(index(i))) {
      fingerBound_[index(i)] = true;
      fingers_[index(i)] = finger;
      return i;
    }
  }
  logOnce("touch-full", "touch: more than " + std::to_string(kTouchPoints) + " touches, ignoring the rest");
  return -1;
}

bool TouchInput::handleSdlEvent(const SDL_Event& e) {
  if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
  // Just a finger going down may claim a point. After releaseAll, a finger still on the glass is
  // therefore ignored until it is lifted and put down again.
  const int id = pointForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
  if (id < 0) return true;
  // SDL gives finger positions as fractions of the window: 0.5 at a picture width of 960 is x 480.
  pos_[index(id)] = {e.tfinger.x * width_, e.tfinger.y * height_};
  if (e.type == SDL_FINGERDOWN) points_.set(index(id), true);
  if (e.type == SDL_FINGERUP) {
    points_.set(index(id), false);
    fingerBound_[index(id)] = false;
  }
  return true;
}

void TouchInput::setTouch(int id, double x, double y, bool isDown) {
  if (!inRange(id)) {
    logOnce("touch-id", "touch: scripted touch id " + std::to_string(id) + " is outside 0.." +
                            std::to_string(kTouchPoints - 1));
    return;
  }
  pos_[index(id)] = {x, y};
  points_.set(index(id), isDown);
}

void TouchInput::releaseAll() {
  points_.releaseAll();
  fingerBound_.fill(false);
}

std::bitset<vk::kCount> TouchInput::latch() {
  // The points are latched before the test below, which reads their latched state.
  points_.latch();
  std::bitset<vk::kCount> held;
  for (const VirtualKey& k : keys_) {
    for (int i = 0; i < kTouchPoints; ++i) {
      const Point& p = pos_[index(i)];
      // The right and bottom edges are excluded, so a touch at x 150 misses a key covering 100 to
      // 150 and hits a neighbour starting at 150.
      if (points_.down(index(i)) && p.x >= k.x && p.x < k.x + k.w && p.y >= k.y && p.y < k.y + k.h) {
        held.set(static_cast<std::size_t>(k.keyCode));
        break;
      }
    }
  }
  return held;
}

int TouchInput::addVirtualKey(double x, double y, double w, double h, int keyCode) {
  // The code range keeps the bitset index in latch within bounds, and the negated size test also
  // refuses NaN.
  if (!(w > 0 && h > 0) || keyCode <= vk::kAnyKey || keyCode >= vk::kCount) {
    logLine("touch: refusing a virtual key of " + std::to_string(w) + " x " + std::to_string(h) +
            " for key " + std::to_string(keyCode));
    return -1;
  }
  keys_.push_back({nextKeyId_, x, y, w, h, keyCode});
  // The counter does not go back when a key is removed, so an old id cannot come to mean a newer
  // key.
  return nextKeyId_++;
}

bool TouchInput::removeVirtualKey(int id) {
  auto it = std::find_if(keys_.begin(), keys_.end(), [id](const VirtualKey& k) { return k.id == id; });
  if (it == keys_.end()) return false;
  keys_.erase(it);
  return true;
}

}  // namespace engine
