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

// The dummy driver's one display is 1024 x 768, all of it usable: the
// doubled picture does not fit, so the window opens at the picture's size.
TEST(GfxWindow, OpensAtTheLargestFactorThatFitsTheUsableArea) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  setLogQuiet(true);
  {
    Window window;
    ASSERT_TRUE(window.open("test"));
    EXPECT_EQ(window.size().w, 640);
    EXPECT_EQ(window.size().h, 480);
    EXPECT_EQ(window.usableSize().w, 1024);
    EXPECT_EQ(window.usableSize().h, 768);
    EXPECT_DOUBLE_EQ(window.placement().scale, 1.0);
  }
  setLogQuiet(false);
}

// SDL falls back to an invisible driver when it finds no display; the
// window takes one only when SDL_VIDEODRIVER names it, here last of a list.
TEST(GfxWindow, AnInvisibleDriverIsTakenOnlyWhenAskedFor) {
  // Over SDL_VIDEODRIVER as the test suite's environment sets it.
  auto ask = [](const char* drivers) { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE); };
  setLogQuiet(true);
  {
    ask("nosuchdriver,offscreen");
    Window asked;
    EXPECT_TRUE(asked.open("test")) << asked.error();
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
  }
  {
    // With SDL's video running on the dummy driver that nobody asked for.
    ask("dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ask("x11");
    Window unasked;
    EXPECT_FALSE(unasked.open("test"));
    EXPECT_FALSE(unasked.isOpen());
    EXPECT_EQ(unasked.error(), "no display to show a window on (SDL found only its invisible 'dummy' video driver)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  setLogQuiet(false);
}

}  // namespace
}  // namespace engine
