#pragma once
// Sprite frames as textures of one renderer, uploaded on first use: the sheet's
// frames where a sheet exists, the placeholder picture otherwise, and, made only
// when fog asks for them, white silhouettes that keep the frame's alpha. The
// frames' pixels are at hand too, for the draws that are sampled by hand.
#include <vector>

#include "engine/assets/sprites.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SpriteTextures {
 public:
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
  // Uploads every frame of a sprite now.
  void upload(SpriteIndex s);
  // Drops the textures of a sprite whose pixels changed.
  void forget(SpriteIndex s);
  void clear();
  int uploadedSprites() const;

 private:
  struct Entry {
    bool loaded = false;
    std::vector<SDL_Texture*> frames;
    std::vector<SDL_Texture*> silhouettes;
    std::vector<SDL_Surface*> pixels;
  };
  Entry* entry(SpriteIndex s);
  SDL_Texture* makeTexture(SDL_Surface* pixels, bool silhouette);

  Sprites& sprites_;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Entry> entries_;
};

}  // namespace engine
