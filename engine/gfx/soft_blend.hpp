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
