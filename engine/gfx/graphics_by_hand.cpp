// The software renderer's slow cases blended by hand: SDL blends a tinted or
// faded copy and a translucent fill pixel by pixel through its general path,
// which made a battle's two faded background layers and its darkening most of
// a drawn frame. Here they are blended by soft_blend (SDL's arithmetic, bit
// for bit): on the picture in place, on a surface after reading its pixels
// of the area, which are written back after.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/gfx/canvas.hpp"
#include "engine/gfx/flat_triangle.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/gfx/soft_blend.hpp"
#include "engine/gfx/texture_format.hpp"
#include "engine/gfx/tiled_rows.hpp"
#include "engine/gfx/turned_copy.hpp"

namespace engine {

namespace {
// Below this many pixels SDL's own path costs less than the read and write back.
constexpr long kByHandMinPixels = 64 * 64;

long area(const raster::Bounds& b) { return b.empty() ? 0 : static_cast<long>(b.r - b.l) * (b.b - b.t); }

// Calls f(l, r) for the parts of row y's texels in [from, to) that are not
// clear, or for the whole of it where the runs are not known.
template <typename F>
void eachRun(const TexelRuns* runs, int y, int from, int to, F&& f) {
  if (runs && runs->rows() > 0)
    runs->within(y, from, to, f);
  else if (from < to)
    f(from, to);
}

// Whether the six corners of two triangles lie on no more than two columns
// and two rows.
bool mayBeARectangle(const SDL_FPoint* p) {
  float xs[2] = {p[0].x, p[0].x}, ys[2] = {p[0].y, p[0].y};
  int nx = 1, ny = 1;
  for (int i = 1; i < 6; ++i) {
    if (p[i].x != xs[0] && (nx == 1 || p[i].x != xs[1])) {
      if (nx == 2) return false;
      xs[nx++] = p[i].x;
    }
    if (p[i].y != ys[0] && (ny == 1 || p[i].y != ys[1])) {
      if (ny == 2) return false;
      ys[ny++] = p[i].y;
    }
  }
  return true;
}

// One row of n texels over n pixels, blended as SDL would.
void blendRow(uint32_t* to, const uint8_t* texels, int n, bool plain, const soft_blend::Modulation& mod) {
  // A box's side or a letter's stem is a run of a few texels.
  if (n < 4) {
    for (int i = 0; i < n; ++i)
      to[i] =
          plain ? soft_blend::plainTexel(to[i], texels + i * 4) : soft_blend::blendTexel(to[i], texels + i * 4, mod);
    return;
  }
  if (plain)
    soft_blend::copyPlain(to, n, texels, n * 4, n, 1);
  else
    soft_blend::copyBlended(to, n, texels, n * 4, n, 1, mod);
}
}  // namespace

bool Graphics::blendsByHand(const raster::Bounds& box) const {
  if (!handBlending_ || backend_ != RenderBackend::Software || additive_ || box.empty()) return false;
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

bool Graphics::coverByHand(const raster::Bounds& box, Rgb c) {
  // SDL's own fill writes past the cache, so the blends that follow on the
  // same pixels read them back from memory; a surface keeps SDL's.
  if (!handBlending_ || backend_ != RenderBackend::Software || !targets_.empty()) return false;
  const raster::Bounds area = box.meet(clipBounds());
  if (area.empty()) return true;
  const uint32_t word = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  return byHand(area, [&](uint32_t* out, int pitch) {
    for (int y = area.t; y < area.b; ++y) {
      uint32_t* row = out + static_cast<long>(y - area.t) * pitch;
      std::fill(row, row + (area.r - area.l), word);
    }
  });
}

bool Graphics::trianglesByHand(const std::vector<SDL_FPoint>& points, Rgb c, uint8_t a) {
  if (points.size() % 3 != 0 || !handBlending_ || backend_ != RenderBackend::Software || additive_) return false;
  // SDL draws two triangles in a row that make a rectangle along the axes
  // (a level or upright line's quad) as a rectangle, cut to pixels otherwise.
  for (size_t i = 3; i < points.size(); i += 3)
    if (mayBeARectangle(&points[i - 3])) return false;
  std::vector<int>& at = triangleCorners_;
  at.resize(points.size() * 2);
  raster::Bounds box{0, 0, 0, 0};
  for (size_t i = 0; i < points.size(); ++i) {
    int& x = at[2 * i];
    int& y = at[2 * i + 1];
    if (!flat_triangle::corner(points[i].x, x) || !flat_triangle::corner(points[i].y, y)) return false;
    box = i == 0 ? raster::Bounds{x, y, x, y}
                 : raster::Bounds{std::min(box.l, x), std::min(box.t, y), std::max(box.r, x), std::max(box.b, y)};
  }
  const raster::Bounds area = box.meet(clipBounds());
  if (area.empty()) return true;  // SDL fills nothing there either
  if (!blendsByHand(area)) return false;
  // SDL fills each triangle into a clear scratch picture and blends that on
  // as it blends an untouched texture: an opaque colour replaces what it
  // covers, a translucent one is mixed as a row of such texels would be.
  const uint32_t word = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  const uint8_t bytes[4] = {c.r, c.g, c.b, a};
  uint32_t texel = 0;
  std::memcpy(&texel, bytes, 4);
  if (a != 255) gathered_.assign(static_cast<size_t>(area.r - area.l), texel);
  const auto* texels = reinterpret_cast<const uint8_t*>(gathered_.data());
  return byHand(area, [&](uint32_t* out, int pitch) {
    for (size_t i = 0; i < at.size(); i += 6) {
      const int xs[3] = {at[i], at[i + 2], at[i + 4]}, ys[3] = {at[i + 1], at[i + 3], at[i + 5]};
      flat_triangle::spans(xs, ys, area, [&](int y, int l, int r) {
        uint32_t* row = out + static_cast<long>(y - area.t) * pitch - area.l;
        if (a == 255)
          std::fill(row + l, row + r, word);
        else
          blendRow(row + l, texels, r - l, true, soft_blend::Modulation{});
      });
    }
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
  const bool plain = !mod.colour() && !mod.alpha();
  // SDL's plain blend of an untouched texture costs less than reading a
  // surface back.
  if (plain && !targets_.empty()) return false;
  // Each tile where SDL's copy would put it: its corners rounded to pixels,
  // as blit() rounds them. Where that stretches a tile by a pixel (a corner
  // half a pixel left of 0), SDL draws them all.
  const int w = static_cast<int>(tw), h = static_cast<int>(th);
  auto corners = [](long n, double from, double step, int size, double scale, double shift, std::vector<int>& out) {
    out.resize(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
      const double at = shift + (from + static_cast<double>(i) * step) * scale;
      out[static_cast<size_t>(i)] = static_cast<int>(std::round(at));
      if (std::round(at + size) - std::round(at) != size) return false;
    }
    return true;
  };
  if (!corners(nx, x0, tw, w, t.sx, t.tx, tileColumns_) || !corners(ny, y0, th, h, t.sy, t.ty, tileRows_)) return false;
  const raster::Bounds tiles{tileColumns_.front(), tileRows_.front(), tileColumns_.back() + w, tileRows_.back() + h};
  const raster::Bounds area = tiles.meet(clipBounds());
  if (!blendsByHand(area)) return false;
  SDL_Surface* px = textures_.pixels(s, frame);
  if (!px || px->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(px) || px->w < w || px->h < h) return false;
  const TexelRuns* runs = textures_.runs(s, frame);
  const auto* texels = static_cast<const uint8_t*>(px->pixels);
  // Tiles side by side (as the rounding above leaves them) make one pattern
  // across the area, whose rows are laid out once.
  auto evenly = [](const std::vector<int>& at, int size) {
    for (size_t i = 1; i < at.size(); ++i)
      if (at[i] != at[0] + static_cast<int>(i) * size) return false;
    return true;
  };
  if ((nx > 1 || ny > 1) && evenly(tileColumns_, w) && evenly(tileRows_, h)) {
    tiledRows_.start(texels, px->pitch, runs, w, h, tileColumns_.front(), area.l, area.r);
    const int top = tileRows_.front();
    return byHand(area, [&](uint32_t* out, int pitch) {
      for (int y = area.t; y < area.b; ++y) {
        uint32_t* to = out + static_cast<long>(y - area.t) * pitch - area.l;
        tiledRows_.each((y - top) % h, [&](const TiledRows::Span& span, const uint8_t* row) {
          blendRow(to + span.x, row, span.n, plain, mod);
        });
      }
    });
  }
  return byHand(area, [&](uint32_t* out, int pitch) {
    for (long j = 0; j < ny; ++j)
      for (long i = 0; i < nx; ++i) {
        const int left = tileColumns_[static_cast<size_t>(i)], top = tileRows_[static_cast<size_t>(j)];
        const raster::Bounds tile{left, top, left + w, top + h};
        const raster::Bounds shown = tile.meet(area);
        if (shown.empty()) continue;
        for (int y = shown.t; y < shown.b; ++y) {
          uint32_t* to = out + static_cast<long>(y - area.t) * pitch;
          const uint8_t* row = texels + (y - tile.t) * px->pitch;
          eachRun(runs, y - tile.t, shown.l - tile.l, shown.r - tile.l,
                  [&](int l, int r) { blendRow(to + (tile.l + l - area.l), row + l * 4, r - l, plain, mod); });
        }
      }
  });
}

bool Graphics::copyByHand(const Source& source, const SDL_Rect& src, const SDL_Rect& dst, int flip, Rgb c, uint8_t a) {
  // Only onto the picture, whose pixels are at hand, and by whole factors.
  if (!targets_.empty() || source.flat || dst.w <= 0 || dst.h <= 0 || dst.w % src.w != 0 || dst.h % src.h != 0)
    return false;
  const raster::Bounds whole{dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
  const raster::Bounds shown = whole.meet(clipBounds());
  if (!blendsByHand(shown)) return false;
  const bool scaled = dst.w != src.w || dst.h != src.h;
  // SDL stretches a copy that reaches past the picture's edges into a
  // scratch picture of its own first and blends that at its own size, cut
  // where it must be; it cuts any other stretched copy that is not mirrored
  // to the clip rectangle by moving its source rectangle, which samples
  // otherwise: it keeps those.
  int pictureW = 0, pictureH = 0;
  targetSize(pictureW, pictureH);
  const bool pastEdges = whole.l < 0 || whole.t < 0 || whole.r > pictureW || whole.b > pictureH;
  if (scaled && flip == 0 && !pastEdges &&
      (shown.l != whole.l || shown.t != whole.t || shown.r != whole.r || shown.b != whole.b))
    return false;
  SDL_Surface* px = source.pixels;
  if (!px && source.sprite != kNoSprite) px = textures_.pixels(source.sprite, source.frame);
  if (!px || px->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(px) || src.x < 0 || src.y < 0 ||
      src.x + src.w > px->w || src.y + src.h > px->h)
    return false;
  const soft_blend::Modulation mod{c.r, c.g, c.b, a};
  // SDL blends an untouched texture with its quicker blender where it copies
  // it at its own size (its scratch picture too), or mirrors it; its scaled
  // copies take the general one.
  const bool plain = !mod.colour() && !mod.alpha() && (!scaled || flip != 0 || pastEdges);
  // Each pixel takes the texel nearest to it: a run's texels are gathered
  // where the copy stretches or mirrors it.
  const int kx = dst.w / src.w, ky = dst.h / src.h;
  const TexelRuns* runs = source.runs;
  if (!runs && source.sprite != kNoSprite && !source.pixels) runs = textures_.runs(source.sprite, source.frame);
  const auto* texels = static_cast<const uint8_t*>(px->pixels);
  const bool mirrored = (flip & SDL_FLIP_HORIZONTAL) != 0;
  return byHand(shown, [&](uint32_t* out, int pitch) {
    for (int y = shown.t; y < shown.b; ++y) {
      int v = (y - dst.y) / ky;
      if (flip & SDL_FLIP_VERTICAL) v = src.h - 1 - v;
      const uint8_t* row = texels + static_cast<long>(src.y + v) * px->pitch;
      uint32_t* to = out + static_cast<long>(y - shown.t) * pitch;
      // The source columns the shown part of the row takes.
      const int u0 = mirrored ? src.w - (shown.r - dst.x + kx - 1) / kx : (shown.l - dst.x) / kx;
      const int u1 = mirrored ? src.w - (shown.l - dst.x) / kx : (shown.r - dst.x + kx - 1) / kx;
      eachRun(runs, src.y + v, src.x + u0, src.x + u1, [&](int l, int r) {
        // The run's texels, from l to r in the frame, as target columns.
        const int at = mirrored ? dst.x + (src.w - (r - src.x)) * kx : dst.x + (l - src.x) * kx;
        const int from = std::max(at, shown.l), end = std::min(at + (r - l) * kx, shown.r);
        if (from >= end) return;
        if (kx == 1 && !mirrored) {
          blendRow(to + (from - shown.l), row + (l + from - at) * 4, end - from, plain, mod);
          return;
        }
        gathered_.resize(static_cast<size_t>(end - from));
        for (int x = from; x < end; ++x) {
          int u = (x - dst.x) / kx;
          if (mirrored) u = src.w - 1 - u;
          std::memcpy(&gathered_[static_cast<size_t>(x - from)], row + (src.x + u) * 4, 4);
        }
        blendRow(to + (from - shown.l), reinterpret_cast<const uint8_t*>(gathered_.data()), end - from, plain, mod);
      });
    }
  });
}

bool Graphics::turnedByHand(const Source& source, const SDL_Rect& src, const SDL_FRect& dst, double degrees,
                            const SDL_FPoint& centre, int flip, Rgb c, uint8_t a) {
  // SDL places the copy by its corner and size cut to whole pixels.
  const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  if (!targets_.empty() || source.flat || source.sprite == kNoSprite || source.pixels || w <= 0 || h <= 0) return false;
  SDL_Surface* px = textures_.pixels(source.sprite, source.frame);
  if (!px || px->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(px) || src.w <= 0 || src.h <= 0 ||
      src.x < 0 || src.y < 0 || src.x + src.w > px->w || src.y + src.h > px->h)
    return false;
  const TurnedCopy turned(src, w, h, degrees, centre.x, centre.y, flip);
  const SDL_Rect& box = turned.box();
  const raster::Bounds whole{x + box.x, y + box.y, x + box.x + box.w, y + box.y + box.h};
  const raster::Bounds shown = whole.meet(clipBounds());
  // A ring of bullets turning far off the picture: SDL would turn each one
  // into a scratch picture only to cut it all away.
  if (shown.empty()) return handBlending_ && backend_ == RenderBackend::Software;
  if (!blendsByHand(shown)) return false;
  // The turned picture is blended with the blender SDL gives an untouched
  // texture, or its general one where the copy is tinted or faded.
  const soft_blend::Modulation mod{c.r, c.g, c.b, a};
  const bool plain = !mod.colour() && !mod.alpha();
  const auto* texels = static_cast<const uint8_t*>(px->pixels);
  return byHand(shown, [&](uint32_t* out, int pitch) {
    gathered_.resize(static_cast<size_t>(shown.r - shown.l));
    for (int row = shown.t; row < shown.b; ++row) {
      uint32_t* to = out + static_cast<long>(row - shown.t) * pitch - shown.l;
      // The row's texels, gathered in runs of neighbouring pixels.
      int runFrom = 0, runTo = 0;
      auto flush = [&]() {
        if (runTo > runFrom)
          blendRow(to + runFrom, reinterpret_cast<const uint8_t*>(gathered_.data() + (runFrom - shown.l)),
                   runTo - runFrom, plain, mod);
        runFrom = runTo = 0;
      };
      turned.row(row - whole.t, shown.l - whole.l, shown.r - whole.l, [&](int bx, int u, int v) {
        const int at = whole.l + bx;
        std::memcpy(&gathered_[static_cast<size_t>(at - shown.l)], texels + static_cast<long>(v) * px->pitch + u * 4,
                    4);
        if (runTo != at) {
          flush();
          runFrom = at;
        }
        runTo = at + 1;
      });
      flush();
    }
  });
}

}  // namespace engine
