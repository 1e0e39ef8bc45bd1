#pragma once
// The game's window: a 640 x 480 picture times a whole factor, which
// Graphics::useWindow draws into. It opens only on a display the player can
// see, at the largest factor that fits the display's usable area (without
// the desktop's panels) below the window's title bar.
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

  // The scale of `open` that fits the window to the screen.
  static constexpr int kFitScreen = 0;

  // Opens the window centred on the usable area; false, with `error()`
  // saying why, when there is no visible display. SDL's invisible drivers
  // (offscreen, dummy) are taken only when SDL_VIDEODRIVER asks for them.
  bool open(const std::string& caption, int scale = kFitScreen);
  void close();
  bool isOpen() const { return window_ != nullptr; }
  SDL_Window* sdl() const { return window_; }
  const std::string& error() const { return error_; }

  void setCaption(const std::string& caption);
  // Borderless full screen at the desktop's size; the picture is letterboxed.
  void setFullscreen(bool on);
  bool isFullscreen() const;
  void setSize(int w, int h);
  WindowSize size() const;
  // Centres the window, frame included, on the usable area; a window larger
  // than that keeps its picture and title bar on screen.
  void center();
  // The room the window's inside may take: the display's usable area less
  // the window's title bar, as last measured outside full screen.
  WindowSize usableSize() const;
  void showCursor(bool on);

  // Measures the placement again; call it when the window's size changed.
  void refresh();
  Placement placement() const { return placement_; }

 private:
  struct Frame {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool any() const { return top > 0 || left > 0 || bottom > 0 || right > 0; }
  };
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  bool initVideo();
  Area usableArea() const;
  // False when the system cannot tell the frame.
  bool measureFrame();
  void awaitFrame();

  SDL_Window* window_ = nullptr;
  Placement placement_;
  Frame frame_;
  std::string error_;
  bool ownsVideo_ = false;
};

}  // namespace engine
