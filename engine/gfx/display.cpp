/*
 * Each setter records the value first and then passes it to the window if one is attached.
 * Fullscreen, size and usable size are read from the window while it is there, so its answer wins
 * over the recorded one.
 */
#include "engine/gfx/display.hpp"

namespace engine {

void Display::attach(Window* window) {
  window_ = window;
  if (window_) size_ = window_->size();
}

void Display::setCaption(const std::string& caption) {
  caption_ = caption;
  if (window_) window_->setCaption(caption);
}

void Display::setFullscreen(bool on) {
  fullscreen_ = on;
  if (window_) window_->setFullscreen(on);
}

bool Display::fullscreen() const { return window_ ? window_->isFullscreen() : fullscreen_; }

void Display::setSize(int w, int h) {
  // An empty or negative size is ignored, and the old one stays.
  if (w <= 0 || h <= 0) return;
  size_ = {w, h};
  if (window_) window_->setSize(w, h);
}

WindowSize Display::size() const { return window_ ? window_->size() : size_; }

void Display::center() {
  ++centred_;
  if (window_) window_->center();
}

WindowSize Display::usableSize() const { return window_ ? window_->usableSize() : standInUsable_; }

void Display::showCursor(bool on) {
  cursor_ = on;
  if (window_) window_->showCursor(on);
}

}  // namespace engine
