#pragma once
// Sprite frames as textures of one renderer, each made when first drawn: the
// sheet's frame where a sheet exists, the placeholder picture otherwise, and,
// made only when fog asks for them, white silhouettes that keep the frame's
// alpha. The frames' pixels are at hand too, for the draws that are sampled by
// hand. A sprite left undrawn for a while gives its textures, its pixels and
// its sheet back, so what is held follows what the rooms show, not the whole
// manifest; drawn again, it is made again from the same pixels.
#include <cstdint>
#include <vector>

#include "engine/assets/sprites.hpp"
#include "engine/gfx/texel_runs.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SpriteTextures {
 public:
  // Frames (of the picture) a sprite stays made after its last draw.
  static constexpr uint64_t kIdleFrames = 90;

  explicit SpriteTextures(Sprites& sprites) : sprites_(sprites) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Textures belong to one renderer: switching drops them all.
  void setRenderer(SDL_Renderer* renderer);
  // The frame's texture (frame already wrapped into range); null without a renderer.
  SDL_Texture* frame(SpriteIndex s, int frame);
  SDL_Texture* silhouette(SpriteIndex s, int frame);
  // The frame's pixels (RGBA32, owned here); null without a renderer.
  SDL_Surface* pixels(SpriteIndex s, int frame);
  // The runs of those pixels that are not clear; null where there are none.
  const TexelRuns* runs(SpriteIndex s, int frame);
  // Drops the textures of a sprite whose pixels changed.
  void forget(SpriteIndex s);
  void clear();
  // A picture is done: sprites undrawn for kIdleFrames are given back.
  void endFrame();
  // Sprites with anything made, and the textures made in all.
  int madeSprites() const;
  int madeTextures() const;

 private:
  struct Entry {
    bool made = false;  // anything made since the last release
    uint64_t lastUsed = 0;
    std::vector<SDL_Texture*> frames;
    std::vector<SDL_Texture*> silhouettes;
    std::vector<SDL_Surface*> pixels;
    std::vector<TexelRuns> runs;
    std::vector<bool> runsMade;
  };
  // The sprite's entry, its frame lists sized and it marked as used now;
  // null without a renderer or for a frame out of range.
  Entry* use(SpriteIndex s, int frame);
  SDL_Texture* makeTexture(SDL_Surface* pixels, bool silhouette);
  void release(SpriteIndex s, Entry& e);

  Sprites& sprites_;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Entry> entries_;
  uint64_t now_ = 0;
};

}  // namespace engine
