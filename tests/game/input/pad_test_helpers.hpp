#pragma once
// Small helpers of the pad tests over the frame's whole-game fixture.
#include <functional>
#include <string>

#include "frame/input/obj_gamecontroller.hpp"
#include "frame/input/pad_globals.hpp"
#include "tests/game/frame/frame_fixture.hpp"

namespace korvanith::pad_test {

using frame_test::FrameGame;

// Makes the game; its boot leaves no pad type from an earlier test.
inline engine::Game& make(FrameGame& f) { return f.make(); }
// Makes the game and runs the start-up to the first room.
inline void start(FrameGame& f) {
  make(f);
  f.runToFirstRoom();
}

inline obj_gamecontroller& manager(FrameGame& f) {
  obj_gamecontroller* c = f.game().world().first<obj_gamecontroller>();
  EXPECT_NE(c, nullptr) << "no gamepad manager";
  return *c;
}

inline bool logged(const FrameGame& f, const std::string& part) { return f.logged(part) > 0; }

// Steps until `done` holds, at most `limit` frames; whether it came to hold.
inline bool stepUntil(FrameGame& f, const std::function<bool()>& done, int limit = 20) {
  for (int i = 0; i < limit && !done(); ++i) f.step();
  return done();
}

}  // namespace korvanith::pad_test
