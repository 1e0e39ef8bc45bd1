// The window around the picture: what a console shows beneath it (its screen
// border) and where it places the picture, painted when the window presents.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx/canvas.hpp"
#include "engine/gfx/graphics.hpp"

namespace engine {

// The draws are stored even without a window, but placement and underlay are set only for a
// windowed canvas.
void Graphics::setWindowLayer(std::vector<WindowDraw> draws, double pictureX, double pictureY, double pictureScale) {
  windowDraws_ = std::move(draws);
  if (!canvas_ || !canvas_->windowed()) return;
  // A scale that is not positive, or any value that is not finite, drops the custom placement
  // instead of reaching the integer conversion.
  if (pictureScale > 0 && std::isfinite(pictureScale) && std::isfinite(pictureX) && std::isfinite(pictureY)) {
    canvas_->place = Canvas::Place{static_cast<int>(std::lround(pictureX)), static_cast<int>(std::lround(pictureY)),
                                   static_cast<int>(std::lround(kPictureWidth * pictureScale)),
                                   static_cast<int>(std::lround(kPictureHeight * pictureScale))};
  } else {
    canvas_->place.reset();
  }
  // The callback holds this and reads windowDraws_ when it runs, so the Graphics object must
  // outlive it or call clearWindowLayer first.
  canvas_->underlay = [this](SDL_Renderer* r) {
    for (const WindowDraw& d : windowDraws_) {
      // A draw without a sprite is a black fill of the whole target; alpha 0.5 becomes 128.
      if (d.sprite == kNoSprite) {
        SDL_SetRenderDrawBlendMode(r, d.replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 0, 0, 0, static_cast<Uint8>(std::lround(255 * std::clamp(d.alpha, 0.0, 1.0))));
        SDL_RenderFillRect(r, nullptr);
        continue;
      }
      if (!sprites_.valid(d.sprite)) continue;
      SDL_Texture* tex = textures_.frame(d.sprite, 0);
      if (!tex) continue;
      const SpriteInfo& info = sprites_.info(d.sprite);
      const SDL_Rect src{0, 0, info.width, info.height};
      const SDL_FRect dst{static_cast<float>(d.x), static_cast<float>(d.y),
                          static_cast<float>(info.width * d.xscale), static_cast<float>(info.height * d.yscale)};
      // Blend mode, alpha and colour belong to the texture and persist between copies, so all
      // three are set each time.
      SDL_SetTextureBlendMode(tex, d.replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::lround(255 * std::clamp(d.alpha, 0.0, 1.0))));
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_RenderCopyF(r, tex, &src, &dst);
    }
  };
}

void Graphics::clearWindowLayer() {
  windowDraws_.clear();
  if (!canvas_) return;
  // Removes the callback as well as the list, so nothing of the layer is left to run at present.
  canvas_->underlay = nullptr;
  canvas_->place.reset();
}

}  // namespace engine
