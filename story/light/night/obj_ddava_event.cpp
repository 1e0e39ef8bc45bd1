/*
 * Runs a long scene as a table of rows picked by con, with per-frame helpers for the stretches
 * that need motion or counting between rows. onStep plays the table and then lets the keys act;
 * onDraw paints Dava and, once heartwagon is set, the wagon in layers. timer(n, t) sets con to n
 * and the step alarm adds 1 after t frames, so 33.1 leads to row 34.1 and 37.2 to row 38.2. Rows
 * pass positions on through remx, goalx, stepx and their y partners, so each relies on an earlier
 * row having set them.
 */
#include "story/light/night/obj_ddava_event.hpp"

#include <algorithm>

#include "battle/display/effects.hpp"
#include "battle/mercy/effect_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kBedX = 226, kBedY = 85;
constexpr double kWagonX = 235, kWagonY = 165;
constexpr double kStandX = 158, kStandY = 125;  // where Dava stands between the crawl and the wagon
constexpr double kCrawlX = 153, kCrawlY = 125;
constexpr double kCrawlSteps = 8;
constexpr double kWalkSteps = 100, kFootstepEvery = 20, kFootstepAt = 10;
constexpr double kUnderBedDepth = 100000;
constexpr double kCageReach = 4;
constexpr double kGrabLurch = 13, kGrabTear = 14;
constexpr double kScreamCycle = 8;
constexpr double kBurstFrame = 2, kThrowFrame = 5;
constexpr double kCoverScale = 700;
constexpr uint32_t kRed = 0x0000FF, kBlack = 0x000000;

using Self = obj_ddava_event;

// A small sideways shake of Dava himself.
scene::Action smallShake() {
  return scene::does<Self>([](Self& d) { scr_minishakeobj(d); });
}
// The sprite is looked up when the row runs, not when the table is built. The lambda keeps just
// the pointer, so the name has to outlive the static table, as a string literal does.
scene::Action pose(const char* sprite, double frame, double speed) {
  return scene::does<Self>([sprite, frame, speed](Self& d) {
    d.sprite_index = d.game().sprites().get(sprite);
    d.image_index = frame;
    d.image_speed = speed;
  });
}
scene::Action remember() {
  return scene::does<Self>([](Self& d) {
    d.remx = d.x;
    d.remy = d.y;
  });
}
scene::Action backToRemembered() {
  return scene::does<Self>([](Self& d) {
    d.x = d.remx;
    d.y = d.remy;
  });
}
scene::Action standAt(double x, double y) {
  return scene::does<Self>([x, y](Self& d) {
    d.x = x;
    d.y = y;
  });
}

}  // namespace

void obj_ddava_event::onCreate() {
  x = kBedX;
  y = kBedY;
  sprite_index = game().sprites().get("spr_ddava_bedstruggle");
  image_index = 0;
  image_speed = 0;
  wagon = scr_marker(kWagonX, kWagonY, game().sprites().get("spr_wheelbarrow_parts"))->id;
  con = 0;
  // Dava is this object; the room's player stands hidden and still, so that
  // neither it nor the field menu answers the keys.
  if (auto* p = game().world().first<obj_mainchara>()) p->visible = false;
  global().interact = 1;
}

