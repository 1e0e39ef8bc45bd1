#include "engine/gfx/window.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/letterbox.hpp"

namespace engine {

namespace {
constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;
}  // namespace

Window::~Window() { close(); }

bool Window::open(const std::string& caption, int scale) {
  close();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      logLine(std::string("window: no video: ") + SDL_GetError());
      return false;
    }
    ownsVideo_ = true;
  }
  if (scale < 1) {
    logLine("window: scale " + std::to_string(scale) + " is below 1; using 1");
    scale = 1;
  }
  window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kBaseWidth * scale,
                             kBaseHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    logLine(std::string("window: not created: ") + SDL_GetError());
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kBaseWidth / 2, kBaseHeight / 2);
  refresh();
  return true;
}

void Window::close() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  placement_ = Placement{};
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
  if (window_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

WindowSize Window::displaySize() const {
  WindowSize s;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return s;
  const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
    s.w = mode.w;
    s.h = mode.h;
  }
  return s;
}

void Window::showCursor(bool on) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

void Window::refresh() {
  if (!window_) return;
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
