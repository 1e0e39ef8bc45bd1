/*
 * Blends blocks of pixels row by row: four at a time through SSE2 where the compiler targets it,
 * and the rest of each row one by one through the scalar functions. Both ways must give the same
 * bits, since a pixel's place in its row decides which one it meets; a change to the rounding of
 * one has to be made in the other. The vector path widens bytes to 16-bit lanes, works on two
 * pixels per register and packs the two halves together again. Source and target keep their own
 * pitches, and a width or height of zero or less paints nothing.
 */
#include "engine/gfx/soft_blend.hpp"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::soft_blend {
namespace {

// The colour shares pr, pg and pb come in already multiplied by a. Each sum stays within 255,
// because the rounded-down shares are at most a and 255 - a, so no channel carries into its
// neighbour.
inline uint32_t fillPixel(uint32_t p, uint32_t pr, uint32_t pg, uint32_t pb, uint32_t a) {
  const uint32_t inv = 255 - a;
  const uint32_t da = p >> 24, dr = (p >> 16) & 0xFF, dg = (p >> 8) & 0xFF, db = p & 0xFF;
  return ((div255(inv * da) + a) << 24) | ((div255(inv * dr) + pr) << 16) | ((div255(inv * dg) + pg) << 8) |
         (div255(inv * db) + pb);
}

#if defined(__SSE2__)
// Eight 16-bit lanes (two pixels, B G R A each, as the words lie in memory).
inline __m128i div255x8(__m128i x) {
  // The largest product, 255 * 255 = 65025, gives 65025 + 1 + 254 = 65280, which still fits 16
  // unsigned bits and shifts down to 255. The shifts must be the logical ones: an arithmetic shift
  // would take lanes above 32767 for negative numbers.
  const __m128i t = _mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8));
  return _mm_srli_epi16(t, 8);
}

// Two pixels' lanes with each pixel's alpha in all four of its lanes.
inline __m128i alphaEverywhere(__m128i x) {
  // The low shuffle serves the first pixel and the high one the second; lane 3 of each is its
  // alpha.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Texels R G B A to B G R A, in lanes.
inline __m128i texelLanes(__m128i x) {
  // Lanes 0 and 2 of each pixel trade places; green and alpha stay.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}

// Two pixels of texels over two of the picture.
inline __m128i blendLanes(__m128i s, __m128i d, __m128i mod, __m128i alphaLane) {
  // Tint and fade come first, and the faded alpha then weighs the colour, each step rounded down
  // as in blendTexel. Red 200 with a modulation of 128 gives 100; at a resulting alpha of 128 that
  // becomes 50, and over a red of 60 the pixel adds 127 * 60 / 255 = 29, which makes 79.
  s = div255x8(_mm_mullo_epi16(s, mod));
  // The colour lanes by the texel's alpha, the alpha lane by 255 (as it was).
  const __m128i a = alphaEverywhere(s);
  const __m128i by = _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
  s = div255x8(_mm_mullo_epi16(s, by));
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(s, div255x8(_mm_mullo_epi16(inv, d)));
}

// Two pixels of texels over two of the picture, as plainTexel.
inline __m128i plainLanes(__m128i s, __m128i d, __m128i alphaLane) {
  const __m128i a = alphaEverywhere(s);
  // The alpha lane mixes 255 by the texel's alpha.
  s = _mm_or_si128(_mm_andnot_si128(alphaLane, s), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
  // Shifting by 8 divides by 256, not 255, and each product loses its fraction before the sum:
  // texel 200 at alpha 128 over 60 gives 100 + 29 = 129.
  const __m128i mixed =
      _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8), _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
  // The shift alone would be wrong at both ends: at alpha 255 a texel of 255 would come out as
  // 254, and at alpha 0 a pixel of 60 as 59. The two masks pick the texel or the pixel unchanged
  // there, as plainTexel does with its early returns.
  const __m128i clear = _mm_cmpeq_epi16(a, _mm_setzero_si128());
  const __m128i opaque = _mm_cmpeq_epi16(a, _mm_set1_epi16(255));
  const __m128i kept = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
  return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, kept));
}
#endif

}  // namespace