// Each beat sets its next value and the step timer, which then adds 1.
const scene::Scene& obj_ddava_event::night() {
  using namespace scene;
  // Binds the member, not its present id: the table below is built once and shared, so the id has
  // to be read from the instance that is playing.
  const Actor cart = held(&Self::wagon);
  static const Scene kNight{
      {
          {0, {}, timer(1, 90)},
          {2, {animate(self(), 0.25)}, timer(3, 12)},
          {4, {halt(self())}, timer(5, 70)},
          {6, {animate(self(), 0.334)}, timer(7, 20)},
          {8, {halt(self()), remember(), does<Self>([](Self& d) { d.shaketimer = 0; })}, timer(9, 70)},
          {10, {animate(self(), 0.5)}, timer(11, 60)},
          // out of bed
          {12,
           {does<Self>([](Self& d) {
              // Starting from the remembered place drops whatever offset the last jitter left. He
              // then slides left at 6 a frame, slowed by 0.3 each frame, for 7 frames before
              // gravity sets in.
              d.x = d.remx + 10;
              d.y = d.remy + 20;
              obj_marker* bed = scr_marker(d.remx, d.remy, d.game().sprites().get("spr_ddava_underbed"));
              bed->depth = kUnderBedDepth;
              d.underbed = bed->id;
              d.setHspeed(-6);
              d.friction = 0.3;
            }),
            pose("spr_ddava_ground", 2, 0), sound("snd_ddava_lurch")},
           timer(13, 7)},
          {14,
           {does<Self>([](Self& d) {
             d.gravity = 1;
             d.gravity_direction = 270;
           })},
           timer(15, 5)},
          {16,
           {does<Self>([](Self& d) {
              // The fall stops at once, but the sideways speed is kept and wears off at 0.4 a
              // frame. Row 18 sets a fixed place, so it does not matter just where the slide ends.
              d.gravity = 0;
              d.friction = 0.4;
              d.setVspeed(0);
              d.image_index = 0;
            }),
            sound("snd_impact"), shake()},
           timer(17, 90)},
          {18, {pose("spr_ddava_ground", 1, 0), standAt(180, 119), smallShake()}, timer(19, 90)},
          {20,
           {sound("snd_ddava_rise"), pose("spr_ddava_dl", 0, 0), does<Self>([](Self& d) {
              d.x += 5;
              d.y -= 12;
            }),
            smallShake()},
           timer(21, 60)},
          // the crawl, an eighth of the way a step
          {22,
           {does<Self>([](Self& d) {
             // Row 18's 180, 119 and row 20's shift put him at 185, 107, so a step is (153 - 185)
             // / 8 = -4 across and (125 - 107) / 8 = 2.25 down.
             d.goalx = kCrawlX;
             d.goaly = kCrawlY;
             d.stepmax = kCrawlSteps;
             d.stepcycle = 0;
             d.stepx = (d.goalx - d.x) / d.stepmax;
             d.stepy = (d.goaly - d.y) / d.stepmax;
           })},
           timer(23, 50)},
          {24,
           {does<Self>([](Self& d) {
              d.x += d.stepx;
              d.y += d.stepy;
              d.image_index = 1;
            }),
            sound("snd_ddava_step"), smallShake()},
           timer(25, 15)},
          {26,
           {does<Self>([](Self& d) {
             d.image_index = 0;
             d.stepcycle += 1;
           })},
           {},
           pick([](Context& c) {
             // Going back to 23 leads to row 24 again, so one crawl step takes 15 + 20 frames. The
             // count is raised before this test, which makes it eight steps in all.
             const Self& d = c.as<Self>();
             return engine::rge(d.stepcycle, d.stepmax) ? timer(27, 30) : timer(23, 20);
           })},
          {28,
           {standAt(kStandX, kStandY), smallShake(), pose("spr_ddava_dr", 0, 0), sound("snd_ddava_step")},
           timer(29, 60)},
          // the soul torn out
          {30, {pose("spr_ddava_readyhand", 0, 0.1)}, timer(31, 150)},
          {32, {animate(self(), 0)}, timer(33, 30)},
          {34,
           {pose("spr_ddava_grabheart", 0, 0.25), remember(), does<Self>([](Self& d) {
              // Both counters have to start at 0: soulGrab looks for exact counts, and screaming
              // takes its first cry from htimer becoming 1.
              d.animtimer = 0;
              d.htimer = 0;
            })},
           timer(33.1, 20)},
          {34.1, {pose("spr_ddava_grabscream", 0, 0.4), smallShake()}, timer(35, 60)},
          {36, {backToRemembered(), pose("spr_ddava_pullheart", 0, 0.334)}, timer(37, 20)},
          {38, {animate(self(), 0)}, timer(37.1, 30)},
          {38.1, {pose("spr_ddava_glowheart", 0, 0.2), sound("snd_soul_shatter")}, timer(37.2, 30)},
          {38.2, {animate(self(), 0)}, timer(39, 70)},
          // to the wagon, in a hundred steps
          {40,
           {standAt(kStandX, kStandY), pose("spr_ddava_heartwalk", 0, 0.1), does<Self>([](Self& d) {
              // With the wagon where it was made, the goal is 235 - 47 = 188 by 165 - 9 = 156, and
              // a step is 30 / 100 = 0.3 across and 31 / 100 = 0.31 down.
              const engine::Instance* w = d.game().world().find(d.wagon);
              d.goalx = (w ? w->x : kWagonX) - 47;
              d.goaly = (w ? w->y : kWagonY) - 9;
              d.stepx = (d.goalx - d.x) / kWalkSteps;
              d.stepy = (d.goaly - d.y) / kWalkSteps;
              d.steps = 0;
              d.samt = 0;
            })},
           to(41)},
          {41,
           {},
           until([](Context& c) { return c.as<Self>().walkStep(1); }),
           {does<Self>([](Self& d) {
              // The wait above is also the motion, since asking walkStep moves him. Setting the
              // goal itself clears the rounding left by a hundred additions.
              d.x = d.goalx;
              d.y = d.goaly;
            }),
            halt(self())},
           timer(52, 40)},
          {53, {scene::visible(cart, false), pose("spr_ddava_heartthrow", 0, 0.25)}, timer(54, 40)},
          {55, {does<Self>([](Self& d) { d.heartwagon = 1; }), pose("spr_ddava_heartthrow_post", 0, 0)}, timer(56, 30)},
          // and back
          {57,
           {pose("spr_ddava_ul", 0, 0), does<Self>([](Self& d) {
              // Measured from the standing place to the wagon, as on the way out, so the steps
              // keep their sign and walkStep(-1) subtracts them. goalx and goaly still hold row
              // 40's values.
              d.stepx = (d.goalx - kStandX) / kWalkSteps;
              d.stepy = (d.goaly - kStandY) / kWalkSteps;
              d.x = d.goalx;
              d.y = d.goaly;
              d.steps = 0;
              d.samt = 0;
            })},
           timer(58, 30)},
          {59,
           {animate(self(), 0.1)},
           until([](Context& c) { return c.as<Self>().walkStep(-1); }),
           {halt(self())},
           timer(60, 30)},
          {61, {pose("spr_ddava_ur_pullknife", 0, 0)}, timer(62, 30)},
          {63, {animate(self(), 0.1)}, timer(64, 285)},
          {65,
           {does<Self>([](Self& d) {
              obj_marker* e = scr_marker(d.x + 15, d.y + 9, d.game().sprites().get("spr_ddava_eyeflash"));
              e->image_blend = kRed;
              e->image_speed = 0.2;
              d.eyeflash = e->id;
              d.image_speed = 0;
            }),
            sound("snd_soul_shatter")},
           timer(66, 25)},
          {67, {scene::destroy(held(&Self::eyeflash))}, timer(68, 60)},
          {69,
           {does<Self>([](Self& d) {
             // Tinting a white picture black gives a black sheet. The low depth of -1000 draws it
             // in front of everything with a greater one.
             obj_marker* p = scr_marker(-10, -10, d.game().sprites().get("spr_pxwhite"));
             p->image_blend = kBlack;
             p->image_xscale = kCoverScale;
             p->image_yscale = kCoverScale;
             p->depth = -1000;
             d.pix = p->id;
           })},
           timer(70, 60)},
          {71, {gotoRoom("PLACE_LOGO")}, stay()},
      },
      {
          {11, {does(&Self::jitterInBed)}},
          {33.1, {does(&Self::soulGrab)}},
          {35, {does(&Self::screaming)}},
          {37, {does(&Self::soulBurst)}},
          {54, {does(&Self::throwLands)}},
      }};
  return kNight;
}

