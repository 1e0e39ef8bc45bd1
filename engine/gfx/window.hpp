#pragma once
// The game's window: a 640 x 480 picture times a whole factor, which
// Graphics::useWindow draws into.
#include <string>

struct SDL_Window;

namespace engine {

struct WindowSize {
  int w = 0, h = 0;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Where the picture sits in the window, in window coordinates (those of
  // mouse and touch events): picture pixel = (window point - offset) / scale.
  struct Placement {
    double scale = 1.0;
    double offsetX = 0.0, offsetY = 0.0;
  };

  // Opens the window centred on the display; false (and a log line) when
  // there is no video.
  bool open(const std::string& caption, int scale);
  void close();
  bool isOpen() const { return window_ != nullptr; }
  SDL_Window* sdl() const { return window_; }

  void setCaption(const std::string& caption);
  // Borderless full screen at the desktop's size; the picture is letterboxed.
  void setFullscreen(bool on);
  bool isFullscreen() const;
  void setSize(int w, int h);
  WindowSize size() const;
  void center();
  // The size of the display the window is on (of the first display when closed).
  WindowSize displaySize() const;
  void showCursor(bool on);

  // Measures the placement again; call it when the window's size changed.
  void refresh();
  Placement placement() const { return placement_; }

 private:
  SDL_Window* window_ = nullptr;
  Placement placement_;
  bool ownsVideo_ = false;
};

}  // namespace engine
