/*
 * Places virtual keys on the picture and checks that touches inside them read as held keys, and
 * that SDL finger events reach the same touch state in picture coordinates. As with real keys,
 * touches and removals are read after the next beginFrame, which turns them into down and released
 * flags.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"

namespace engine {
namespace {

TEST(InputTouch, VirtualKeysAreHeldByATouchInside) {
  Input in;
  // The numbers are left, top, width, height and key code. The left and top edges belong to the
  // area and the right edge does not: x = 559.9 holds the key, x = 560 does not.
  const int z = in.addVirtualKey(500, 340, 60, 70, 90);
  const int up = in.addVirtualKey(0, 0, 100, 50, 38);
  EXPECT_GT(up, z);
  std::vector<std::string> log;
  setLogCapture(&log);
  setLogQuiet(true);
  EXPECT_EQ(in.addVirtualKey(0, 0, 0, 10, 90), -1);  // no area
  EXPECT_EQ(in.addVirtualKey(0, 0, 10, 10, 999), -1);  // no such key
  // The capture points at a local vector, so it has to be taken back before the test ends.
  setLogCapture(nullptr);
  setLogQuiet(false);
  EXPECT_EQ(log.size(), 2u);

  struct Case {
    double x, y;
    bool zHeld, upHeld;
  };
  const Case cases[] = {
      {500, 340, true, false}, {559.9, 409.9, true, false}, {560, 340, false, false},
      {499.9, 350, false, false}, {10, 10, false, true},
  };
  // Finger 0 stays down through all cases and only moves, so a key is let go when the finger
  // slides out of its area.
  for (const Case& c : cases) {
    in.setTouch(0, c.x, c.y, true);
    in.beginFrame();
    EXPECT_EQ(in.keyDown(90), c.zHeld) << c.x << "," << c.y;
    EXPECT_EQ(in.keyDown(38), c.upHeld) << c.x << "," << c.y;
  }

  // A second finger holds a second key; lifting reads as a release.
  in.setTouch(0, 510, 350, true);
  in.setTouch(1, 20, 20, true);
  in.beginFrame();
  EXPECT_TRUE(in.keyDown(90) && in.keyDown(38));
  in.setTouch(0, 510, 350, false);
  in.beginFrame();
  EXPECT_TRUE(in.keyReleased(90));
  EXPECT_TRUE(in.touch().released(0));
  EXPECT_TRUE(in.keyDown(38));

  // Finger 1 still rests on this area, so it is the removal that releases the key in the next
  // frame.
  EXPECT_TRUE(in.removeVirtualKey(up));
  EXPECT_FALSE(in.removeVirtualKey(up));
  in.beginFrame();
  EXPECT_TRUE(in.keyReleased(38));
  EXPECT_EQ(in.addVirtualKey(0, 0, 5, 5, 38), up + 1);  // ids are never reused
}

TEST(InputTouch, FingersArriveInPictureCoordinates) {
  Input in;
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  // SDL's finger id can be any number; the game sees the finger under index 0.
  e.tfinger.fingerId = 4242;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  EXPECT_TRUE(in.handleSdlEvent(e));
  in.beginFrame();
  EXPECT_TRUE(in.touch().pressed(0));
  // SDL gives finger positions as fractions of the window. With the default picture, 0.5 becomes
  // 320 and 0.25 becomes 120, which makes it 640 by 480.
  EXPECT_DOUBLE_EQ(in.touch().x(0), 320);
  EXPECT_DOUBLE_EQ(in.touch().y(0), 120);

  in.setPictureSize(1280, 960);
  e.type = SDL_FINGERMOTION;
  e.tfinger.x = 0.75f;
  in.handleSdlEvent(e);
  // The motion and the lift fall into one frame, and the released touch still has its last
  // position: 0.75 * 1280 = 960.
  e.type = SDL_FINGERUP;
  in.handleSdlEvent(e);
  in.beginFrame();
  EXPECT_DOUBLE_EQ(in.touch().x(0), 960);
  EXPECT_TRUE(in.touch().released(0));
}

}  // namespace
}  // namespace engine
