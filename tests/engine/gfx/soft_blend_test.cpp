// The software renderer's own blending gives SDL's pixels to the bit: random
// pictures under random texels, copied with each kind of tint and fade, and
// translucent fills of several colours, each drawn by SDL and by hand.
#include "engine/gfx/soft_blend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/gfx/texture_format.hpp"
#include "tests/case_names.hpp"

namespace engine {
namespace {

// A width of no multiple of four, so that the last pixels of a row take the plain loop.
constexpr int kW = 99, kH = 64;

struct BlendCase {
  std::string name;
  soft_blend::Modulation mod;
};
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class SoftBlend : public ::testing::TestWithParam<BlendCase> {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    target_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, kW, kH);
    ASSERT_NE(target_, nullptr);
    SDL_SetRenderTarget(renderer_, target_);
    std::mt19937 random(7);
    picture_.resize(kW * kH);
    for (uint32_t& p : picture_) p = random();
    ASSERT_EQ(SDL_UpdateTexture(target_, nullptr, picture_.data(), kW * 4), 0);
    texels_.resize(kW * kH * 4);
    for (uint8_t& t : texels_) t = static_cast<uint8_t>(random());
    // Fully clear and fully opaque texels too, the common ones.
    for (int i = 0; i < kW * 4; i += 4) texels_[static_cast<size_t>(i + 3)] = i % 8 == 0 ? 0 : 255;
    // And a whole row of clear ones, which leave the picture alone.
    for (int i = 0; i < kW * 4; i += 4) texels_[static_cast<size_t>(kW * 4 + i + 3)] = 0;
  }
  void TearDown() override {
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  std::vector<uint32_t> sdlPicture() {
    std::vector<uint32_t> out(kW * kH);
    EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, kTextureFormat, out.data(), kW * 4), 0);
    return out;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  std::vector<uint32_t> picture_;
  std::vector<uint8_t> texels_;
};

TEST_P(SoftBlend, ATintedOrFadedCopyGivesSdlsPixels) {
  const soft_blend::Modulation mod = GetParam().mod;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(texels_.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* tex = textureOfPixels(renderer_, src);
  SDL_FreeSurface(src);
  ASSERT_NE(tex, nullptr);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(tex, mod.a);
  SDL_RenderCopy(renderer_, tex, nullptr, nullptr);
  const std::vector<uint32_t> sdl = sdlPicture();
  SDL_DestroyTexture(tex);
  std::vector<uint32_t> ours = picture_;
  soft_blend::copyBlended(ours.data(), kW, texels_.data(), kW * 4, kW, kH, mod);
  int differ = 0;
  for (size_t i = 0; i < ours.size(); ++i) differ += ours[i] != sdl[i] ? 1 : 0;
  EXPECT_EQ(differ, 0) << "pixels unlike SDL's, first at " << [&] {
    for (size_t i = 0; i < ours.size(); ++i)
      if (ours[i] != sdl[i])
        return std::to_string(i) + ": " + std::to_string(ours[i]) + " for " + std::to_string(sdl[i]);
    return std::string("none");
  }();
}

TEST_P(SoftBlend, ATranslucentFillGivesSdlsPixels) {
  const soft_blend::Modulation c = GetParam().mod;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, nullptr);
  const std::vector<uint32_t> sdl = sdlPicture();
  std::vector<uint32_t> ours = picture_;
  soft_blend::fillBlended(ours.data(), kW, kW, kH, c.r, c.g, c.b, c.a);
  int differ = 0;
  for (size_t i = 0; i < ours.size(); ++i) differ += ours[i] != sdl[i] ? 1 : 0;
  EXPECT_EQ(differ, 0);
}

// An untouched copy takes SDL's quicker blender, which rounds each share on
// its own: every texel alpha over every picture byte, row widths that leave
// the plain loop a tail, clear and opaque texels among them.
class SoftBlendUntouched : public SoftBlend {};

TEST_F(SoftBlendUntouched, AnUntouchedCopyGivesSdlsPixels) {
  for (int i = 0; i < kW * kH; ++i) texels_[static_cast<size_t>(i * 4 + 3)] = static_cast<uint8_t>(i % 256);
  for (int i = 0; i < kW * 4; i += 4) texels_[static_cast<size_t>(i + 3)] = i % 8 == 0 ? 0 : 255;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(texels_.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* tex = textureOfPixels(renderer_, src);
  SDL_FreeSurface(src);
  ASSERT_NE(tex, nullptr);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer_, tex, nullptr, nullptr);
  const std::vector<uint32_t> sdl = sdlPicture();
  SDL_DestroyTexture(tex);
  std::vector<uint32_t> ours = picture_;
  soft_blend::copyPlain(ours.data(), kW, texels_.data(), kW * 4, kW, kH);
  int differ = 0;
  for (size_t i = 0; i < ours.size(); ++i) differ += ours[i] != sdl[i] ? 1 : 0;
  EXPECT_EQ(differ, 0);
  // And texel by texel, as short runs are blended.
  std::vector<uint32_t> one = picture_;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint32_t& p = one[static_cast<size_t>(y * kW + x)];
      p = soft_blend::plainTexel(p, &texels_[static_cast<size_t>((y * kW + x) * 4)]);
    }
  EXPECT_EQ(one, sdl);
}

INSTANTIATE_TEST_SUITE_P(Modulations, SoftBlend,
                         ::testing::Values(BlendCase{"HalfFaded", {255, 255, 255, 128}},
                                           BlendCase{"AlmostGone", {255, 255, 255, 3}},
                                           BlendCase{"Tinted", {200, 100, 50, 255}},
                                           BlendCase{"TintedAndFaded", {10, 220, 255, 77}},
                                           BlendCase{"BlackHalf", {0, 0, 0, 127}}),
                         test_names::byName);

}  // namespace
}  // namespace engine
