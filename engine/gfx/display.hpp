#pragma once
// The window as game code sees it. Without a window (headless runs and
// tests) it keeps the values it is given, so the game's display settings can
// be tested; with one, every change goes to the window as well.
#include <string>

#include "engine/gfx/window.hpp"

namespace engine {

class Display {
 public:
  void attach(Window* window);
  Window* window() const { return window_; }

  void setCaption(const std::string& caption);
  const std::string& caption() const { return caption_; }
  void setFullscreen(bool on);
  bool fullscreen() const;
  void setSize(int w, int h);
  WindowSize size() const;
  void center();
  int centreCount() const { return centred_; }
  // The room the window's inside may take (Window::usableSize); without a
  // window, that of a stand-in 1920 x 1080 screen, all of it usable.
  WindowSize usableSize() const;
  // Tests give headless runs another screen.
  void setStandInScreen(WindowSize usable) { standInUsable_ = usable; }
  void showCursor(bool on);
  bool cursorShown() const { return cursor_; }

 private:
  Window* window_ = nullptr;
  std::string caption_;
  bool fullscreen_ = false;
  bool cursor_ = true;
  WindowSize size_{640, 480};
  WindowSize standInUsable_{1920, 1080};
  int centred_ = 0;
};

}  // namespace engine
