// Backends, the frame, the view and the textured-quad core of Graphics.
#include "engine/gfx/graphics.hpp"

#include <SDL_image.h>

#include <cmath>
#include <string>

#include "engine/core/geometry.hpp"
#include "engine/core/log.hpp"
#include "engine/files/atomic_write.hpp"
#include "engine/gfx/canvas.hpp"

namespace engine {
namespace {

// Coordinates beyond this are far off the picture, and not whole pixels a
// float can hold exactly.
constexpr float kWholePixelLimit = 1 << 23;

// A write-only stream that appends to a string, for encoding in memory.
SDL_RWops* stringStream(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream only borrows the string, which must outlive it.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* ctx) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I" is answered: the stream is written front to back.
    if (offset != 0 || whence == RW_SEEK_SET) return -1;
    return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // SDL expects the number of objects written, not of bytes, so count is returned although size *
  // count bytes were appended.
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

bool encodePng(SDL_Surface* pic, std::string& out) {
  SDL_RWops* rw = stringStream(out);
  // The 1 makes SDL_image close the stream, and the close function above then frees it, so it must
  // not be touched afterwards.
  return rw && IMG_SavePNG_RW(pic, rw, 1) == 0;
}

}  // namespace

Graphics::Graphics(Sprites& sprites) : sprites_(sprites), textures_(sprites), fonts_(sprites), glyphs_(fonts_) {}

Graphics::~Graphics() {
  // Every texture goes before the renderer that made it.
  for (auto& [id, s] : surfaces_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  surfaces_.clear();
  if (blockTexture_) SDL_DestroyTexture(blockTexture_);
  if (readBack_) SDL_FreeSurface(readBack_);
  textures_.setRenderer(nullptr);
  // This empties the glyph cache now, so that the cache's own destructor, which runs later, has no
  // texture left to destroy once the renderer is gone.
  glyphs_.setRenderer(nullptr);
  canvas_.reset();
}

// --- backends

bool Graphics::setBackend(RenderBackend kind, std::unique_ptr<Canvas> canvas) {
  // The surfaces' entries stay and only their textures go, because a texture cannot move to
  // another renderer. Everything made by the old renderer has to be dropped before the canvas is
  // replaced below, and the surfaces get new textures after it.
  for (auto& [id, s] : surfaces_)
    if (s.texture) {
      SDL_DestroyTexture(s.texture);
      s.texture = nullptr;
    }
  if (blockTexture_) SDL_DestroyTexture(blockTexture_);
  blockTexture_ = nullptr;
  blockTextureW_ = blockTextureH_ = 0;
  textures_.setRenderer(nullptr);
  glyphs_.setRenderer(nullptr);
  targets_.clear();
  canvas_ = std::move(canvas);
  // Without a canvas the backend becomes Null whatever was asked for, so the result is false when
  // the software or window canvas could not be made, and true for useNull.
  backend_ = canvas_ ? kind : RenderBackend::Null;
  textures_.setRenderer(renderer());
  glyphs_.setRenderer(renderer());
  recreateSurfaceTextures();
  applyTargetState();
  return backend_ == kind;
}

void Graphics::useNull() { setBackend(RenderBackend::Null, nullptr); }

bool Graphics::useSoftware() {
  auto canvas = Canvas::createSoftware(kPictureWidth, kPictureHeight);
  if (!canvas) logLine("gfx: software renderer not available; drawing nothing");
  return setBackend(RenderBackend::Software, std::move(canvas));
}

bool Graphics::useWindow(SDL_Window* window) {
  auto canvas = Canvas::createForWindow(window, kPictureWidth, kPictureHeight);
  if (!canvas) logLine("gfx: window renderer not available; drawing nothing");
  return setBackend(RenderBackend::Window, std::move(canvas));
}

SDL_Renderer* Graphics::renderer() const { return canvas_ ? canvas_->renderer() : nullptr; }

std::string Graphics::rendererName() const { return canvas_ ? canvas_->rendererName() : ""; }

// --- the frame

void Graphics::beginFrame(uint32_t clearColour, bool clear) {
  if (inFrame_) logOnce("gfx:nested-frame", "gfx: a frame began before the last one ended");
  if (!targets_.empty()) {
    logOnce("gfx:target-left", "gfx: a surface was still the target at the start of a frame; reset");
    targets_.clear();
  }
  inFrame_ = true;
  drawCalls_ = 0;
  // Remembers the colour the frame was cleared to, cut to its 24 colour bits, or nothing when the
  // frame goes on from the last picture.
  clearedTo_ = clear ? std::optional<uint32_t>(clearColour & 0xFFFFFF) : std::nullopt;
  textRecord_.clear();
  if (canvas_) canvas_->begin(clearColour, clear);
  // Comes after begin, which makes the picture the target, so that the view's clip rectangle is
  // set on the right one.
  applyTargetState();
}

void Graphics::endFrame() {
  if (!targets_.empty()) {
    logOnce("gfx:target-end", "gfx: a surface was still the target at the end of a frame; reset");
    targets_.clear();
  }
  inFrame_ = false;
  if (canvas_) canvas_->finish();
  textures_.endFrame();
}

SDL_Surface* Graphics::copyPicture() const {
  if (!canvas_) return nullptr;
  // True asks for the last finished picture, so a copy taken in the middle of a frame does not
  // show a half-drawn one. The caller frees the surface.
  return canvas_->readPicture(true, 0, 0, kPictureWidth, kPictureHeight);
}

bool Graphics::screenshot(const std::string& pngPath) {
  if (!canvas_) {
    logLine("gfx: no screenshot with the null renderer: " + pngPath);
    return false;
  }
  SDL_Surface* pic = copyPicture();
  // Reading a picture back can switch the target and so lose the clip rectangle; this restores
  // both, even when the read failed.
  applyTargetState();
  if (!pic) {
    logLine("gfx: screenshot failed: the picture could not be read");
    return false;
  }
  std::string png;
  // The whole PNG is made in memory first, so a failed encoding returns before an existing file at
  // that path is touched.
  const bool encoded = encodePng(pic, png);
  SDL_FreeSurface(pic);
  if (!encoded) {
    logLine("gfx: screenshot not written to " + pngPath + ": " + IMG_GetError());
    return false;
  }
  // A file replaced as a whole; a FIFO, a device or a link written in place.
  return writeNamedFile(pngPath, png);
}

// --- the view

void Graphics::setView(double viewX, double viewY, double viewW, double viewH, double portX, double portY, double portW,
                       double portH) {
  // One number that is not finite rejects the whole call, and the previous view and clip stay in
  // force.
  if (!finite("setView", {viewX, viewY, viewW, viewH, portX, portY, portW, portH})) return;
  view_ = ViewTransform::fromRects(viewX, viewY, viewW, viewH, portX, portY, portW, portH);
  viewSet_ = true;
  port_ = SDL_Rect{static_cast<int>(std::lround(portX)), static_cast<int>(std::lround(portY)),
                   static_cast<int>(std::lround(portW)), static_cast<int>(std::lround(portH))};
  applyTargetState();
}

void Graphics::resetView() {
  view_ = ViewTransform{};
  viewSet_ = false;
  port_ = SDL_Rect{0, 0, kPictureWidth, kPictureHeight};
  applyTargetState();
}

const ViewTransform& Graphics::transform() const {
  static const ViewTransform identity;
  // The view applies only to the picture. While a surface is the target, coordinates are its own
  // pixels.
  return targets_.empty() ? view_ : identity;
}

void Graphics::targetSize(int& w, int& h) const {
  if (!targets_.empty()) {
    auto it = surfaces_.find(targets_.back());
    // A target whose surface no longer exists counts as 0 x 0.
    w = it != surfaces_.end() ? it->second.w : 0;
    h = it != surfaces_.end() ? it->second.h : 0;
    return;
  }
  w = kPictureWidth;
  h = kPictureHeight;
}

// SDL forgets the clip rectangle whenever the target changes, so the whole
// target state is set again after every switch.
void Graphics::applyTargetState() {
  SDL_Renderer* r = renderer();
  if (!r) return;
  SDL_Texture* target = canvas_->picture();
  if (!targets_.empty()) {
    auto it = surfaces_.find(targets_.back());
    // A surface that is gone or has no texture leaves the picture as the target, but then without
    // the view's clip, since the target stack is not empty.
    if (it != surfaces_.end() && it->second.texture) target = it->second.texture;
  }
  if (SDL_GetRenderTarget(r) != target) SDL_SetRenderTarget(r, target);
  if (targets_.empty() && viewSet_)
    SDL_RenderSetClipRect(r, &port_);
  else
    SDL_RenderSetClipRect(r, nullptr);
}

// --- validation

bool Graphics::notFinite(const char* what) const {
  logOnce(std::string("gfx:nan:") + what, std::string("gfx: ") + what + " with a number that is not finite; skipped");
  return false;
}

bool Graphics::spriteOk(SpriteIndex s, const char* what) {
  if (sprites_.valid(s)) return true;
  logOnce("gfx:sprite:" + std::to_string(s),
          std::string("gfx: ") + what + " of an unknown sprite " + std::to_string(s));
  return false;
}

int Graphics::wrapFrame(SpriteIndex s, double frame) const {
  const int frames = sprites_.info(s).frames;
  if (!std::isfinite(frame) || frames <= 0) return 0;
  // Rounding down comes before the wrap so that negative frames count back from the end: with 4
  // frames, -1.5 becomes -2 and then 2, while 5.7 becomes 5 and then 1.
  const double f = std::fmod(std::floor(frame), static_cast<double>(frames));
  const int i = static_cast<int>(f < 0 ? f + frames : f);
  return i >= frames ? 0 : i;
}

// --- the textured quad

void Graphics::blit(const Source& source, const SDL_Rect& src, double x, double y, double ox, double oy, double xs,
                    double ys, double angle, uint32_t colour, double alpha, const raster::Tint* gradient) {
  SDL_Renderer* r = renderer();
  SDL_Texture* tex = source.texture;
  if (!r || !tex || src.w <= 0 || src.h <= 0 || xs == 0.0 || ys == 0.0) return;
  // The test is on the rounded byte, so a faint alpha is dropped too: 0.001 * 255 + 0.5 is cut to
  // 0, and nothing is drawn.
  const uint8_t a = alphaByte(alpha);
  if (a == 0) return;
  const ViewTransform& t = transform();
  // Full turns count as no turn, so 720 degrees still takes the path with whole pixels.
  const bool turned = std::fmod(angle, 360.0) != 0.0;

  if (!gradient && (!turned || t.uniform())) {
    // SDL's own copy is exact to the pixel; it mirrors by flipping and turns
    // around a centre given inside the destination rectangle.
    SDL_SetTextureBlendMode(tex, blendMode());
    const double w = src.w * std::fabs(xs) * t.sx, h = src.h * std::fabs(ys) * t.sy;
    // For a mirrored axis the origin is measured from the opposite side. A source 16 wide with
    // origin 4 and scale -2, in an unscaled view, gives (16 - 4) * 2 = 24, so drawn at x 100 it
    // covers 76 to 108.
    const double cx = (xs >= 0 ? ox : src.w - ox) * std::fabs(xs) * t.sx;
    const double cy = (ys >= 0 ? oy : src.h - oy) * std::fabs(ys) * t.sy;
    double left = t.x(x) - cx, top = t.y(y) - cy;
    SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(w), static_cast<float>(h)};
    if (!turned) {
      // Whole picture pixels keep tiles and scaled sprites free of seams.
      const double l = std::round(left), tp = std::round(top);
      // The far edge is rounded, not the width. A tile from 10.4 to 26.8 covers 10 to 27, and a
      // neighbour starting at 26.8 begins at 27 too, so there is neither gap nor overlap.
      dst = SDL_FRect{static_cast<float>(l), static_cast<float>(tp), static_cast<float>(std::round(left + w) - l),
                      static_cast<float>(std::round(top + h) - tp)};
    }
    // Measured from the final rectangle, so the sprite turns about the exact place where its
    // origin lands in the picture.
    const SDL_FPoint centre{static_cast<float>(t.x(x) - dst.x), static_cast<float>(t.y(y) - dst.y)};
    const int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
    const Rgb c = rgbOf(colour);
    if (!turned && std::fabs(dst.x) < kWholePixelLimit && std::fabs(dst.y) < kWholePixelLimit &&
        std::fabs(dst.w) < kWholePixelLimit && std::fabs(dst.h) < kWholePixelLimit) {
      const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                           static_cast<int>(dst.h)};
      // The hand-made copies return true when they have done the draw. Otherwise it falls through
      // to SDL with the same rectangle and flip.
      if (copyByHand(source, src, whole, flip, c, a)) return;
    }
    // Angles here run counterclockwise and SDL's clockwise, hence the minus sign, here and in the
    // SDL call below.
    if (turned && turnedByHand(source, src, dst, -angle, centre, flip, c, a)) return;
    // The mods stay on the texture after a draw, and later draws share it, so both are set each
    // time, even for plain white.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, a);
    // A plain copy where nothing turns or mirrors: SDL's software renderer
    // makes scratch surfaces for every turned copy, even by 0 degrees.
    if (!turned && flip == 0)
      SDL_RenderCopyF(r, tex, &src, &dst);
    else
      SDL_RenderCopyExF(r, tex, &src, &dst, turned ? -angle : 0.0, &centre, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  // The general case (a turn under a view that stretches one axis more than
  // the other, or colours per corner) is sampled by hand: SDL's renderers
  // disagree on textured geometry, and its software one samples a texel short.
  SDL_Surface* px = pixelsOf(source);
  // The sampler reads these pixels directly, so a source rectangle that reaches even partly
  // outside them draws nothing.
  if (!px || src.x < 0 || src.y < 0 || src.x + src.w > px->w || src.y + src.h > px->h) return;
  const double cs = dcos(angle), sn = dsin(angle);
  auto corner = [&](double u, double v) {
    const double dx = (u - ox) * xs, dy = (v - oy) * ys;
    // Scaling and turning come before the view, so a stretched view can skew the quad. With y
    // running down, a point one pixel right of the origin lands one pixel above it at 90 degrees:
    // dx 1, cs 0 and sn 1 give (x, y - 1).
    return raster::Point{t.x(x + dx * cs + dy * sn), t.y(y - dx * sn + dy * cs)};
  };
  const raster::Point o = corner(0, 0), right = corner(src.w, 0), down = corner(0, src.h);
  // Three corners are enough, as the quad is always a parallelogram. The two steps say how far one
  // texel moves in the target: 16 texels across 32 pixels give a step of 2. The early return for
  // empty sources keeps these divisions off zero.
  const raster::Mapping map{o, {(right.x - o.x) / src.w, (right.y - o.y) / src.w},
                            {(down.x - o.x) / src.h, (down.y - o.y) / src.h}};
  // A gradient takes the place of the colour argument; without one, all four corners get the same
  // colour.
  const raster::Tint tint = gradient ? *gradient : raster::Tint{{colour, colour, colour, colour}};
  const raster::Texels texels{static_cast<const uint8_t*>(px->pixels), px->pitch, src.x, src.y, src.w, src.h};
  // The quad is first worked out into block_, limited to the clip bounds, and drawBlock then puts
  // that block on the target, so the two calls belong together.
  raster::texturedQuad(block_, clipBounds(), texels, map, tint, source.flat, a);
  drawBlock();
}

void Graphics::blitSprite(SpriteIndex s, int frame, const SDL_Rect& src, double x, double y, double ox, double oy,
                          double xs, double ys, double angle, uint32_t colour, double alpha) {
  // Leaves before the texture cache is asked for anything when there is no renderer.
  if (!renderer()) return;
  // Under fog the sprite's silhouette is drawn in the fog colour and the caller's colour is
  // ignored, while alpha, scale and angle still apply.
  Source source{fog_ ? textures_.silhouette(s, frame) : textures_.frame(s, frame), s, frame, nullptr, fog_};
  blit(source, src, x, y, ox, oy, xs, ys, angle, fog_ ? fogColour_ : colour, alpha);
}

}  // namespace engine
