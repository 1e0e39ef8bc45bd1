// The soul's steering: the step by the arrows (left and up win), the slow
// mode and its cancel rule, the box's walls and a solid's corner, the screen
// limits; and the box's growth and shrinking.
#include <vector>

#include "tests/case_names.hpp"
#include "tests/game/battle/soul_fixture.hpp"

namespace korvanith::soul_test {
namespace {

// Holds keys for a soul in the emptied room, steps the game a counted number of frames and
// compares its position with a figure worked out by hand. Table rows drive the single-step and
// resting-place tests; the tests after them change keys, positions or box state between frames.
// Set-up order carries meaning: the box grows for 15 frames before the soul is made, and cancel
// acts differently if it was already down as the soul appeared. Positions are the sprite's corner,
// so the mask starts 2 pixels further in.
struct StepCase {
  const char* name;
  std::vector<int> held;
  double dx, dy;
  double wspeed = 4;
  // 0 no cancel; 1 cancel pressed after the soul appeared; 2 held since before.
  int cancel = 0;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class SoulStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(SoulStep, MovesByTheArrowsOnce) {
  const StepCase& c = GetParam();
  SoulGame g;
  g.grownBox();
  // Only this extra frame, run before the soul exists, tells the old hold from the fresh one; the
  // measured frame sees cancel down in both.
  if (c.cancel == 2) {
    g.hold(keys::kCancel);
    g.step();  // latched: held as the soul appears
  }
  obj_heart* soul = g.soul();
  soul->wspeed = c.wspeed;
  if (c.cancel == 1) g.hold(keys::kCancel);
  for (int key : c.held) g.hold(key);
  g.step();
  EXPECT_DOUBLE_EQ(soul->x - kSoulX, c.dx);
  EXPECT_DOUBLE_EQ(soul->y - kSoulY, c.dy);
}

// Rows that stop early take the defaults, speed 4 and no cancel. Half of 5 is 2.5 and rounds
// towards larger coordinates both ways: +2.5 becomes 3 and -2.5 becomes -2.
INSTANTIATE_TEST_SUITE_P(
    Keys, SoulStep,
    ::testing::Values(StepCase{"right", {keys::kRight}, 4, 0}, StepCase{"left", {keys::kLeft}, -4, 0},
                      StepCase{"down", {keys::kDown}, 0, 4}, StepCase{"up", {keys::kUp}, 0, -4},
                      StepCase{"left and right go left", {keys::kLeft, keys::kRight}, -4, 0},
                      StepCase{"up and down go up", {keys::kUp, keys::kDown}, 0, -4},
                      StepCase{"diagonal takes the whole step on both axes", {keys::kRight, keys::kDown}, 4, 4},
                      StepCase{"slow right", {keys::kRight}, 2, 0, 4, 1},
                      StepCase{"slow left up", {keys::kLeft, keys::kUp}, -2, -2, 4, 1},
                      StepCase{"slow at speed 5 rounds up right and down", {keys::kRight, keys::kDown}, 3, 3, 5, 1},
                      StepCase{"slow at speed 5 rounds up left and up", {keys::kLeft, keys::kUp}, -2, -2, 5, 1},
                      StepCase{"cancel held before the soul does not slow it", {keys::kRight}, 4, 0, 4, 2}),
    test_names::byName);

TEST(SoulSlowMode, CancelHeldSinceTheSoulAppearedSlowsItOnlyOnceLetGoAndHeldAgain) {
  SoulGame g;
  g.grownBox();
  g.hold(keys::kCancel);
  g.step();
  obj_heart* soul = g.soul();
  g.hold(keys::kRight);
  g.step();
  EXPECT_DOUBLE_EQ(soul->x, kSoulX + 4) << "full speed while cancel is held from the start";
  g.release(keys::kCancel);
  // This frame with cancel up is needed between the two holds. The steps add up as 4, 4 and then
  // 2, so the soul ends 10 to the right.
  g.step();
  EXPECT_DOUBLE_EQ(soul->x, kSoulX + 8);
  g.hold(keys::kCancel);
  g.step();
  EXPECT_DOUBLE_EQ(soul->x, kSoulX + 10) << "held again: half the step";
}

struct LimitCase {
  const char* name;
  int key;
  bool box;
  double boundaryup;
  double x, y;  // where the soul comes to rest
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class SoulLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SoulLimit, StopsExactlyAtTheLimit) {
  const LimitCase& c = GetParam();
  SoulGame g;
  if (c.box) g.grownBox();
  obj_heart* soul = g.soul();
  soul->boundaryup = c.boundaryup;
  g.hold(c.key);
  // The longest way is 310 pixels, 78 frames at 4 a frame, so 120 are enough to come to rest. As
  // 310 is no multiple of 4, the last step must be cut short: going left, a soul that only refused
  // a full step would stop at 2 instead of 0.
  g.step(120);
  EXPECT_DOUBLE_EQ(soul->x, c.x);
  EXPECT_DOUBLE_EQ(soul->y, c.y);
}

// The soul's sprite is 20 x 20 with a 16 x 16 mask inset by 2.
INSTANTIATE_TEST_SUITE_P(
    Walls, SoulLimit,
    ::testing::Values(
        LimitCase{"box right wall", keys::kRight, true, 0, kHollowRight - kMaskInset - kMaskSize, kSoulY},
        LimitCase{"box left wall", keys::kLeft, true, 0, kHollowLeft - kMaskInset, kSoulY},
        LimitCase{"box floor", keys::kDown, true, 0, kSoulX, kHollowBottom - kMaskInset - kMaskSize},
        LimitCase{"box ceiling", keys::kUp, true, 0, kSoulX, kHollowTop - kMaskInset},
        LimitCase{"play area bottom is view top plus 320 less the soul", keys::kDown, false, 0, kSoulX, 320 - 20},
        LimitCase{"boundaryup lowers the bottom", keys::kDown, false, 160, kSoulX, 480 - 20},
        LimitCase{"view left", keys::kLeft, false, 0, 0, kSoulY},
        LimitCase{"view right", keys::kRight, false, 0, 640 - 20, kSoulY},
        LimitCase{"view top", keys::kUp, false, 0, kSoulX, 0}),
    test_names::byName);

TEST(SoulWalls, RunningDiagonallyIntoAWallKeepsTheStepAlongIt) {
  SoulGame g;
  g.grownBox();
  obj_heart* soul = g.soul(kHollowRight - kMaskInset - kMaskSize, kSoulY);
  g.hold(keys::kRight);
  g.hold(keys::kDown);
  g.step();
  EXPECT_DOUBLE_EQ(soul->x, kHollowRight - kMaskInset - kMaskSize);
  EXPECT_DOUBLE_EQ(soul->y, kSoulY + 4);
}

TEST(SoulWalls, PastACornerTheSoulSlidesByItsSpeedAndDropsItsVerticalStep) {
  SoulGame g;
  // A solid whose top edge overlaps the soul's mask by 3 pixels on its right.
  auto* block = g.world().create<obj_battlesolid>(320, 215);
  block->sprite_index = g.game().sprites().find("spr_blockbullet");
  // From (300, 200) the mask spans 302 to 318 across and 202 to 218 down, so a step right meets
  // the block at 320. Sliding up by 4 puts the mask's bottom at 214, just above the block's top at
  // 215.
  obj_heart* soul = g.soul(300, 200);
  g.hold(keys::kRight);
  g.step();
  EXPECT_DOUBLE_EQ(soul->x, 304);
  EXPECT_DOUBLE_EQ(soul->y, 196) << "up by its whole speed, the first free slide";
  g.release(keys::kRight);
  g.hold(keys::kRight);
  g.hold(keys::kDown);
  // Put back by hand so that both halves start from the same overlap. This time x stops at 302,
  // where the mask's right edge is 302 + 18 = 320.
  soul->x = 300;
  soul->y = 200;
  g.step();
  EXPECT_DOUBLE_EQ(soul->x, 302) << "holding down it may not slide up: the step is shortened to the block's edge";
  EXPECT_DOUBLE_EQ(soul->y, 204) << "and it goes on down beside the block";
}

TEST(SoulScreen, WritesItsPlaceOnTheScreenForTheGameOver) {
  SoulGame g;
  g.soul(100, 50);
  g.step();
  EXPECT_EQ(global().heartx, 102);
  EXPECT_EQ(global().hearty, 52);
}

TEST(BulletBox, GrowsOver15FramesSpinningHalfATurnAndShrinksBack) {
  SoulGame g;
  auto* box = g.world().create<obj_growtangle>(kBoxX, kBoxY);
  EXPECT_EQ(box->image_xscale, 0);
  for (int k = 1; k <= 15; ++k) {
    g.step();
    SCOPED_TRACE("frame " + std::to_string(k));
    EXPECT_NEAR(box->image_xscale, 2.0 * k / 15, 1e-9);
    EXPECT_NEAR(box->image_yscale, 2.0 * k / 15, 1e-9);
    EXPECT_NEAR(box->image_alpha, 0.5 + 0.5 * k / 15, 1e-9);
    // Frame 15 is left out because the formula would give 360 there, while the open box has its
    // angle at 0.
    if (k < 15) {
      EXPECT_EQ(box->growcon, growcon::kGrowing);
      EXPECT_NEAR(box->image_angle, 180 + 180.0 * k / 15, 1e-9);
    }
  }
  EXPECT_EQ(box->growcon, growcon::kOpen);
  EXPECT_EQ(box->image_angle, 0);
  EXPECT_EQ(box->spriteWidth(), 148);
  g.step(5);
  EXPECT_EQ(box->image_xscale, 2) << "open, it stays";
  box->growcon = growcon::kShrinking;
  g.step(14);
  ASSERT_TRUE(box->alive());
  EXPECT_NEAR(box->image_xscale, 2.0 / 15, 1e-9);
  g.step();
  EXPECT_FALSE(g.world().exists<obj_growtangle>()) << "gone once shrunk to nothing";
}

TEST(BulletBox, KeepsTheSoulInsideWhileItMoves) {
  SoulGame g;
  obj_growtangle* box = g.grownBox();
  obj_heart* soul = g.soul();
  box->keep = 1;
  // Two frames at 30 carry the left wall of the hollow from 250 to 310, level with where the soul
  // started.
  box->setHspeed(30);
  g.step(2);
  EXPECT_GE(soul->x, box->left() + 5) << "dragged along with the box";
  box->setHspeed(0);
  soul->x = box->left() - 40;
  g.step();
  EXPECT_DOUBLE_EQ(soul->x, box->left() - 40) << "a still box holds nothing without megakeep";
  box->megakeep = 1;
  g.step();
  EXPECT_DOUBLE_EQ(soul->x, box->left() + 5);
}

}  // namespace
}  // namespace korvanith::soul_test