// The target pitch counts 32-bit words and the source pitch counts bytes, so each row pointer is
// stepped in its own unit.
void copyPlain(uint32_t* dst, int dstPitchWords, const uint8_t* src, int srcPitchBytes, int w, int h) {
  for (int y = 0; y < h; ++y) {
    uint32_t* d = dst + static_cast<long>(y) * dstPitchWords;
    const uint8_t* s = src + static_cast<long>(y) * srcPitchBytes;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Selects lanes 3 and 7, the alphas of the two pixels once widened.
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i texelAlpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= w; x += 4) {
      __m128i texels, pixels;
      // Rows need not start on a 16-byte boundary, so memcpy does the loads and stores; the loop's
      // condition keeps all 16 bytes inside the row.
      std::memcpy(&texels, s + x * 4, 16);
      const __m128i alpha = _mm_and_si128(texels, texelAlpha);
      // Only a group of four clear texels is skipped whole. In a mixed group plainLanes puts the
      // old pixel back under each clear texel.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
      std::memcpy(&pixels, d + x, 16);
      const __m128i lo =
          plainLanes(texelLanes(_mm_unpacklo_epi8(texels, zero)), _mm_unpacklo_epi8(pixels, zero), alphaLane);
      const __m128i hi =
          plainLanes(texelLanes(_mm_unpackhi_epi8(texels, zero)), _mm_unpackhi_epi8(pixels, zero), alphaLane);
      const __m128i out = _mm_packus_epi16(lo, hi);
      std::memcpy(d + x, &out, 16);
    }
#endif
    // Takes what is left of the row: with w = 10 the vector loop does 8 and this does 2. Without
    // SSE2 x is still 0 and the whole row goes through here.
    for (; x < w; ++x) d[x] = plainTexel(d[x], s + x * 4);
  }
}

void copyBlended(uint32_t* dst, int dstPitchWords, const uint8_t* src, int srcPitchBytes, int w, int h,
                 Modulation mod) {
  for (int y = 0; y < h; ++y) {
    uint32_t* d = dst + static_cast<long>(y) * dstPitchWords;
    const uint8_t* s = src + static_cast<long>(y) * srcPitchBytes;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // In the order B G R A, since texelLanes has already swapped the texels' red and blue when
    // blendLanes multiplies by these.
    const __m128i modLanes = _mm_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i texelAlpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= w; x += 4) {
      __m128i texels, pixels;
      std::memcpy(&texels, s + x * 4, 16);
      // Clear texels leave the picture as it is (a sprite's frame is often
      // mostly clear).
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(texels, texelAlpha), zero)) == 0xFFFF) continue;
      std::memcpy(&pixels, d + x, 16);
      const __m128i lo =
          blendLanes(texelLanes(_mm_unpacklo_epi8(texels, zero)), _mm_unpacklo_epi8(pixels, zero), modLanes, alphaLane);
      const __m128i hi =
          blendLanes(texelLanes(_mm_unpackhi_epi8(texels, zero)), _mm_unpackhi_epi8(pixels, zero), modLanes, alphaLane);
      const __m128i out = _mm_packus_epi16(lo, hi);
      std::memcpy(d + x, &out, 16);
    }
#endif
    for (; x < w; ++x) d[x] = blendTexel(d[x], s + x * 4, mod);
  }
}

void fillBlended(uint32_t* dst, int dstPitchWords, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // The colour is the same for the whole block, so its share is worked out once: 200 at alpha 128
  // becomes 100. Alphas of 0 and 255 need no case of their own: the first adds nothing and keeps
  // the pixel, the second leaves nothing of it.
  const uint32_t pr = div255(uint32_t{r} * a), pg = div255(uint32_t{g} * a), pb = div255(uint32_t{b} * a);
  for (int y = 0; y < h; ++y) {
    uint32_t* d = dst + static_cast<long>(y) * dstPitchWords;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto lane = [](uint32_t v) { return static_cast<short>(v); };
    // The alpha lane holds a itself, not a product, so an opaque target stays opaque: a + (255 -
    // a) = 255.
    const __m128i colour = _mm_setr_epi16(lane(pb), lane(pg), lane(pr), lane(a), lane(pb), lane(pg), lane(pr), lane(a));
    const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - a));
    for (; x + 4 <= w; x += 4) {
      __m128i pixels;
      std::memcpy(&pixels, d + x, 16);
      const __m128i lo = _mm_add_epi16(colour, div255x8(_mm_mullo_epi16(inv, _mm_unpacklo_epi8(pixels, zero))));
      const __m128i hi = _mm_add_epi16(colour, div255x8(_mm_mullo_epi16(inv, _mm_unpackhi_epi8(pixels, zero))));
      const __m128i out = _mm_packus_epi16(lo, hi);
      std::memcpy(d + x, &out, 16);
    }
#endif
    for (; x < w; ++x) d[x] = fillPixel(d[x], pr, pg, pb, a);
  }
}

}  // namespace engine::soft_blend
