// Sprite drawing and copies of the picture.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/geometry.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/graphics.hpp"

namespace engine {

namespace {
// A tiled draw that would need more copies than this is a mistake (a scale
// near zero), not a picture.
constexpr long kMaxTiles = 20000;
}  // namespace

void Graphics::drawSprite(SpriteIndex s, double frame, double x, double y) {
  drawSpriteExt(s, frame, x, y, 1, 1, 0, kWhite, alpha_);
}

void Graphics::drawSpriteExt(SpriteIndex s, double frame, double x, double y, double xscale, double yscale,
                             double angle, uint32_t colour, double alpha) {
  if (!spriteOk(s, "drawSprite") || !accept("drawSprite", {x, y, xscale, yscale, angle})) return;
  const SpriteInfo& info = sprites_.info(s);
  if (textRecord_.on())
    noteSprite(s, x, y, info.xorigin, info.yorigin, info.width, info.height, xscale, yscale, angle, alpha);
  if (!renderer()) return;
  const SDL_Rect src{0, 0, info.width, info.height};
  blitSprite(s, wrapFrame(s, frame), src, x, y, info.xorigin, info.yorigin, xscale, yscale, angle, colour, alpha);
}

void Graphics::drawSpritePart(SpriteIndex s, double frame, double left, double top, double width, double height,
                              double x, double y, double xscale, double yscale, uint32_t colour, double alpha) {
  if (!spriteOk(s, "drawSpritePart") || !accept("drawSpritePart", {left, top, width, height, x, y, xscale, yscale}))
    return;
  const SpriteInfo& info = sprites_.info(s);
  if (textRecord_.on()) noteSprite(s, x, y, 0, 0, width, height, xscale, yscale, 0, alpha);
  if (!renderer()) return;
  // The part is cut to the frame; a cut on the left or top moves what is left
  // so that every pixel stays where it would have been.
  // Bounded before the conversion: a part far off the frame is simply cut away.
  auto pixel = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9)); };
  const int l = pixel(left), t = pixel(top);
  const int r = pixel(left + width), b = pixel(top + height);
  const int cl = std::max(l, 0), ct = std::max(t, 0);
  const int cr = std::min(r, info.width), cb = std::min(b, info.height);
  if (cr <= cl || cb <= ct) return;
  const SDL_Rect src{cl, ct, cr - cl, cb - ct};
  blitSprite(s, wrapFrame(s, frame), src, x, y, l - cl, t - ct, xscale, yscale, 0, colour, alpha);
}

void Graphics::drawSpriteTiled(SpriteIndex s, double frame, double x, double y, bool htile, bool vtile, double xscale,
                               double yscale, uint32_t colour, double alpha) {
  if (!spriteOk(s, "drawSpriteTiled") || !accept("drawSpriteTiled", {x, y, xscale, yscale})) return;
  if (!renderer() || xscale == 0.0 || yscale == 0.0) return;
  const SpriteInfo& info = sprites_.info(s);
  const double tw = info.width * std::fabs(xscale), th = info.height * std::fabs(yscale);
  // The room rectangle that the target shows.
  int targetW = 0, targetH = 0;
  targetSize(targetW, targetH);
  const ViewTransform& t = transform();
  const double areaL = (0 - t.tx) / t.sx, areaR = (targetW - t.tx) / t.sx;
  const double areaT = (0 - t.ty) / t.sy, areaB = (targetH - t.ty) / t.sy;
  // Tiles are laid out from the sprite's top-left corner as drawn at (x, y).
  const double ax = x - info.xorigin * xscale + (xscale < 0 ? -tw : 0.0);
  const double ay = y - info.yorigin * yscale + (yscale < 0 ? -th : 0.0);
  const double x0 = htile ? ax - std::ceil((ax - std::min(areaL, areaR)) / tw) * tw : ax;
  const double y0 = vtile ? ay - std::ceil((ay - std::min(areaT, areaB)) / th) * th : ay;
  const double x1 = htile ? std::max(areaL, areaR) : ax + tw / 2;
  const double y1 = vtile ? std::max(areaT, areaB) : ay + th / 2;
  const long nx = static_cast<long>(std::ceil((x1 - x0) / tw)), ny = static_cast<long>(std::ceil((y1 - y0) / th));
  if (nx <= 0 || ny <= 0) return;
  if (nx * ny > kMaxTiles) {
    logOnce("gfx:tiles:" + info.name, "gfx: tiling " + info.name + " would take too many copies; skipped");
    return;
  }
  const int f = wrapFrame(s, frame);
  const uint8_t a = alphaByte(alpha);
  if (a == 0) return;
  if (xscale == 1.0 && yscale == 1.0 && tilesByHand(s, f, x0, y0, nx, ny, tw, th, colour, a)) return;
  const SDL_Rect src{0, 0, info.width, info.height};
  // Each tile is placed by its top-left corner; a mirrored tile turns around it.
  const double ox = xscale < 0 ? info.width : 0, oy = yscale < 0 ? info.height : 0;
  for (long j = 0; j < ny; ++j)
    for (long i = 0; i < nx; ++i)
      blitSprite(s, f, src, x0 + static_cast<double>(i) * tw, y0 + static_cast<double>(j) * th, ox, oy, xscale, yscale,
                 0, colour, alpha);
}

