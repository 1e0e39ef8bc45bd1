// Built-in motion, animation and collision tests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/object/instance.hpp"
#include "tests/engine/core/test_game.hpp"

namespace {

class obj_mover : public engine::Instance {
  ENGINE_OBJECT(obj_mover, engine::Instance)
 public:
  int animationEnds = 0;
  void onAnimationEnd() override { ++animationEnds; }
};
ENGINE_REGISTER_OBJECT(obj_mover);

class obj_wall : public engine::Instance {
  ENGINE_OBJECT(obj_wall, engine::Instance)
};
ENGINE_REGISTER_OBJECT(obj_wall);

// Derives from obj_wall so that a query for obj_wall has to find it as well.
class obj_wallchild : public obj_wall {
  ENGINE_OBJECT(obj_wallchild, obj_wall)
};
ENGINE_REGISTER_OBJECT(obj_wallchild);

class obj_toucher : public engine::Instance {
  ENGINE_OBJECT(obj_toucher, engine::Instance)
 public:
  std::vector<engine::InstanceId> touched;
  // Registers for obj_wall, and overlaps with such instances then arrive in onCollision.
  void onCreate() override { listenCollision<obj_wall>(); }
  void onCollision(engine::Instance& other) override { touched.push_back(other.id); }
};
ENGINE_REGISTER_OBJECT(obj_toucher);

struct MotionCollisionTest : ::testing::Test {
  std::unique_ptr<engine::Game> game = enginetest::makeGame({"room_a"});
  engine::SpriteIndex block = -1, anim = -1, diamond = -1, ring = -1;

