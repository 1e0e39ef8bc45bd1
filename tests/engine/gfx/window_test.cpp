// The window helper and the windowed backend, on SDL's dummy video driver so
// that no display is needed.
#include "engine/gfx/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/sprites.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/graphics.hpp"

namespace engine {
namespace {

TEST(GfxWindow, PlacementFollowsTheWindowSizeAndFramesPresent) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::vector<std::string> log;
  setLogCapture(&log);
  setLogQuiet(true);
  {
    Window window;
    ASSERT_TRUE(window.open("test", 2));
    EXPECT_EQ(window.size().w, 1280);
    EXPECT_EQ(window.size().h, 960);
    EXPECT_DOUBLE_EQ(window.placement().scale, 2.0);

    window.setSize(1920, 1080);
    const Window::Placement p = window.placement();
    EXPECT_DOUBLE_EQ(p.scale, 2.0);
    EXPECT_DOUBLE_EQ(p.offsetX, 320.0);
    EXPECT_DOUBLE_EQ(p.offsetY, 60.0);
    window.setCaption("another");
    EXPECT_FALSE(window.isFullscreen());

    Sprites sprites;
    Graphics g(sprites);
    ASSERT_TRUE(g.useWindow(window.sdl()));
    EXPECT_EQ(g.backend(), RenderBackend::Window);
    g.beginFrame(255, true);
    g.drawRectangle(0, 0, 9, 9, false);
    g.endFrame();
    SDL_Surface* pic = g.copyPicture();
    ASSERT_NE(pic, nullptr);
    const auto* px = static_cast<const uint8_t*>(pic->pixels);
    EXPECT_EQ(px[0], 255);  // the white rectangle
    const auto* red = px + 20 * pic->pitch + 20 * 4;
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    SDL_FreeSurface(pic);
    g.useNull();  // the renderer goes before its window
  }
  setLogCapture(nullptr);
  setLogQuiet(false);
}

}  // namespace
}  // namespace engine
