#pragma once
// Blending by hand for the software renderer, in its picture's layout
// (ARGB8888 words), with the same integer arithmetic as SDL's own blitters:
// copies tinted or faded by a colour or alpha modulation (SDL's slow
// per-pixel path), copies of an untouched texture (its quicker blender, which
// rounds otherwise), and translucent fills. The results are SDL's to the bit
// (tests/engine/gfx/soft_blend_test.cpp compares them), at a fraction of the
// cost, since these loops know their formats and skip clear texels.
#include <cstdint>

namespace engine::soft_blend {

struct Modulation {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool colour() const { return r != 255 || g != 255 || b != 255; }
  bool alpha() const { return a != 255; }
};

// x / 255 rounded down, exact for every x up to 255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// One RGBA32 texel over one ARGB8888 pixel, as SDL's blend of a modulated
// texture does it (copyBlended's, for runs too short for its loop).
inline uint32_t blendTexel(uint32_t p, const uint8_t* s, const Modulation& mod) {
  uint32_t sr = div255(s[0] * uint32_t{mod.r}), sg = div255(s[1] * uint32_t{mod.g});
  uint32_t sb = div255(s[2] * uint32_t{mod.b}), sa = div255(s[3] * uint32_t{mod.a});
  // Multiplying by 255 and dividing by it again leaves a value as it was, so
  // the unmodulated and opaque cases need no test of their own.
  sr = div255(sr * sa);
  sg = div255(sg * sa);
  sb = div255(sb * sa);
  const uint32_t inv = 255 - sa;
  const uint32_t da = p >> 24, dr = (p >> 16) & 0xFF, dg = (p >> 8) & 0xFF, db = p & 0xFF;
  return ((sa + div255(inv * da)) << 24) | ((sr + div255(inv * dr)) << 16) | ((sg + div255(inv * dg)) << 8) |
         (sb + div255(inv * db));
}

// The same as SDL's blender of an untouched texture does it (copyPlain's):
// each share rounded down on its own, the alpha channel mixed as if the
// texel's were 255.
inline uint32_t plainTexel(uint32_t p, const uint8_t* s) {
  const uint32_t a = s[3];
  if (a == 0) return p;
  if (a == 255) return 0xFF000000u | (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
  const uint32_t inv = 255 - a;
  auto mix = [&](uint32_t texel, int shift) { return ((texel * a) >> 8) + ((((p >> shift) & 0xFF) * inv) >> 8); };
  return (mix(255, 24) << 24) | (mix(s[0], 16) << 16) | (mix(s[1], 8) << 8) | mix(s[2], 0);
}

// Blends a w x h block of RGBA32 texels (bytes R, G, B, A) over ARGB8888
// pixels, modulated by `mod`, as SDL blends a texture with blend mode BLEND.
void copyBlended(uint32_t* dst, int dstPitchWords, const uint8_t* src, int srcPitchBytes, int w, int h, Modulation mod);

// Blends a w x h block of RGBA32 texels over ARGB8888 pixels as SDL blends
// an untouched texture (no tint, no fade) copied at its own size: a clear
// texel leaves the pixel, an opaque one replaces it, and the rest are mixed
// by SDL's rounding of that blender.
void copyPlain(uint32_t* dst, int dstPitchWords, const uint8_t* src, int srcPitchBytes, int w, int h);

// Blends a translucent colour over a w x h block of ARGB8888 pixels, as
// SDL's blended fill does.
void fillBlended(uint32_t* dst, int dstPitchWords, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace engine::soft_blend