void obj_ddava_event::onStep() {
  playScene(night());
  moveTheCagedSoul();
}

// Only presses count, so a held key moves the soul once.
void obj_ddava_event::moveTheCagedSoul() {
  if (!engine::truthy(heartwagon)) return;
  if (left_p()) heartx = std::max(-kCageReach, heartx - 1);
  if (right_p()) heartx = std::min(kCageReach, heartx + 1);
  if (down_p()) hearty = std::min(kCageReach, hearty + 1);
  if (up_p()) hearty = std::max(-kCageReach, hearty - 1);
}

// The reach grows by 0.05 a frame, so after the 60 frames of con 11 shaketimer is about 3 and he
// strays up to 1.5 sideways and 0.75 up or down. Subtracting one draw from another centres the
// jitter, and starting from remx, not x, keeps it from drifting.
void obj_ddava_event::jitterInBed() {
  engine::Random& r = game().random();
  shaketimer += 0.05;
  x = remx + r.random(shaketimer / 2) - r.random(shaketimer / 2);
  y = remy + r.random(shaketimer / 4) - r.random(shaketimer / 4);
}

// Runs each frame while con is 33.1, a stretch of 20 frames, so counts 13 and 14 are each met
// once.
void obj_ddava_event::soulGrab() {
  animtimer += 1;
  if (engine::req(animtimer, kGrabLurch)) snd_play("snd_ddava_lurch");
  if (engine::req(animtimer, kGrabTear)) {
    snd_play("snd_ddava_grab");
    snd_play("snd_hurt");
    game().world().create<obj_shake>(0, 0);
    scr_minishakeobj(*this);
  }
}

