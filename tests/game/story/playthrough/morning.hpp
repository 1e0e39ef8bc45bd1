#pragma once
// The light-world morning as a player plays it: from Dava waking in his
// bedroom at `plot` 0 through the drive, the lobby, the lesson, Zared's talk
// and lead, the closet door and the closet, to the fall into the first dark
// room at `plot` 10. Dava walks with the arrow keys, every box is read as it
// comes, and the classmate's question gets its second answer.
// On entry: room_davaroom just entered at `plot` 0 (a new game's bedroom).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/school/obj_schoollobbycutscene.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/playthrough/leg.hpp"

namespace korvanith::playthrough {

// The light world's reader: a box open on a reading frame gets confirm
// (every 8 frames), a choice box takes `answer` (0 the left, 1 the right
// one; NaN the one under the cursor), and Dava walks with the arrows while
// he is free, reading whatever holds him on the way.
class LightReader {
 public:
  explicit LightReader(StoryGame& g) : g_(g) {}

  double answer = std::nan("");

  void playFrame() {
    ++clock_;
    if (auto* old = g_.game().world().first<obj_choicer_old>()) {
      // A choice box takes confirm from the frame it can choose.
      if (!engine::truthy(old->canchoose)) return g_.step();
      if (!std::isnan(answer) && old->mychoice != answer) return press(answer > 0.5 ? kRight : kLeft);
      return press(kConfirm);
    }
    if (auto* neo = g_.game().world().first<obj_choicer_neo>(); neo && engine::truthy(neo->canchoose)) {
      const double want = std::isnan(answer) ? 0 : answer;
      if (neo->mychoice != want) return press(want > 0.5 ? kRight : kLeft);
      return press(kConfirm);
    }
    if (d_ex() && clock_ % 8 == 0) return press(kConfirm);
    g_.step();
  }
  bool playUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      playFrame();
    }
    return done();
  }
  // Dava walks to (x, y), first across, then up or down (or the other way
  // round); true once he stands within a step of it.
  bool walkTo(double x, double y, bool acrossFirst = true, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      obj_mainchara* p = g_.player();
      if (!p) return false;
      const double dx = x - p->x, dy = y - p->y;
      const bool acrossDone = std::abs(dx) < 3, downDone = std::abs(dy) < 3;
      if (acrossDone && downDone) {
        g_.releaseArrows();
        return true;
      }
      if (!engine::req(global().interact, 0)) {
        g_.releaseArrows();
        playFrame();
        continue;
      }
      const int key = (acrossFirst && !acrossDone) || downDone ? (dx > 0 ? kRight : kLeft) : (dy > 0 ? kDown : kUp);
      for (int k : {kRight, kLeft, kUp, kDown}) g_.setKey(k, k == key);
      g_.step();
    }
    g_.releaseArrows();
    return false;
  }
  // Turns to `key` (one tap) and talks to what stands there.
  void talkTowards(int key) {
    press(key);
    press(kConfirm);
  }

 private:
  // Down for one frame.
  void press(int key) {
    g_.setKey(key, true);
    g_.step();
    g_.setKey(key, false);
  }
  StoryGame& g_;
  long clock_ = 0;
};

inline void playTheMorning(StoryGame& g) {
  LightReader r(g);
  route_test::RouteWalker doors(g.game());
  auto in = [&](const char* room) { return [&g, room] { return g.room() == room; }; };
  ASSERT_EQ(g.room(), "room_davaroom");

  // The bedroom's morning, then out of the house to the car.
  ASSERT_TRUE(r.playUntil([] { return global().plot == 1 && global().interact == 0; }, 900));
  EXPECT_TRUE(g.fileExists("filech1_9"));
  for (const char* room : {"room_davahallway", "room_dorhouse", "room_town_davayard"})
    ASSERT_EQ(doors.walkTo(room, {}), "") << room;
  // The drive and the lobby's arrival lead into the classroom.
  ASSERT_TRUE(r.playUntil(in("room_rezoreclass"), 2500));
  ASSERT_TRUE(r.playUntil([] { return global().plot == 2 && global().interact == 0; }, 900));
  // The classmate in the front row, left: her question's second answer.
  ASSERT_TRUE(r.walkTo(240, 58, false));
  ASSERT_TRUE(r.walkTo(82, 58));
  ASSERT_TRUE(r.walkTo(82, 100));
  r.answer = 1;
  r.talkTowards(kLeft);
  ASSERT_TRUE(r.playUntil([] { return global().plot == 3 && global().interact == 0; }, 4000));
  r.answer = std::nan("");
  // Out through the door the lesson opened, round the desks behind the
  // teacher, who stands where she gave her last talk.
  ASSERT_TRUE(r.walkTo(120, 100));
  ASSERT_TRUE(r.walkTo(120, 218, false));
  ASSERT_TRUE(r.walkTo(244, 218));
  ASSERT_TRUE(r.walkTo(244, 58, false));
  r.walkTo(244, 10, false, 120);
  ASSERT_TRUE(r.playUntil(in("room_schoollobby"), 60));
  // Zared's talk, then after her up to the hallway.
  ASSERT_TRUE(r.playUntil(
      [&] {
        auto* lobby = g.game().world().first<obj_schoollobbycutscene>();
        return lobby && lobby->type == 3 && global().interact == 0;
      },
      4000));
  ASSERT_TRUE(r.walkTo(420, 202));
  ASSERT_TRUE(r.walkTo(420, 74, false));
  ASSERT_TRUE(r.playUntil(in("room_schooldoor"), 900));
  EXPECT_EQ(global().plot, 4);
  // The closet door, then the walk in after Zared.
  ASSERT_TRUE(r.playUntil(in("room_insidecloset"), 1500));
  EXPECT_EQ(global().plot, 5);
  EXPECT_EQ(global().char_[0], 1);
  EXPECT_EQ(global().char_[1], 0);
  ASSERT_TRUE(r.playUntil([] { return global().interact == 0; }, 600));
  for (double stop : {272.0, 452.0, 632.0}) {
    ASSERT_TRUE(r.walkTo(stop, 140, true, 400)) << stop;
    ASSERT_TRUE(r.playUntil([] { return global().interact == 1; }, 30)) << stop;
    if (stop < 600) {
      ASSERT_TRUE(r.playUntil([] { return global().interact == 0; }, 600)) << stop;
    }
  }
  ASSERT_TRUE(r.playUntil(in("room_dark1"), 2500));
  EXPECT_EQ(global().plot, 10);
  EXPECT_EQ(global().darkzone, 1);
  EXPECT_EQ(global().char_[0], 1);
}

}  // namespace korvanith::playthrough
