// Surfaces: render targets known by id. With the null renderer they are ids
// with a size only.
#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/gfx/texture_format.hpp"

namespace engine {

namespace {
// Big enough for any screen effect of the game, small enough that a bad
// value cannot ask for gigabytes.
constexpr int kMaxSurfaceSide = 8192;

// Returns null if SDL cannot make the texture; callers store that null, so a surface can exist
// with a size and no texture.
SDL_Texture* makeTargetTexture(SDL_Renderer* r, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(r, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) {
    logOnce("gfx:surface-texture", std::string("gfx: a surface texture could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  // A new surface is transparent black.
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  // SDL_RenderClear works on the current target, so the new texture is bound just for the clear
  // and the previous target put back. The draw colour stays changed.
  SDL_SetRenderTarget(r, t);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, previous);
  return t;
}
}  // namespace

// Only surfaces with a null texture get one, so a repeated call leaves the others alone. The new
// ones start transparent black; one that fails stays null and is tried again next time.
void Graphics::recreateSurfaceTextures() {
  SDL_Renderer* r = renderer();
  if (!r) return;
  for (auto& [id, s] : surfaces_)
    if (!s.texture) s.texture = makeTargetTexture(r, s.w, s.h);
}

// Hands out an id even when the size is bad or the texture fails: 0 x 9000 is logged and becomes 1
// x 8192.
int Graphics::surfaceCreate(int w, int h) {
  if (w < 1 || h < 1 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) {
    logLine("gfx: surface size " + std::to_string(w) + " x " + std::to_string(h) + " is out of range; clamped");
    w = std::clamp(w, 1, kMaxSurfaceSide);
    h = std::clamp(h, 1, kMaxSurfaceSide);
  }
  // Ids come from a running counter, so the id of a freed surface does not come back here for a
  // new one.
  const int id = nextSurface_++;
  Surface s{w, h, nullptr};
  if (SDL_Renderer* r = renderer()) {
    s.texture = makeTargetTexture(r, w, h);
    applyTargetState();
  }
  surfaces_.emplace(id, s);
  return id;
}

void Graphics::surfaceFree(int id) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return;
  if (it->second.texture) {
    // A texture still bound as the target is unbound before it is destroyed.
    if (renderer() && SDL_GetRenderTarget(renderer()) == it->second.texture) SDL_SetRenderTarget(renderer(), nullptr);
    SDL_DestroyTexture(it->second.texture);
  }
  surfaces_.erase(it);
  const bool wasTarget = std::find(targets_.begin(), targets_.end(), id) != targets_.end();
  if (wasTarget) {
    logOnce("gfx:free-target", "gfx: a surface was freed while it was a target");
    // The same id can be on the stack more than once, and all its entries go: freeing 3 turns {3,
    // 5, 3} into {5}.
    targets_.erase(std::remove(targets_.begin(), targets_.end(), id), targets_.end());
  }
  applyTargetState();
}

// Read from the stored record, so it works without a renderer; -1 means an unknown id.
int Graphics::surfaceWidth(int id) const {
  auto it = surfaces_.find(id);
  return it == surfaces_.end() ? -1 : it->second.w;
}

int Graphics::surfaceHeight(int id) const {
  auto it = surfaces_.find(id);
  return it == surfaces_.end() ? -1 : it->second.h;
}

void Graphics::surfaceSetTarget(int id) {
  if (!surfaceExists(id)) {
    logOnce("gfx:target:" + std::to_string(id),
            "gfx: surface " + std::to_string(id) + " does not exist; target unchanged");
    return;
  }
  // Targets nest: surfaceResetTarget pops this entry and goes back to the one beneath.
  targets_.push_back(id);
  applyTargetState();
}

void Graphics::surfaceResetTarget() {
  if (targets_.empty()) {
    logOnce("gfx:reset-target", "gfx: surface target reset with no surface as target");
    return;
  }
  targets_.pop_back();
  applyTargetState();
}

void Graphics::surfaceClear(int id, uint32_t colour, double alpha) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) {
    logOnce("gfx:clear:" + std::to_string(id), "gfx: surface " + std::to_string(id) + " does not exist; not cleared");
    return;
  }
  SDL_Renderer* r = renderer();
  if (!r || !it->second.texture) return;
  // Clearing needs the surface bound even if it is not the current target, hence applyTargetState
  // at the end.
  SDL_SetRenderTarget(r, it->second.texture);
  const Rgb c = rgbOf(colour);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, alphaByte(alpha));
  SDL_RenderClear(r);
  applyTargetState();
}

void Graphics::drawSurfaceExt(int id, double x, double y, double xscale, double yscale, double angle, uint32_t colour,
                              double alpha) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) {
    logOnce("gfx:draw-surface:" + std::to_string(id),
            "gfx: surface " + std::to_string(id) + " does not exist; not drawn");
    return;
  }
  if (!accept("drawSurface", {x, y, xscale, yscale, angle})) return;
  // Only the top of the stack is being drawn into; a surface further down may still be drawn.
  if (!targets_.empty() && targets_.back() == id) {
    logOnce("gfx:self-draw", "gfx: a surface cannot be drawn onto itself; skipped");
    return;
  }
  const Surface& s = it->second;
  blit(Source{s.texture}, SDL_Rect{0, 0, s.w, s.h}, x, y, 0, 0, xscale, yscale, angle, colour, alpha);
}

}  // namespace engine
