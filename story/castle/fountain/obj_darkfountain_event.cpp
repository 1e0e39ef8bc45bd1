/*
 * Plays the sealing from one clock, t, which moves one tick per draw and decides what happens and
 * what is shown. Within a draw, siner (and rs after the burst) grows first, the pillar and the
 * shine are drawn, then advance moves the clock, drives the fountain through adjust and eyebody,
 * and raises the two covers, which are painted last over the rest. When t reaches 650, handOver
 * leaves for the light world. No step handler moves the clock, so the sequence runs only while the
 * object is drawn.
 */
#include "story/castle/fountain/obj_darkfountain_event.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"
#include "party/world_switch.hpp"
#include "story/castle/fountain/obj_darkfountain.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_darkfountain_event);

namespace {

constexpr const char* kLightRoom = "room_school_unusedroom";
// Over everything in the room, fades included.
constexpr double kSealingDepth = -200000;
constexpr double kSinerStep = 1.5;
constexpr double kUseSoundAt = 20, kWhitenFrom = 70, kWhitenTo = 240, kSlowTo = 244, kSlowJump = 300;
constexpr double kBurstFrom = 390, kBurstTo = 394, kBurstJump = 400, kBurstSiner = 3;
constexpr double kWhiteFrom = 450, kWhiteStep = 0.02, kBlackFrom = 520, kBlackStep = 0.01, kHandOverAt = 650;
constexpr double kFading = 0.98, kRise = 1;
constexpr double kPillarStep = 0.5;
constexpr int kPillarBands = 11;
constexpr double kCentre = 320, kPillarBottom = 500, kCoverMargin = 10;

}  // namespace

void obj_darkfountain_event::onCreate() {
  sprite_index = game().sprites().get("spr_fountain_shine");
  image_speed = 0;
  depth = kSealingDepth;
  snd_play("snd_great_shine");
}

void obj_darkfountain_event::onDraw() {
  siner += kSinerStep;
  if (t >= kBurstJump) rs += kPillarStep;
  drawPillar();
  drawShine();
  advance();
  drawCovers();
  // An exact match is enough because t holds whole numbers and neither jump passes over 650.
  if (engine::req(t, kHandOverAt)) handOver();
}

// The clock starts at -10 and skips twice, from 240 to 300 and from 390 to 400, so it needs 250 +
// 90 + 250 = 590 draws to reach 650.
void obj_darkfountain_event::advance() {
  engine::World& w = game().world();
  t += 1;
  if (t >= kUseSoundAt && engine::req(soundcon, 0)) {
    snd_play("snd_usefountain");
    soundcon = 1;
  }
  // Runs for 171 ticks, 70 to 240 inclusive: the light rises 171 pixels and eyebody shrinks to
  // about 0.03 of its value. At 240 the next block runs as well and has the last word on adjust.
  if (t >= kWhitenFrom && t <= kWhitenTo) {
    w.with<obj_darkfountain>([](obj_darkfountain& f) {
      f.adjust = obj_darkfountain::kWhitening;
      f.eyebody *= kFading;
    });
    y -= kRise;
  }
  if (t >= kWhitenTo && t <= kSlowTo) {
    w.with<obj_darkfountain>([](obj_darkfountain& f) { f.adjust = obj_darkfountain::kSlowing; });
    t = kSlowJump;
  }
  if (t >= kBurstFrom && t <= kBurstTo) {
    t = kBurstJump;
    // Setting siner back makes drawShine's flash start over, this time together with the pillar.
    siner = kBurstSiner;
    if (engine::rlt(soundcon, 2)) {
      snd_play("snd_revival");
      soundcon = 2;
    }
  }
  // The white cover is full after 50 ticks (t = 499) and the black one after 100 (t = 619), which
  // leaves about 30 black frames before the room changes.
  if (t >= kWhiteFrom) ds2 += kWhiteStep;
  if (t >= kBlackFrom) ds3 += kBlackStep;
}

// Eleven nested bands, the outer ones the faintest.
void obj_darkfountain_event::drawPillar() const {
  engine::Graphics* gfx = game().graphics();
  if (!gfx || t < kBurstJump) return;
  const double oldAlpha = gfx->alpha();
  gfx->setColour(engine::kWhite);
  for (int i = 1; i <= kPillarBands; ++i) {
    const double spread = i * i + rs * i;
    // Band i only gets a positive alpha once rs passes 4i/3: the first after 1.33, the eleventh
    // after 14.67. At rs = 10 the first band reaches 11 pixels to each side at alpha 0.54.
    gfx->setAlpha(rs / 16 - i / 12.0);
    gfx->drawRectangle(kCentre - spread, 0, kCentre + spread, kPillarBottom, false);
  }
  gfx->setAlpha(oldAlpha);
}

// One steady shine gains strength until siner is 8, while two growing copies thin out, gone at
// siner 25.6 and 38.4.
void obj_darkfountain_event::drawShine() const {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  gfx->drawSpriteExt(sprite_index, 0, x, y, 1, 1, 0, engine::kWhite, siner / 8);
  gfx->drawSpriteExt(sprite_index, 0, x, y, siner / 4, siner / 4, 0, engine::kWhite, 1.6 - siner / 16);
  gfx->drawSpriteExt(sprite_index, 0, x, y, siner / 8, siner / 8, 0, engine::kWhite, 1.6 - siner / 24);
}

void obj_darkfountain_event::drawCovers() const {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  const double w = game().room().width + kCoverMargin, h = game().room().height + kCoverMargin;
  const double oldAlpha = gfx->alpha();
  if (t >= kWhiteFrom) {
    gfx->setColour(engine::kWhite);
    gfx->setAlpha(ds2);
    gfx->drawRectangle(-kCoverMargin, -kCoverMargin, w, h, false);
  }
  // Painted after the white so that it darkens a screen already covered.
  if (t >= kBlackFrom) {
    gfx->setColour(engine::kBlack);
    gfx->setAlpha(ds3);
    gfx->drawRectangle(-kCoverMargin, -kCoverMargin, w, h, false);
  }
  gfx->setColour(engine::kWhite);
  gfx->setAlpha(oldAlpha);
}

// Back in the light world with the steps heard again: the elevator rooms
// silenced them, and nothing in the castle after them gives them back.
void obj_darkfountain_event::handOver() {
  GameState& g = global();
  g.entrance = 0;
  g.interact = 1;
  g.flag[flags::kFootstepsMuted] = 0;
  scr_become_light();
  snd_free_all();
  game().world().create<obj_persistentfadein>(0, 0);
  game().gotoRoom(kLightRoom);
}

void obj_darkfountain_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, t);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, rs);
  ENGINE_FIELD(v, ds2);
  ENGINE_FIELD(v, ds3);
  ENGINE_FIELD(v, soundcon);
}

}  // namespace korvanith
