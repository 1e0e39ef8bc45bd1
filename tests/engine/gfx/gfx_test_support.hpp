#pragma once
// Shared by the drawing tests: a temporary data folder with sprite sheets and
// a manifest written by the test, the log captured, and pixels read back from
// the software renderer's picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/sprites.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/graphics.hpp"

namespace engine::gfx_test {

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// Opaque pixel from a 0xBBGGRR colour.
inline Pixel opaque(uint32_t c) {
  return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF), 255};
}

inline Pixel pixelAt(SDL_Surface* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1, -1};
  SDL_LockSurface(s);
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  uint8_t r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(p), s->format, &r, &g, &b, &a);
  SDL_UnlockSurface(s);
  return {r, g, b, a};
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class GfxFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("korvanith-gfx-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_ / "sprites");
    resetLogOnce();
    setLogCapture(&log_);
    setLogQuiet(true);
    graphics_ = std::make_unique<Graphics>(sprites_);
  }
  void TearDown() override {
    graphics_.reset();
    setLogCapture(nullptr);
    setLogQuiet(false);
    resetLogOnce();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A sheet of `frames` frames of w x h side by side; `paint` gives each
  // pixel's RGBA.
  void writeSheet(const std::string& name, int frames, int w, int h,
                  const std::function<Pixel(int frame, int x, int y)>& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w * frames, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int f = 0; f < frames; ++f)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const Pixel p = paint(f, x, y);
          auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
          reinterpret_cast<uint32_t*>(row)[f * w + x] =
              SDL_MapRGBA(s->format, static_cast<uint8_t>(p.r), static_cast<uint8_t>(p.g), static_cast<uint8_t>(p.b),
                          static_cast<uint8_t>(p.a));
        }
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "sprites" / (name + ".png")).string().c_str()), 0);
    SDL_FreeSurface(s);
  }

  // Manifest entries as JSON object members, e.g. "\"spr\": {\"size\": [4, 4]}".
  void loadManifest(const std::string& members) {
    const auto path = dir_ / "sprites.json";
    std::ofstream(path) << "{\"sprites\": {" << members << "}}";
    ASSERT_TRUE(sprites_.loadManifest(path.string(), dir_.string()));
  }

  // A software-rendered frame on black, drawn by `draw`; returns the picture.
  SurfacePtr frame(const std::function<void(Graphics&)>& draw, uint32_t clear = 0) {
    graphics_->beginFrame(clear, true);
    draw(*graphics_);
    graphics_->endFrame();
    return SurfacePtr(graphics_->copyPicture(), &SDL_FreeSurface);
  }

  std::filesystem::path dir_;
  std::vector<std::string> log_;
  Sprites sprites_;
  std::unique_ptr<Graphics> graphics_;
};

}  // namespace engine::gfx_test
