// The chain thrower, the chains' links and the box without walls.
#include <algorithm>
#include <cmath>

#include "battle/display/effects.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/obj_heart.hpp"
#include "bosses/king/king_bosses.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_chainking);
ENGINE_REGISTER_OBJECT(obj_chainpiece);
ENGINE_REGISTER_OBJECT(obj_nonsolid_growtangle);

namespace {

constexpr double kTossSpeed = 0.5, kIdleSpeed = 0.334;
// The toss runs at half a picture a frame, so the chain leaves about six frames after the start.
constexpr double kThrowFrame = 3;
constexpr double kChainFromX = -24, kChainFromY = 104;
constexpr double kWaveChain = 1, kDragChain = 2;
constexpr double kLaughingDrag = 1;
constexpr double kGrowFrames = 15;
constexpr uint32_t kBoxGreen = 0x00C000;
constexpr double kKeepNear = 5, kKeepFar = 22;
constexpr double kSwayPhase = 0.5, kLinkWobble = 0.2;

}  // namespace

void obj_chainking::onCreate() {
  setKingBulletDefaults(*this);
  active = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  sprite_index = game().sprites().find("spr_chainking_toss");
  image_index = 0;
  image_speed = 0;
}

// The first step starts the toss and its sound. The throw waits for the picture rather than for
// the timer, and `thrown` keeps later pictures, those of the idle sprite included, from throwing a
// second chain.
void obj_chainking::onStep() {
  timer += 1;
  if (engine::req(timer, 1)) {
    image_speed = kTossSpeed;
    snd_play(engine::req(type, kDragChain) && engine::req(subtype, kLaughingDrag) ? "snd_king_laugh" : "snd_toss");
  }
  if (engine::req(thrown, 0) && image_index >= kThrowFrame) {
    thrown = 1;
    snd_play("snd_chain_throw");
    sprite_index = game().sprites().find("spr_chainking_toss_idle");
    image_index = 0;
    image_speed = kIdleSpeed;
    obj_bulletparent* chain = nullptr;
    if (engine::req(type, kWaveChain)) {
      auto* wave = game().world().create<obj_wavechain>(x + kChainFromX, y + kChainFromY);
      wave->type = subtype;
      chain = wave;
    } else {
      auto* drag = game().world().create<obj_finalchain>(x + kChainFromX, y + kChainFromY);
      drag->type = subtype;
      // The drag chain starts no new pull in the last ten frames before this limit, so subtype 1
      // pulls until about frame 290 and the others until about 190.
      drag->maxtimer = engine::req(subtype, 1) ? 300 : 200;
      chain = drag;
    }
    // Comes after the chain's onCreate, so the thrower's bullet values replace the defaults set
    // there.
    scr_bullet_inherit(*this, chain);
  }
}

// Its removal is the end of the throw: the King stands again, the boxes close,
// and a preview that was playing it is ready for the next one.
void obj_chainking::onDestroy() {
  engine::World& world = game().world();
  // Serves both launches: a King or a preview body that is not in the room is simply passed over.
  world.with<obj_king_boss>([](obj_king_boss& king) { king.visible = true; });
  world.with<obj_king_body>([](obj_king_body& body) {
    body.visible = true;
    body.active = 1;
  });
  world.with<obj_growtangle>([](obj_growtangle& box) { box.growcon = growcon::kShrinking; });
  world.with<obj_nonsolid_growtangle>([](obj_nonsolid_growtangle& box) { box.growcon = growcon::kShrinking; });
}

void obj_chainking::walkFields(engine::GlobalsVisitor& v) {
  obj_bulletparent::walkFields(v);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, subtype);
}

void obj_chainpiece::onCreate() {
  active = 0;
  sprite_index = game().sprites().find("spr_chainpiece");
  image_speed = 0;
}

// The sway is added only while drawing and never stored in x and y, which the chain code sets and
// reads. The phase gains 0.5 a drawing, so the one-pixel circle takes about 50 drawings and the
// 0.2 pulse in size about 100.
void obj_chainpiece::onDraw() {
  phase += kSwayPhase;
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  const double wobble = kLinkWobble * std::sin(phase / 8);
  gfx->drawSpriteExt(sprite_index, image_index, x + std::sin(phase / 4), y + std::cos(phase / 4), image_xscale + wobble,
                     image_yscale + wobble, image_angle, image_blend, image_alpha);
}

void obj_nonsolid_growtangle::onCreate() {
  sprite_index = game().sprites().find("spr_battlebg_1");
  image_xscale = image_yscale = 0;
  image_alpha = 0.3;
  image_speed = 0;
  image_blend = kBoxGreen;
  growcon = growcon::kGrowing;
}

// Growing and shrinking share `timer`, so a box told to close while still growing goes back from
// the size it has reached. At timer 5 the share is a third: a third of the full scale, angle 240,
// alpha 0.67, and an afterimage at 0.43. At 15 the angle is a full 360 and the box stands upright.
void obj_nonsolid_growtangle::onStep() {
  const bool growing = engine::req(growcon, growcon::kGrowing) && timer < kGrowFrames;
  const bool shrinking = engine::req(growcon, growcon::kShrinking) && timer > 0;
  if (growing || shrinking) {
    timer += growing ? 1 : -1;
    const double t = timer / kGrowFrames;
    image_xscale = image_yscale = kDarkWorldScale * t;
    image_angle = 180 + 180 * t;
    image_alpha = 0.5 + 0.5 * t;
    obj_afterimage* copy = makeAfterimage(*this);
    copy->depth = depth - 1;
    copy->image_alpha = 1 - image_alpha + 0.1;
  }
  if (engine::req(growcon, growcon::kGrowing) && timer >= kGrowFrames) {
    growcon = growcon::kOpen;
    keep = 1;
  }
  // A box told to shrink while its timer is still 0 goes at once.
  if (engine::req(growcon, growcon::kShrinking) && timer <= 0) destroy();
}

// No walls: the soul is only ever held inside, so a box that moves carries it.
void obj_nonsolid_growtangle::onEndStep() {
  const double halfW = spriteWidth() / 2, halfH = spriteHeight() / 2;
  game().world().with<obj_heart>([&](obj_heart& soul) {
    const double left = x - halfW, right = x + halfW, top = y - halfH, bottom = y + halfH;
    // A box 150 wide centred on x 300 holds soul.x between 230 and 353; the far margin is larger
    // because the soul's position is its corner, not its middle. Below a width of 27 the upper
    // limit would fall under the lower one, which std::clamp does not allow, so std::max raises it
    // and the soul is pinned near the left or top edge.
    soul.x = std::clamp(soul.x, left + kKeepNear, std::max(left + kKeepNear, right - kKeepFar));
    soul.y = std::clamp(soul.y, top + kKeepNear, std::max(top + kKeepNear, bottom - kKeepFar));
  });
}

void obj_nonsolid_growtangle::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  // Image 1 goes down first so that image 0 lies over it.
  gfx->drawSpriteExt(sprite_index, 1, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
  gfx->drawSpriteExt(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

void obj_nonsolid_growtangle::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, growcon);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, keep);
  ENGINE_FIELD(v, megakeep);
}

}  // namespace korvanith
