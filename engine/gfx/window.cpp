#include "engine/gfx/window.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/letterbox.hpp"

namespace engine {

namespace {
constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;

// Drivers that show nothing a player could see.
bool isInvisibleDriver(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// Whether SDL_VIDEODRIVER (the variable or the hint, a comma-separated
// list) names the driver: tests and tools ask for the invisible ones.
bool driverAskedFor(const std::string& driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!asked) return false;
  const std::string list = asked;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    if (list.compare(start, end - start, driver) == 0) return true;
    start = end + 1;
  }
  return false;
}
}  // namespace

Window::~Window() { close(); }

bool Window::open(const std::string& caption, int scale) {
  close();
  if (!initVideo()) {
    logLine("window: " + error_);
    close();
    return false;
  }
  const bool fit = scale == kFitScreen;
  if (fit) {
    const Area area = usableArea();
    scale = largestFittingScale(area.w, area.h, kBaseWidth, kBaseHeight);
  } else if (scale < 1) {
    logLine("window: scale " + std::to_string(scale) + " is below 1; using 1");
    scale = 1;
  }
  window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kBaseWidth * scale,
                             kBaseHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("the window was not created: ") + SDL_GetError();
    logLine("window: " + error_);
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kBaseWidth / 2, kBaseHeight / 2);
  if (fit) {
    // A title bar that would not fit takes the window down a factor.
    awaitFrame();
    const WindowSize room = usableSize();
    const int framed = largestFittingScale(room.w, room.h, kBaseWidth, kBaseHeight);
    if (framed != scale) SDL_SetWindowSize(window_, kBaseWidth * framed, kBaseHeight * framed);
  } else {
    measureFrame();
  }
  center();
  refresh();
  return true;
}

bool Window::initVideo() {
  error_.clear();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = std::string("no display to show a window on (") + SDL_GetError() + ")";
      return false;
    }
    ownsVideo_ = true;
  }
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  if (isInvisibleDriver(driver) && !driverAskedFor(driver)) {
    error_ = "no display to show a window on (SDL found only its invisible '" + driver + "' video driver)";
    return false;
  }
  return true;
}

void Window::close() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  placement_ = Placement{};
  frame_ = Frame{};
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

void Window::setCaption(const std::string& caption) {
  if (window_) SDL_SetWindowTitle(window_, caption.c_str());
}

void Window::setFullscreen(bool on) {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logLine(std::string("window: full screen not switched: ") + SDL_GetError());
  refresh();
}

bool Window::isFullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setSize(int w, int h) {
  if (!window_) return;
  SDL_SetWindowSize(window_, std::max(w, 1), std::max(h, 1));
  refresh();
}

WindowSize Window::size() const {
  WindowSize s;
  if (window_) SDL_GetWindowSize(window_, &s.w, &s.h);
  return s;
}

void Window::center() {
  if (!window_ || isFullscreen()) return;
  const Area area = usableArea();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // SDL places the window's inside; its frame goes around it.
  const int outerW = w + frame_.left + frame_.right;
  const int outerH = h + frame_.top + frame_.bottom;
  const int x = area.x + (outerW <= area.w ? (area.w - outerW) / 2 + frame_.left : std::max(0, (area.w - w) / 2));
  const int y = area.y + std::max(0, (area.h - outerH) / 2) + frame_.top;
  SDL_SetWindowPosition(window_, x, y);
}

Window::Area Window::usableArea() const {
  Area a;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return a;
  const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0) return a;
  return {r.x, r.y, r.w, r.h};
}

WindowSize Window::usableSize() const {
  // The picture and the title bar must be on screen; the thin side and
  // bottom edges of the frame may reach past it (on a 1280 x 1024 screen
  // the doubled picture is as wide as the screen).
  const Area a = usableArea();
  return {std::max(0, a.w), std::max(0, a.h - frame_.top)};
}

bool Window::measureFrame() {
  if (!window_ || isFullscreen()) return true;
  Frame f;
  // A window manager may report the frame only some time after the window
  // is shown, and none while it switches to or from full screen: a measured
  // frame is kept until another one is reported.
  if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) != 0) return false;
  if (f.any()) frame_ = f;
  return true;
}

void Window::awaitFrame() {
  // The window manager tells the frame's size a few milliseconds after the
  // window is shown; without one it never comes, so the wait is short.
  constexpr Uint32 kWaitMs = 150;
  constexpr Uint32 kPollMs = 5;
  const Uint32 start = SDL_GetTicks();
  while (true) {
    SDL_PumpEvents();
    // A system that cannot tell frames at all is not waited for.
    if (!measureFrame() || frame_.any() || SDL_GetTicks() - start >= kWaitMs) return;
    SDL_Delay(kPollMs);
  }
}

void Window::showCursor(bool on) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

void Window::refresh() {
  if (!window_) return;
  measureFrame();
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // The renderer letterboxes in drawable pixels, which a high-density display
  // has more of than window points.
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return;
  const PixelRect box = letterbox(pw, ph, kBaseWidth, kBaseHeight);
  const double pointsPerPixel = static_cast<double>(w) / pw;
  placement_.scale = static_cast<double>(box.w) / kBaseWidth * pointsPerPixel;
  placement_.offsetX = box.x * pointsPerPixel;
  placement_.offsetY = box.y * pointsPerPixel;
}

}  // namespace engine