  void SetUp() override {
    engine::SpriteInfo b;
    b.name = "spr_block";
    b.width = b.height = 10;
    // The right and bottom edges are the last covered pixel, so 9 gives a box 10 pixels wide.
    b.bboxRight = b.bboxBottom = 9;
    block = game->sprites().add(b, nullptr);
    // Copies the block, so the two differ in name and number of frames alone.
    engine::SpriteInfo a = b;
    a.name = "spr_anim";
    a.frames = 4;
    anim = game->sprites().add(a, nullptr);
    // A 4 x 4 mask with only its top-left and bottom-right pixels solid.
    engine::SpriteInfo d;
    d.name = "spr_corners";
    d.width = d.height = 4;
    d.bboxRight = d.bboxBottom = 3;
    d.mask = engine::MaskKind::Precise;
    // One byte per pixel, row by row: index 0 is the top-left pixel and index 15 is row 3, column
    // 3.
    d.masks = {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
    diamond = game->sprites().add(d, nullptr);
    // A 20 x 20 frame with a 2-pixel band, centred on its position.
    engine::SpriteInfo f;
    f.name = "spr_ring";
    f.width = f.height = 20;
    f.xorigin = f.yorigin = 10;
    f.bboxRight = f.bboxBottom = 19;
    f.mask = engine::MaskKind::Frame;
    f.border = 2;
    ring = game->sprites().add(f, nullptr);
    game->start();
  }

  // The sprite is assigned after create returns, so an object's Create does not see it yet. The
  // motion tests pass -1 for no sprite.
  template <typename T>
  T* make(double x, double y, engine::SpriteIndex s) {
    T* i = game->world().create<T>(x, y);
    i->sprite_index = s;
    return i;
  }
};

TEST_F(MotionCollisionTest, SpeedAndDirectionStayInStepWithComponents) {
  auto* m = make<obj_mover>(0, 0, -1);
  // Angles run anticlockwise while y grows downwards, so heading 90 at speed 3 gives a vertical
  // speed of -3.
  m->motionSet(90, 3);  // up the screen
  EXPECT_NEAR(m->vspeed(), -3, 1e-9);
  EXPECT_NEAR(m->hspeed(), 0, 1e-9);
  m->setHspeed(4);
  // After the line above the components are 4 and -3, which is a speed of 5; clearing the vertical
  // one must bring speed and direction to 4 and 0.
  m->setVspeed(0);
  EXPECT_NEAR(m->speed(), 4, 1e-9);
  EXPECT_NEAR(m->direction(), 0, 1e-9);
  game->step();
  EXPECT_NEAR(m->x, 4, 1e-9);
  EXPECT_NEAR(engine::pointDirection(0, 0, 0, -5), 90, 1e-9);
  EXPECT_NEAR(engine::lengthdirY(2, 270), 2, 1e-9);
}

TEST_F(MotionCollisionTest, FrictionStopsAndNegativeFrictionAccelerates) {
  const struct {
    double speed, friction;
    std::vector<double> xs;
  } cases[] = {
      {3, 1, {2, 3, 3, 3}},       // 2, then 1, then stops
      {1, -0.5, {1.5, 3.5, 6}},  // grows by half a pixel a step
  };
  for (const auto& c : cases) {
    auto* m = make<obj_mover>(0, 0, -1);
    m->motionSet(0, c.speed);
    m->friction = c.friction;
    // Friction is taken off before the move: speed 3 with friction 1 moves 2, then 1, then 0. With
    // -0.5 the moves are 1.5, 2 and 2.5, which add up to 6.
    for (double expect : c.xs) {
      game->step();
      EXPECT_NEAR(m->x, expect, 1e-9) << "friction " << c.friction;
    }
    m->destroy();
  }
}

TEST_F(MotionCollisionTest, GravityPullsInItsDirection) {
  auto* m = make<obj_mover>(0, 0, -1);
  m->gravity = 1;
  m->gravity_direction = 270;  // down
  // Gravity is added before the move, so the first step already travels 1 and the second 2.
  game->step();
  game->step();
  EXPECT_NEAR(m->y, 3, 1e-9);  // 1 then 2
  EXPECT_NEAR(m->vspeed(), 2, 1e-9);
}

TEST_F(MotionCollisionTest, MoveTowardsPointHeadsThere) {
  auto* m = make<obj_mover>(0, 0, -1);
  // The point is 50 away (30, 40, 50), so one step of 5 covers a tenth of each side: 3 and 4.
  m->moveTowardsPoint(30, 40, 5);
  game->step();
  EXPECT_NEAR(m->x, 3, 1e-9);
  EXPECT_NEAR(m->y, 4, 1e-9);
}

TEST_F(MotionCollisionTest, AnimationWrapsAndReportsItsEnd) {
  auto* m = make<obj_mover>(0, 0, anim);
  m->image_speed = 0.5;
  // Eight steps of 0.5 make 4, the number of frames, so the index wraps to 0 and reports one end.
  for (int i = 0; i < 8; ++i) game->step();
  EXPECT_NEAR(m->image_index, 0, 1e-9);
  EXPECT_EQ(m->animationEnds, 1);
  m->image_speed = -1;
  // Going backwards from 0 gives -1, which wraps to 3 and counts as an animation end as well.
  game->step();
  EXPECT_NEAR(m->image_index, 3, 1e-9);
  EXPECT_EQ(m->animationEnds, 2);
}

TEST_F(MotionCollisionTest, PlaceMeetingUsesHalfOpenBoxesAndIncludesChildren) {
  auto* wall = make<obj_wallchild>(20, 0, block);  // covers x 20..29
  auto* me = make<obj_mover>(0, 0, block);
  auto& c = game->collision();
  const engine::ObjectId wallId = engine::objectId<obj_wall>();
  // The block would cover 10 up to 20 and the wall starts at 20; a shared edge is not an overlap,
  // but half a pixel further is.
  EXPECT_FALSE(c.placeMeeting(*me, 10, 0, wallId));  // edges touch only
  EXPECT_TRUE(c.placeMeeting(*me, 10.5, 0, wallId));
  // One pixel of overlap on each axis: the wall ends at 30 and at 10.
  EXPECT_TRUE(c.placeMeeting(*me, 29, 9, wallId));
  EXPECT_FALSE(c.placeMeeting(*me, 30, 0, wallId));
  EXPECT_EQ(c.instancePlace(*me, 15, 0, wallId), wall);
  // The same place as the line above, where the two do overlap; placeFree takes notice of solid
  // instances alone.
  EXPECT_TRUE(c.placeFree(*me, 15, 0));
  wall->solid = true;
  EXPECT_FALSE(c.placeFree(*me, 15, 0));
}

TEST_F(MotionCollisionTest, ScaledAndMirroredMasks) {
  auto* wall = make<obj_wall>(0, 0, block);
  wall->image_xscale = -2;  // mirrored: covers x -20..-1
  auto& c = game->collision();
  EXPECT_NE(c.collisionPoint(-15, 5, engine::objectId<obj_wall>(), true, nullptr), nullptr);
  // This point would be inside the wall if the minus sign of the scale were ignored.
  EXPECT_EQ(c.collisionPoint(5, 5, engine::objectId<obj_wall>(), true, nullptr), nullptr);
  wall->image_xscale = 1;
  wall->mask_index = diamond;  // a mask apart from the drawn sprite
  EXPECT_NE(c.collisionPoint(0.5, 0.5, engine::objectId<obj_wall>(), true, nullptr), nullptr);
  // Inside the 4 x 4 box but on pixel (1, 0), which is empty. The next check passes false for the
  // precise test, so the box alone counts and the same point hits.
  EXPECT_EQ(c.collisionPoint(1.5, 0.5, engine::objectId<obj_wall>(), true, nullptr), nullptr);
  EXPECT_NE(c.collisionPoint(1.5, 0.5, engine::objectId<obj_wall>(), false, nullptr), nullptr);
  EXPECT_NE(c.collisionPoint(3.5, 3.5, engine::objectId<obj_wall>(), true, nullptr), nullptr);
}

TEST_F(MotionCollisionTest, ShapesAgainstPreciseMasks) {
  auto* wall = make<obj_wall>(100, 100, diamond);
  // Each mask pixel grows to a 10 x 10 square, so the two solid ones touch neither each other nor
  // the middle.
  wall->image_xscale = wall->image_yscale = 10;  // solid 100..109 and 130..139
  const engine::ObjectId w = engine::objectId<obj_wall>();
  auto& c = game->collision();
  // Each query runs while the table is being built. For the circles, the solid corners nearest to
  // (120, 120) are (110, 110) and (130, 130), about 14.1 away, so radius 8 misses and 16 hits.
  const struct {
    const char* name;
    bool hit;
    bool got;
  } cases[] = {
      {"rect on the solid corner", true, c.collisionRectangle(105, 105, 106, 106, w, true, nullptr) != nullptr},
      {"rect in the hole", false, c.collisionRectangle(115, 115, 125, 125, w, true, nullptr) != nullptr},
      {"rect in the hole, boxes only", true, c.collisionRectangle(115, 115, 125, 125, w, false, nullptr) != nullptr},
      {"line across the hole", false, c.collisionLine(112, 128, 128, 112, w, true, nullptr) != nullptr},
      {"line along the diagonal", true, c.collisionLine(100, 100, 139, 139, w, true, nullptr) != nullptr},
      {"circle in the hole", false, c.collisionCircle(120, 120, 8, w, true, nullptr) != nullptr},
      {"circle reaching a corner", true, c.collisionCircle(120, 120, 16, w, true, nullptr) != nullptr},
      {"circle outside", false, c.collisionCircle(80, 80, 5, w, true, nullptr) != nullptr},
  };
  for (const auto& k : cases) EXPECT_EQ(k.got, k.hit) << k.name;
  // The same rectangle hits in the first case; leaving out the one wall there is makes it miss.
  EXPECT_EQ(c.collisionRectangle(105, 105, 106, 106, w, true, wall), nullptr);  // notme
}

TEST_F(MotionCollisionTest, RotatedMaskCollides) {
  auto* bar = make<obj_wall>(50, 50, block);
  bar->image_xscale = 4;  // 40 x 10 bar from its top-left origin
  bar->image_angle = 90;  // now points up: x 50..60, y 10..50
  auto& c = game->collision();
  const engine::ObjectId w = engine::objectId<obj_wall>();
  EXPECT_NE(c.collisionPoint(55, 20, w, true, nullptr), nullptr);
  // Without the rotation the bar would cover x 50..90 and y 50..60, so this point would hit if the
  // angle were ignored.
  EXPECT_EQ(c.collisionPoint(80, 55, w, true, nullptr), nullptr);
}

TEST_F(MotionCollisionTest, FrameMasksAreHollow) {
  auto* box = make<obj_wall>(100, 100, ring);
  // The sprite's origin is its centre, so it grows evenly around (100, 100) and its 2-pixel band
  // becomes 4 wide.
  box->image_xscale = box->image_yscale = 2;  // band 80..84 and 116..120, hollow 84..116
  auto* me = make<obj_mover>(0, 0, block);
  auto& c = game->collision();
  const engine::ObjectId w = engine::objectId<obj_wall>();
  const struct {
    const char* name;
    double x, y;
    bool hit;
  } cases[] = {
      {"in the middle of the hollow", 95, 95, false},
      {"against the left band", 84, 95, false},
      {"a pixel into the left band", 83, 95, true},
      {"against the right band", 106, 95, false},
      {"a pixel into the right band", 107, 95, true},
      {"a pixel into the bottom band", 95, 107, true},
      {"outside", 60, 60, false},
      {"over the whole frame", 78, 78, true},
  };
  // The block is 10 wide: at x 106 its right edge lies on 116, where the band begins, and does not
  // overlap; at 107 it reaches one pixel in.
  for (const auto& k : cases) EXPECT_EQ(c.placeMeeting(*me, k.x, k.y, w), k.hit) << k.name;
  EXPECT_NE(c.collisionPoint(81, 100, w, true, nullptr), nullptr);
  EXPECT_EQ(c.collisionPoint(100, 100, w, true, nullptr), nullptr);
}

TEST_F(MotionCollisionTest, FrameAgainstBoxMatchesThePixelWalk) {
  auto* box = make<obj_wall>(100, 100, ring);
  box->image_xscale = 2;
  // The frame is now 30 high around y 100, with bands 3 high at top and bottom and 4 wide at the
  // sides.
  box->image_yscale = -1.5;  // mirrored and not a whole scale
  auto* me = make<obj_mover>(0, 0, block);
  auto& c = game->collision();
  const engine::ObjectId w = engine::objectId<obj_wall>();
  // The fractional steps move the block through many offsets to the pixel grid, across both bands
  // and the hollow.
  for (double x = 70; x < 125; x += 0.35)
    for (double y = 80; y < 120; y += 0.7) {
      // The rule: some pixel centre of the block lies on the band.
      bool walked = false;
      // Starts at the centre of the pixel that holds the block's edge. That centre can lie before
      // the edge: at y 80.7 the first is 80.5, which the test py >= y then leaves out.
      for (double py = std::floor(y) + 0.5; py < y + 10 && !walked; py += 1)
        for (double px = std::floor(x) + 0.5; px < x + 10 && !walked; px += 1)
          walked = px >= x && py >= y && c.containsPoint(*box, px, py);
      // Stops at the first mismatch, since one error in the rule would otherwise be reported for a
      // great many positions.
      ASSERT_EQ(c.placeMeeting(*me, x, y, w), walked) << "block at " << x << ", " << y;
    }
}

TEST_F(MotionCollisionTest, CollisionEventsFireWhileOverlapping) {
  auto* wall = make<obj_wall>(20, 0, block);
  auto* t = make<obj_toucher>(0, 0, block);
  t->setHspeed(6);
  game->step();  // x 6: apart
  EXPECT_TRUE(t->touched.empty());
  // The block now covers 12 up to 22. The event comes in the same step as the move that caused the
  // overlap, and once for that step.
  game->step();  // x 12: overlaps 20..29
  ASSERT_EQ(t->touched.size(), 1u);
  EXPECT_EQ(t->touched[0], wall->id);
}

TEST(RealTest, ToleranceMakesTenthsAddUp) {
  double v = 0;
  // In doubles ten additions of 0.1 end just below 1.0, so a plain == would fail and a plain <
  // would be true.
  for (int i = 0; i < 10; ++i) v += 0.1;
  EXPECT_TRUE(engine::req(v, 1.0));
  EXPECT_TRUE(engine::rge(v, 1.0));
  EXPECT_FALSE(engine::rlt(v, 1.0));
  // The tolerance must stay small enough that a real difference of 0.01 still counts as less.
  EXPECT_TRUE(engine::rlt(0.99, 1.0));
}

}  // namespace