// htimer goes from 1 to 8 and back to 1, so the cry comes on calls 1, 9, 17 and so on. Row 36 puts
// him back on the remembered place afterwards.
void obj_ddava_event::screaming() {
  htimer = htimer >= kScreamCycle ? 1 : htimer + 1;
  if (engine::req(htimer, 1)) snd_play("snd_hurt");
  engine::Random& r = game().random();
  x = remx + r.random(0.8) - r.random(0.8);
  y = remy + r.random(0.8) - r.random(0.8);
}

void obj_ddava_event::soulBurst() {
  if (engine::truthy(gnoise) || engine::rlt(image_index, kBurstFrame)) return;
  gnoise = 1;
  game().world().create<obj_heartburst>(x + 2, y + 10);
  snd_play("snd_ddava_grab");
  snd_play("snd_soul_shatter");
}

// The picture has to be exactly 5. Row 53's speed of 0.25 gets there in 20 steps, and 5.25 no
// longer matches; a speed of 0.334 would go from 4.676 to 5.01 and pass it by.
void obj_ddava_event::throwLands() {
  if (!engine::req(image_index, kThrowFrame)) return;
  snd_play("snd_impact");
  snd_play("snd_hurt");
  snd_play("snd_clank");
  game().world().create<obj_shake>(0, 0);
}

// One step of a hundred-step walk, forward (1) or back (-1), with a footstep
// at the 10th, 30th ... 90th; true once the hundredth is done.
bool obj_ddava_event::walkStep(double toward) {
  x += toward * stepx;
  y += toward * stepy;
  steps += 1;
  samt = samt + 1 >= kFootstepEvery ? 0 : samt + 1;
  if (engine::req(samt, kFootstepAt)) snd_play("snd_ddava_step");
  return engine::rge(steps, kWalkSteps);
}

void obj_ddava_event::onDraw() {
  engine::Game& g = game();
  g.drawSpriteExt(sprite_index, image_index, x, y, 1, 1, 0, engine::kWhite, 1);
  if (!engine::truthy(heartwagon)) return;
  // Row 53 hid the wagon's marker, but it still gives the place where the parts are drawn.
  const engine::Instance* w = g.world().find(wagon);
  const double wx = (w ? w->x : kWagonX) + 5, wy = (w ? w->y : kWagonY) + 1;
  const engine::SpriteIndex parts = g.sprites().get("spr_wheelbarrow_parts");
  // The drawing order makes the depth: part 4 lies behind, part 3 moves with heartx and hearty,
  // and parts 2 and 1 cover it, so the soul appears inside the cage.
  g.drawSpriteExt(parts, 4, wx, wy, 1, 1, 0, engine::kWhite, 1);
  g.drawSpriteExt(parts, 3, wx + heartx, wy + hearty, 1, 1, 0, engine::kWhite, 1);
  g.drawSpriteExt(parts, 2, wx, wy, 1, 1, 0, engine::kWhite, 1);
  g.drawSpriteExt(parts, 1, wx, wy, 1, 1, 0, engine::kWhite, 1);
}

void obj_ddava_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, wagon);
  ENGINE_FIELD(v, underbed);
  ENGINE_FIELD(v, eyeflash);
  ENGINE_FIELD(v, pix);
  ENGINE_FIELD(v, remx);
  ENGINE_FIELD(v, remy);
  ENGINE_FIELD(v, shaketimer);
  ENGINE_FIELD(v, goalx);
  ENGINE_FIELD(v, goaly);
  ENGINE_FIELD(v, stepcycle);
  ENGINE_FIELD(v, steps);
  ENGINE_FIELD(v, gnoise);
  ENGINE_FIELD(v, heartwagon);
  ENGINE_FIELD(v, heartx);
  ENGINE_FIELD(v, hearty);
}

ENGINE_REGISTER_OBJECT(obj_ddava_event);

}  // namespace korvanith