void Graphics::noteSprite(SpriteIndex s, double x, double y, double ox, double oy, double w, double h, double xscale,
                          double yscale, double angle, double alpha) {
  if (!targets_.empty() || alphaByte(alpha) == 0) return;
  const PictureBounds p = pictureBounds(x, y, -ox, -oy, w - ox, h - oy, xscale, yscale, angle);
  textRecord_.addSprite(DrawnSprite{sprites_.info(s).name, p.left, p.top, p.right, p.bottom, alpha, 0});
}

Graphics::PictureBounds Graphics::pictureBounds(double x, double y, double l, double t, double r, double b,
                                                double xscale, double yscale, double angle) const {
  const double cs = dcos(angle), sn = dsin(angle);
  const ViewTransform& view = transform();
  PictureBounds p;
  bool first = true;
  for (const auto& [u, v] : {std::pair{l, t}, std::pair{r, t}, std::pair{l, b}, std::pair{r, b}}) {
    const double dx = u * xscale, dy = v * yscale;
    const double px = view.x(x + dx * cs + dy * sn), py = view.y(y - dx * sn + dy * cs);
    p.left = first ? px : std::min(p.left, px);
    p.right = first ? px : std::max(p.right, px);
    p.top = first ? py : std::min(p.top, py);
    p.bottom = first ? py : std::max(p.bottom, py);
    first = false;
  }
  return p;
}

// Textures are made when first drawn and given back when long unused, so a
// prefetch makes none: uploading the whole manifest held every sprite of the
// game at once and delayed the first picture. The list is still checked.
void Graphics::prefetch(const std::vector<SpriteIndex>& list) {
  for (SpriteIndex s : list) spriteOk(s, "prefetch");
}

SpriteIndex Graphics::spriteFromPicture(double x, double y, double w, double h, const std::string& name) {
  SpriteInfo info;
  info.name = name;
  info.colour = placeholderColour(name);
  if (!finite("spriteFromPicture", {x, y, w, h}) || w < 1 || h < 1) {
    logOnce("gfx:copy:" + name, "gfx: picture copy " + name + " has no size; a 1 x 1 placeholder instead");
    w = h = 1;
    x = y = 0;
  }
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  info.width = static_cast<int>(std::floor(w));
  info.height = static_cast<int>(std::floor(h));
  info.bboxRight = info.width - 1;
  info.bboxBottom = info.height - 1;
  SDL_Surface* pixels = nullptr;
  if (canvas_) {
    // Outside the picture the copy is transparent.
    pixels = SDL_CreateRGBSurfaceWithFormat(0, info.width, info.height, 32, SDL_PIXELFORMAT_RGBA32);
    const int l = std::max(ix, 0), t = std::max(iy, 0);
    const int r = std::min(ix + info.width, kPictureWidth), b = std::min(iy + info.height, kPictureHeight);
    if (pixels && r > l && b > t) {
      // Mid-frame the copy sees what is drawn so far; between frames, the last picture.
      SDL_Surface* part = canvas_->readPicture(!inFrame_, l, t, r - l, b - t);
      applyTargetState();
      if (part) {
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        SDL_Rect dst{l - ix, t - iy, r - l, b - t};
        SDL_BlitSurface(part, nullptr, pixels, &dst);
        SDL_FreeSurface(part);
      }
    }
  }
  const SpriteIndex s = sprites_.add(std::move(info), pixels);
  if (pixels) SDL_FreeSurface(pixels);
  textures_.forget(s);
  return s;
}

}  // namespace engine
