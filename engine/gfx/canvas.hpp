#pragma once
// The SDL side of the picture: a renderer (software on a surface for headless
// screenshots, or on a window) and two 640 x 480 pictures. One is drawn while
// the other holds the last finished picture, which a screenshot saves and the
// window shows, scaled by a whole factor and centred.
// The window's pictures are target textures. The software renderer draws
// straight onto the canvas's own surface, whose pixels are then at hand for
// the blends done by hand (a texture's would have to be read back and written
// again); the finished picture is a copy of it.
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
  // The picture being drawn as the renderer's target: null for the software
  // renderer, whose own surface it is.
  SDL_Texture* picture() const { return pictures_[current_]; }
  // The pixels of the picture being drawn (ARGB8888, `pitch` in pixels), with
  // every draw SDL still holds done first; null where the picture is a texture.
  uint32_t* pixels(int& pitch);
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
  // The same of the picture being drawn, or of the last finished one.
  SDL_Surface* readPicture(bool finished, int x, int y, int w, int h) const;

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

  SDL_Surface* surface_ = nullptr;   // the software renderer's own target
  SDL_Surface* finished_ = nullptr;  // and the last picture it finished
  SDL_Window* window_ = nullptr;     // not owned
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* pictures_[2] = {nullptr, nullptr};
  int current_ = 0;
  const char* rendererName_ = "";
  int width_ = 0, height_ = 0;
};

}  // namespace engine
