// The software renderer's slow cases blended by hand: SDL blends a tinted or
// faded copy and a translucent fill pixel by pixel through its general path,
// which made a battle's two faded background layers and its darkening most of
// a drawn frame. Here they are blended by soft_blend (SDL's arithmetic, bit
// for bit): on the picture in place, on a surface after reading its pixels
// of the area, which are written back after.
#include <SDL.h>

#include <cmath>

#include "engine/gfx/canvas.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/gfx/soft_blend.hpp"
#include "engine/gfx/texture_format.hpp"

namespace engine {

namespace {
// Below this many pixels SDL's own path costs less than the read and write back.
constexpr long kByHandMinPixels = 64 * 64;

long area(const raster::Bounds& b) { return b.empty() ? 0 : static_cast<long>(b.r - b.l) * (b.b - b.t); }
}  // namespace

bool Graphics::blendsByHand(const raster::Bounds& box) const {
  if (backend_ != RenderBackend::Software || additive_ || box.empty()) return false;
  // The picture's pixels are at hand; a surface's must be read and written back.
  return targets_.empty() || area(box) >= kByHandMinPixels;
}

template <typename Paint>
bool Graphics::byHand(const raster::Bounds& box, Paint&& paint) {
  SDL_Renderer* r = renderer();
  if (!r || box.empty()) return false;
  if (targets_.empty()) {
    int pitch = 0;
    uint32_t* px = canvas_->pixels(pitch);
    if (!px) return false;
    paint(px + static_cast<long>(box.t) * pitch + box.l, pitch);
    return true;
  }
  auto it = surfaces_.find(targets_.back());
  SDL_Texture* target = it != surfaces_.end() ? it->second.texture : nullptr;
  if (!target) return false;
  const int w = box.r - box.l, h = box.b - box.t;
  byHandPixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  const SDL_Rect rect{box.l, box.t, w, h};
  // Reading flushes what SDL still holds queued, so the order of draws stays.
  if (SDL_RenderReadPixels(r, &rect, kTextureFormat, byHandPixels_.data(), w * 4) != 0) return false;
  paint(byHandPixels_.data(), w);
  return SDL_UpdateTexture(target, &rect, byHandPixels_.data(), w * 4) == 0;
}

bool Graphics::fillByHand(const raster::Bounds& box, Rgb c, uint8_t a) {
  const raster::Bounds area = box.meet(clipBounds());
  if (!blendsByHand(area)) return false;
  return byHand(area, [&](uint32_t* px, int pitch) {
    soft_blend::fillBlended(px, pitch, area.r - area.l, area.b - area.t, c.r, c.g, c.b, a);
  });
}

bool Graphics::tilesByHand(SpriteIndex s, int frame, double x0, double y0, long nx, long ny, double tw, double th,
                           uint32_t colour, uint8_t a) {
  const ViewTransform& t = transform();
  // Only whole-size copies of an unturned frame: SDL's scaled copies sample
  // as they do, and fog has its own textures.
  if (fog_ || t.sx != 1.0 || t.sy != 1.0) return false;
  const Rgb c = rgbOf(colour);
  const soft_blend::Modulation mod{c.r, c.g, c.b, a};
  // SDL's plain blend of an untouched texture is quick already.
  if (!mod.colour() && !mod.alpha()) return false;
  // Each tile where SDL's copy would put it: its corner rounded to a pixel.
  const raster::Bounds first{static_cast<int>(std::round(t.x(x0))), static_cast<int>(std::round(t.y(y0))), 0, 0};
  const int w = static_cast<int>(tw), h = static_cast<int>(th);
  const raster::Bounds tiles{first.l, first.t, static_cast<int>(first.l + nx * w), static_cast<int>(first.t + ny * h)};
  const raster::Bounds area = tiles.meet(clipBounds());
  if (!blendsByHand(area)) return false;
  SDL_Surface* px = textures_.pixels(s, frame);
  if (!px || px->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(px) || px->w < w || px->h < h) return false;
  const auto* texels = static_cast<const uint8_t*>(px->pixels);
  return byHand(area, [&](uint32_t* out, int pitch) {
    for (long j = 0; j < ny; ++j)
      for (long i = 0; i < nx; ++i) {
        const raster::Bounds tile{static_cast<int>(first.l + i * w), static_cast<int>(first.t + j * h),
                                  static_cast<int>(first.l + (i + 1) * w), static_cast<int>(first.t + (j + 1) * h)};
        const raster::Bounds shown = tile.meet(area);
        if (shown.empty()) continue;
        soft_blend::copyBlended(out + static_cast<long>(shown.t - area.t) * pitch + (shown.l - area.l), pitch,
                                texels + (shown.t - tile.t) * px->pitch + (shown.l - tile.l) * 4, px->pitch,
                                shown.r - shown.l, shown.b - shown.t, mod);
      }
  });
}

}  // namespace engine
