// The dog screen: a save whose room is not listed lands here; the dog
// sleeps to its song at a pitch of its own, confirm is deaf for 59 frames,
// and the game restarts 199 frames after the press.
#include <gtest/gtest.h>

#include <set>

#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"
#include "story/light/dog/PROCESS_DOG.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith {
namespace {

using gametest::keys::kConfirm;

class DogScreen : public gametest::TestGame {
 public:
  DogScreen() : TestGame("dog") {
    options().room = "PLACE_DOG";
    make();
    global().currentroom = 99;
    enter("PLACE_DOG");
  }
  PROCESS_DOG* dog() { return game().world().first<PROCESS_DOG>(); }
};

TEST(DogScreen, SleepsInTheMiddleToItsSongAndHasNoListedRoom) {
  DogScreen d;
  PROCESS_DOG* dog = d.dog();
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(global().currentroom, 0);
  EXPECT_EQ(dog->x, 320);
  EXPECT_EQ(dog->y, 240);
  EXPECT_EQ(dog->image_xscale, 2);
  EXPECT_EQ(dog->image_speed, 0.05);
  EXPECT_NE(global().currentsong[1], 0) << "the dog's song plays";
}

TEST(DogScreen, ConfirmIsDeafFor59FramesThenRestartsOn199FramesAfterThePress) {
  DogScreen d;
  d.step(57);
  d.press(kConfirm);  // frame 58
  d.step();
  EXPECT_FALSE(d.dog()->start_timer);
  d.step();
  d.press(kConfirm);  // frame 61
  PROCESS_DOG* dog = d.dog();
  ASSERT_TRUE(dog->start_timer);
  EXPECT_TRUE(d.game().world().exists<obj_fadeout>());
  EXPECT_EQ(dog->restart_timer, 1);
  d.step();
  d.press(kConfirm);  // a second press does nothing more
  int frames = 2;     // frames since the press frame
  while (d.game().world().first<PROCESS_DOG>() && frames < 400) {
    d.step();
    ++frames;
  }
  EXPECT_EQ(frames, 199) << "the restart takes effect 199 frames after the press frame";
  EXPECT_EQ(d.game().world().first<PROCESS_DOG>(), nullptr);
}

}  // namespace
}  // namespace korvanith
