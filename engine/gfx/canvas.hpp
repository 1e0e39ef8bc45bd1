#pragma once
// The SDL side of the picture: a renderer (software on a surface for headless
// screenshots, or on a window) and two 640 x 480 target textures. One is drawn
// while the other holds the last finished picture, which a screenshot saves
// and the window shows, scaled by a whole factor and centred.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Canvas {
 public:
  static std::unique_ptr<Canvas> createSoftware(int width, int height);
  // Accelerated if possible, the software renderer otherwise.
  static std::unique_ptr<Canvas> createForWindow(SDL_Window* window, int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Texture* picture() const { return pictures_[current_]; }
  SDL_Texture* finished() const { return pictures_[1 - current_]; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool windowed() const { return window_ != nullptr; }
  // SDL's name of the renderer ("software", "opengl", ...).
  const char* rendererName() const { return rendererName_; }

  // Makes the picture the target; clears it, or starts from the last one.
  void begin(uint32_t clearColour, bool clear);
  // The picture becomes the finished one; a window shows it.
  void finish();
  // A copy of part of a target texture as a new RGBA32 surface (caller frees),
  // leaving the renderer's target as it was.
  SDL_Surface* read(SDL_Texture* texture, int x, int y, int w, int h) const;

  // Drawn into the window beneath the picture at each present (a console's
  // screen border).
  std::function<void(SDL_Renderer*)> underlay;
  // Where the picture goes in the window, in window pixels; unset: the
  // largest whole factor that fits, centred.
  struct Place {
    int x = 0, y = 0, w = 0, h = 0;
  };
  std::optional<Place> place;

 private:
  Canvas() = default;
  bool makePictures(int width, int height);
  void present();

  SDL_Surface* surface_ = nullptr;  // the software renderer's own target
  SDL_Window* window_ = nullptr;    // not owned
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* pictures_[2] = {nullptr, nullptr};
  int current_ = 0;
  const char* rendererName_ = "";
  int width_ = 0, height_ = 0;
};

}  // namespace engine
