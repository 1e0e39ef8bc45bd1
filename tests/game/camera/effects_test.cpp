// The one-shot effects and the room props that do more than animate.
#include <gtest/gtest.h>

#include <vector>

#include "frame/audio/audio_wrappers.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/effects/effects_anim.hpp"
#include "overworld/effects/effects_blocktree.hpp"
#include "overworld/effects/effects_dust.hpp"
#include "overworld/effects/effects_props.hpp"
#include "overworld/player/interaction.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "tests/game/camera/camera_fixture.hpp"

namespace korvanith {
namespace {

using namespace camera_test;

// The y is fixed at 100, which the sideways shake test relies on when it checks that y does not
// change.
obj_marker* aMarker(CameraGame& g, double x) { return scr_marker(x, 100, g.game().sprites().get("spr_solidblock")); }

// At a framespeed of 1 the target shows images 0 to 3 in four steps, beginning with 0 in the
// first. The anim removes itself in the step that shows the last image, and the target keeps that
// image.
TEST(EffectsAnim, PlaysOnTheTargetWhichKeepsTheLastFrame) {
  CameraGame g;
  g.start("");
  auto* target = aMarker(g, 100);
  auto* anim = g.game().world().create<obj_anim>(0, 0);
  anim->sprite_index = g.game().sprites().get("spr_castle_torch");  // four frames
  anim->target = target->id;
  anim->framespeed = 1;
  // This starts the animation, so the sprite, the target and the speed are set before it. An anim
  // that is not started is removed in the next step, as the next test shows.
  anim->eventUser(0);
  const engine::InstanceId id = anim->id;
  const std::vector<double> frames = {0, 1, 2, 3};
  for (size_t i = 0; i < frames.size(); ++i) {
    g.step();
    EXPECT_EQ(target->image_index, frames[i]) << "frame " << i + 1;
    EXPECT_EQ(target->sprite_index, g.game().sprites().get("spr_castle_torch"));
    EXPECT_EQ(g.game().world().find(id) != nullptr, i + 1 < frames.size()) << "frame " << i + 1;
  }
  g.step(3);
  EXPECT_EQ(target->image_index, 3);
  // With a speed of 0 the target does not go on animating the sprite it was left with.
  EXPECT_EQ(target->image_speed, 0);
}

TEST(EffectsAnim, NotStartedOrWithoutItsTargetItGoesAtOnce) {
  CameraGame g;
  g.start("");
  auto* idle = g.game().world().create<obj_anim>(0, 0);
  // The ids are kept because the instances are expected to go: a lookup by id then gives null,
  // where the old pointer could not be used.
  const engine::InstanceId idleId = idle->id;
  auto* target = aMarker(g, 100);
  auto* orphan = g.game().world().create<obj_anim>(0, 0);
  orphan->target = target->id;
  orphan->framespeed = 0.5;
  orphan->eventUser(0);
  const engine::InstanceId orphanId = orphan->id;
  g.step();
  EXPECT_EQ(g.game().world().find(idleId), nullptr);
  // The orphan has to outlive a step with its target present, so that its removal below can be put
  // down to the loss of the target.
  ASSERT_NE(g.game().world().find(orphanId), nullptr);
  target->destroy();
  g.step();
  EXPECT_EQ(g.game().world().find(orphanId), nullptr);
}

// The amount is reduced before each swing, and the first swing goes left: 10 less 2 gives 100 - 8
// = 92, then 100 + 6 = 106, 96, 102 and 100. The shaker goes in the frame where the amount reaches
// 0, which leaves the target exactly where it began.
TEST(EffectsShakeObj, ShakesSidewaysAndEndsAtTheStart) {
  struct Case {
    double amount, reduct;
    std::vector<double> xs;
  };
  for (const Case& c : {Case{10, 2, {92, 106, 96, 102, 100}}, Case{4, 1, {97, 102, 99, 100}}}) {
    SCOPED_TRACE(c.amount);
    CameraGame g;
    g.start("");
    auto* target = aMarker(g, 100);
    auto* shake = g.game().world().create<obj_shakeobj>(0, 0);
    shake->shakeamt = c.amount;
    shake->shakereduct = c.reduct;
    shake->target = target->id;
    shake->eventUser(0);
    const engine::InstanceId id = shake->id;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      g.step();
      EXPECT_EQ(target->x, c.xs[i]) << "frame " << i + 1;
      EXPECT_EQ(target->y, 100);
      EXPECT_EQ(g.game().world().find(id) != nullptr, i + 1 < c.xs.size()) << "frame " << i + 1;
    }
  }
}

// The pile raises a ball at frame 2 and then ten frames later, 60 right of and 20 below its own
// corner. Breaking it stops the balls, throws twelve pieces, shakes the screen and holds the
// player for a few frames.
TEST(EffectsDustPile, RaisesDustUntilBrokenOnce) {
  CameraGame g;
  g.start("inst obj_dustpile 200 200\n");
  auto* pile = g.game().world().first<obj_dustpile>();
  ASSERT_NE(pile, nullptr);
  auto& world = g.game().world();
  g.step();
  EXPECT_EQ(world.count<obj_dustball>(), 0);
  g.step();  // frame 2: the first ball
  ASSERT_EQ(world.count<obj_dustball>(), 1);
  EXPECT_EQ(world.first<obj_dustball>()->xstart, 260);
  EXPECT_EQ(world.first<obj_dustball>()->ystart, 220);
  g.step(9);
  EXPECT_EQ(world.count<obj_dustball>(), 1);
  g.step();  // frame 12
  EXPECT_EQ(world.count<obj_dustball>(), 2);

  // No step lies between this call and the checks, so the break takes effect within the
  // interaction itself.
  scr_interact(*pile);
  EXPECT_EQ(global().interact, 1);
  EXPECT_TRUE(world.exists<obj_shake>());
  EXPECT_EQ(world.count<obj_dustball_pilebreak>(), 12);
  EXPECT_TRUE(snd_is_playing("snd_dustpile_break"));
  for (int frame = 1; frame <= 6; ++frame) {
    g.step();
    // The hold is released in the sixth frame after the break.
    EXPECT_EQ(global().interact, frame < 6 ? 1 : 0) << "frame " << frame;
  }
  // A second break would show here as interact back at 1 and 24 pieces.
  scr_interact(*pile);  // a broken pile does nothing more
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(world.count<obj_dustball_pilebreak>(), 12);
  g.step(34);  // the pieces last 40 steps; the last ball rose at frame 12
  EXPECT_EQ(world.count<obj_dustball_pilebreak>(), 0);
  // This is frame 82. The ball of frame 12 lives 55 frames and is long gone, while a pile still
  // raising one every ten frames would have some in the air.
  g.step(30);
  EXPECT_EQ(world.count<obj_dustball>(), 0);  // no more balls since the break
}

TEST(EffectsParticles, RemoveThemselvesWhenDone) {
  struct Case {
    const char* name;
    engine::ObjectId object;
    int life;  // frames after their creation between frames
  };
  const Case cases[] = {
      {"slide dust", engine::objectId<obj_slidedust>(), 10},
      {"dust ball", engine::objectId<obj_dustball>(), 55},
      {"pile piece", engine::objectId<obj_dustball_pilebreak>(), 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraGame g;
    g.start("");
    const engine::InstanceId id = g.game().world().create(c.object, 300, 300)->id;
    // Stopping one step short of the life pins the exact frame of the removal, not just that it
    // happens.
    g.step(c.life - 1);
    EXPECT_NE(g.game().world().find(id), nullptr);
    g.step();
    EXPECT_EQ(g.game().world().find(id), nullptr);
  }
}

// At half an image a step the four images last eight steps: after seven the index is 3.5, still on
// the last image, and the eighth reaches the end.
TEST(EffectsAnimation, GoesWhenItsAnimationEnds) {
  CameraGame g;
  g.start("");
  auto* a = g.game().world().create<obj_animation>(100, 100);
  a->sprite_index = g.game().sprites().get("spr_castle_torch");  // four frames
  a->image_speed = 0.5;
  const engine::InstanceId id = a->id;
  g.step(7);
  EXPECT_NE(g.game().world().find(id), nullptr);
  g.step();
  EXPECT_EQ(g.game().world().find(id), nullptr);
}

TEST(EffectsProps, TheWobbleStartsOnceWhenThePlayerPasses) {
  struct Case {
    double playerX;
    bool wobbles;
  };
  // The thing stands at x 300: strictly between 290 and 350.
  for (const Case c : {Case{290, false}, Case{291, true}, Case{349, true}, Case{350, false}}) {
    SCOPED_TRACE(c.playerX);
    CameraGame g;
    // The player stays at y 0, well above the thing at y 200, and still sets it off from the right
    // x.
    g.start("inst obj_wobblything 300 200\ninst obj_mainchara 0 0\n");
    g.game().world().first<obj_mainchara>()->x = c.playerX;
    g.step();
    auto* thing = g.game().world().first<obj_wobblything>();
    EXPECT_EQ(thing->image_speed, c.wobbles ? 0.2 : 0);
    EXPECT_EQ(snd_is_playing("snd_wobble"), c.wobbles);
  }
}

TEST(EffectsProps, ThePaintingMarksItselfOnceAndHoldsNobody) {
  CameraGame g;
  g.start("inst obj_bluhpainting 100 100\n");
  auto* painting = g.game().world().first<obj_bluhpainting>();
  ASSERT_NE(painting, nullptr);
  EXPECT_TRUE(painting->visible);
  scr_interact(*painting);
  EXPECT_EQ(painting->bluh, 1);
  EXPECT_EQ(painting->image_index, 1);
  EXPECT_EQ(global().interact, 0);
  EXPECT_TRUE(snd_is_playing("snd_bluh_mark"));
  // The first sound is stopped so that the check after the second interaction can only find a
  // newly started one.
  snd_stop("snd_bluh_mark");
  scr_interact(*painting);
  EXPECT_FALSE(snd_is_playing("snd_bluh_mark"));
}

// The house's image follows from the quarter of the room it stands in: 0 upper left, 1 upper
// right, 2 lower left, 3 lower right. The torch's sprite follows from the room, so the same object
// is white in room_cc_1f.
TEST(EffectsProps, HousesByQuarterAndTorchesByRoom) {
  CameraGame g;
  g.start("inst obj_castle_house 100 100\ninst obj_castle_house 700 100\ninst obj_castle_house 100 560\n"
          "inst obj_castle_house 700 600\ninst obj_castle_torch 0 0\n");
  std::vector<double> frames;
  // The expected order relies on the houses being visited in the order in which the room lists
  // them.
  g.game().world().with<obj_castle_house>([&](obj_castle_house& h) { frames.push_back(h.image_index); });
  EXPECT_EQ(frames, (std::vector<double>{0, 1, 2, 3}));
  EXPECT_EQ(g.game().world().first<obj_castle_torch>()->sprite_index, g.game().sprites().get("spr_castle_torch"));
  CameraGame castle;
  castle.start("inst obj_castle_torch 0 0\n", 1280, 960, "room_cc_1f");
  EXPECT_EQ(castle.game().world().first<obj_castle_torch>()->sprite_index,
            castle.game().sprites().get("spr_castle_torch_white"));
}

// For spec 1 the shade rises with d, for spec 2 it falls, and both stay within 0 to 1. The small
// tolerance allows for decimal fractions that have no exact binary form.
TEST(EffectsBlockTree, ShadeByKind) {
  struct Case {
    double spec, d, shade;
  };
  const Case cases[] = {{0, 1, 0},     {1, 0, 0},      {1, 0.8, 0.4}, {1, 1, 0.7},
                        {1, 2, 1},     {2, 0, 1},      {2, 0.9, 0.4}, {2, 1, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(blockTreeShade(c.spec, c.d), c.shade, 1e-9) << c.spec << " at " << c.d;
}

// The tree's cycle takes 48 frames. A piece, which is an obj_marker, appears at frame 20, is fully
// opaque by frame 30 and is gone by frame 48, when the timer is back at 0. At a shade of 0.8 no
// piece is made, but the timer runs through the same cycle.
TEST(EffectsBlockTree, DropsAPieceThatFadesInAndGoes) {
  struct Case {
    double shade;
    bool seen;
  };
  for (const Case c : {Case{0, true}, Case{0.8, false}}) {
    SCOPED_TRACE(c.shade);
    CameraGame g;
    g.start("inst obj_blocktree_bg 300 200\n");
    auto* tree = g.game().world().first<obj_blocktree_bg>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->spec, 0);
    tree->shade = c.shade;
    g.step(19);
    EXPECT_EQ(g.game().world().count<obj_marker>(), 0);
    g.step();
    EXPECT_EQ(g.game().world().count<obj_marker>(), c.seen ? 1 : 0);
    if (c.seen) {
      g.step(10);
      EXPECT_NEAR(g.game().world().first<obj_marker>()->image_alpha, 1, 1e-9);
    }
    // Both cases arrive at frame 48: 19 + 1 + 10 + 18 with a piece, 19 + 1 + 28 without.
    g.step(c.seen ? 18 : 28);  // frame 48
    EXPECT_EQ(g.game().world().count<obj_marker>(), 0);
    EXPECT_EQ(tree->blocktimer, 0);
  }
}

}  // namespace
}  // namespace korvanith
