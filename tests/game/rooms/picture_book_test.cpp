// Ziriru's picture book: it turns forward and back between its closed cover
// and its last spread, never past them; a turn takes its 10 frames; left
// wins over right; and cancel closes it at once, also mid-turn, giving the
// player back only when the player was held.
#include <gtest/gtest.h>

#include "engine/core/real.hpp"
#include "engine/gfx/colour.hpp"
#include "frame/state/game_state.hpp"
#include "rooms/oneoff/obj_zirirubook.hpp"
#include "tests/game/messages/message_fixture.hpp"

namespace korvanith::oneoff_test {
namespace {

using gametest::keys::kCancel;
using gametest::keys::kLeft;
using gametest::keys::kRight;
using message_test::MessageGame;

struct Book {
  MessageGame g{true};
  obj_zirirubook* book = nullptr;
  engine::InstanceId id = engine::kNoone;
  Book() {
    global().interact = 1;
    book = g.game().world().create<obj_zirirubook>(0, 0);
    id = book->id;
    g.step();
  }
  // Presses `key` once and steps until the turn is over; the frames it took.
  int turn(int key) {
    g.press(key);
    int frames = 1;
    while (!engine::req(book->turning, 0) && frames < 40) {
      g.step();
      ++frames;
    }
    return frames;
  }
};

TEST(PictureBook, TurnsBetweenItsCoverAndItsLastSpreadInTenFrames) {
  Book b;
  EXPECT_EQ(b.book->page, -1);
  b.g.press(kLeft);
  b.g.step();
  EXPECT_EQ(b.book->turning, 0) << "nothing before the cover";
  const int frames = b.turn(kRight);
  EXPECT_EQ(b.book->page, 0);
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 12);
  for (int i = 1; i < 7; ++i) b.turn(kRight);
  EXPECT_EQ(b.book->page, 6);
  b.g.press(kRight);
  b.g.step();
  EXPECT_EQ(b.book->turning, 0) << "nothing past the last spread";
  b.turn(kLeft);
  EXPECT_EQ(b.book->page, 5);
}

TEST(PictureBook, LeftWinsWhenBothArePressed) {
  Book b;
  b.turn(kRight);
  b.g.hold(kLeft);
  b.g.hold(kRight);
  b.g.step();
  b.g.release(kLeft);
  b.g.release(kRight);
  EXPECT_EQ(b.book->turning, -1);
}

TEST(PictureBook, CancelClosesItAtOnceEvenMidTurnAndFreesAHeldPlayer) {
  for (const double held : {1.0, 5.0}) {
    Book b;
    global().interact = held;
    b.g.press(kRight);
    b.g.step(2);
    ASSERT_EQ(b.book->turning, 1);
    b.g.press(kCancel);
    EXPECT_FALSE(b.g.game().world().find(b.id));
    EXPECT_EQ(global().interact, engine::req(held, 1) ? 0 : held);
  }
}

TEST(PictureBook, ColoursMergeByTheirShareAndNoFurther) {
  const uint32_t grey = engine::colourOf(128, 128, 128);
  EXPECT_EQ(mergeColour(engine::kWhite, grey, 0), engine::kWhite);
  EXPECT_EQ(mergeColour(engine::kWhite, grey, 1), grey);
  EXPECT_EQ(mergeColour(engine::kWhite, grey, 2), grey);
  EXPECT_EQ(mergeColour(engine::kWhite, grey, -1), engine::kWhite);
}

}  // namespace
}  // namespace korvanith::oneoff_test
