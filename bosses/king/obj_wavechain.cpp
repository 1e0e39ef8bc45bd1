/*
 * Flies a chain from the thrower to the bullet box, shakes box and soul on impact, then swings
 * them in waves while spades cross from the left. Stage 0 is the flight, stage 1 the shake and
 * stage 2 the wave. In the wave only the thrower's height is calculated; links, chain head and box
 * replay it later from `history`. One timer covers all stages, so the fade and the end come at
 * fixed steps.
 */
#include <algorithm>
#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/soul/obj_heart.hpp"
#include "bosses/king/chain_links.hpp"
#include "bosses/king/king_bosses.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_wavechain);

namespace {

constexpr double kFlightSpeed = 10;
// Shake strength for each step. The closing 0 puts soul and box back exactly where they were held.
constexpr double kShakes[] = {12, 10, 8, 6, 4, 2, 0};
constexpr double kSwing = 80;
constexpr double kSpadeSpeed = 4, kSpadeFromLeft = -20;
constexpr double kFadeFrom = 210, kEndAt = 220, kFade = 0.1;
constexpr double kPhaseEnd = 3;
constexpr const char* kRattle = "snd_chain_rattle";
constexpr const char* kHum = "snd_chain_hum";

struct Wave {
  // `period` divides the step count inside the sine, so a full wave takes about 6.28 times as many
  // steps: 44 for a period of 7, 75 for 12.
  double period, spadeEvery, pitch;
  bool calms;  // its swing dies down over the last frames
};
Wave waveOf(double type) {
  if (engine::req(type, 1)) return {10, 18, 0.9, false};
  if (engine::req(type, 2)) return {9, 16, 1, false};
  if (engine::req(type, 3)) return {7, 14, 1, true};
  return {12, 20, 0.8, false};
}
constexpr double kCalming = 0.8;  // the swing's share kept each of the last frames

obj_chainking* thrower() { return engine::Game::current().world().first<obj_chainking>(); }

}  // namespace

void obj_wavechain::onCreate() {
  setKingBulletDefaults(*this, 6);
  active = 0;
  sprite_index = game().sprites().find("spr_chainhead");
  image_angle = 180;
  image_speed = 0;
  if (obj_chainking* t = thrower()) {
    restx = t->x;
    resty = t->y;
  }
  if (engine::Instance* box = chainBox()) {
    boxx = box->x;
    boxy = box->y;
  }
}

void obj_wavechain::onStep() {
  engine::World& world = game().world();
  timer += 1;
  obj_chainking* t = thrower();
  engine::Instance* box = chainBox();
  const Wave wave = waveOf(type);
  if (engine::req(stage, 0)) {
    if (engine::req(timer, 1)) snd_loop(kRattle);
    x -= kFlightSpeed;
    // One link per step of 10 pixels, stored from the thrower outwards. A flight of 300 pixels
    // leaves 30 links.
    links.push_back(leaveLink(x, y, image_angle, engine::kWhite)->id);
    if (!box || x <= box->x) {
      snd_stop(kRattle);
      snd_play("snd_chain_impact");
      snd_play("snd_chain_impact_low");
      if (const obj_heart* soul = world.first<obj_heart>()) {
        soulx = soul->x;
        souly = soul->y;
      }
      if (box) {
        heldx = box->x;
        heldy = box->y;
      }
      stage = 1;
    }
  } else if (engine::req(stage, 1) || engine::req(stage, 2)) {
    if (engine::req(stage, 1)) {
      const double a = kShakes[static_cast<std::size_t>(std::min(shake, 6.0))];
      // The two offsets use separate random angles, so neither exceeds the current strength. Soul
      // and box get the same pair and move as one.
      const double dx = engine::lengthdirX(a, game().random().random(360));
      const double dy = engine::lengthdirY(a, game().random().random(360));
      if (obj_heart* soul = world.first<obj_heart>()) {
        soul->x = soulx + dx;
        soul->y = souly + dy;
      }
      if (box) {
        box->x = heldx + dx;
        box->y = heldy + dy;
      }
      shake += 1;
      if (shake >= 7) stage = 2;  // the seventh shake frame is the wave's first
    }
    // A separate test, not an else, so the step that ends the shake also starts the wave.
    if (engine::req(stage, 2)) {
      s += 1;
      if (engine::req(s, 1)) snd_loop(kHum);
      // Ten steps, 210 to 219, shrink the swing to about 11 percent of what it was.
      if (wave.calms && timer >= kFadeFrom && timer < kEndAt) swing *= kCalming;
      if (t) t->y = resty + kSwing * swing * std::sin(s / wave.period);
      spadecounter += 1;
      if (spadecounter >= wave.spadeEvery) {
        spadecounter = 0;
        // Spades fly at the box's resting height, not at the height it has swung to.
        auto* spade = world.create<obj_regularbullet>(game().room().view.x + kSpadeFromLeft, boxy);
        spade->sprite_index = game().sprites().find("spr_spadebullet");
        spade->setHspeed(kSpadeSpeed);
        scr_bullet_inherit(*this, spade);
      }
      // The pitch moves against the sine by up to 0.5: type 1 goes between 0.4 and 1.4.
      snd_pitch(kHum, wave.pitch - std::sin(s / wave.period) / 2);
    }
  }
  // The swing runs down the chain one link a frame.
  if (t) pushHistory(history, t->y - resty);
  for (std::size_t i = 0; i < links.size(); ++i)
    if (engine::Instance* link = world.find(links[i])) {
      // Link `i` shows the thrower's offset from `i` steps ago, added to the height where it was
      // left. While the history is still short, links further out share its oldest entry.
      link->y = link->ystart + history[std::min(i, history.size() - 1)];
    }
  if (engine::req(stage, 2) && !links.empty()) {
    // Head and box both use the last link's delay, so the box seems to hang on the chain's end.
    const std::size_t last = std::min(links.size() - 1, history.size() - 1);
    if (engine::Instance* tip = world.find(links.back())) {
      x = tip->x;
      y = tip->y;
    }
    if (box) {
      box->x = boxx;
      box->y = boxy + history[last];
    }
  }
  if (timer >= kFadeFrom) {
    for (engine::InstanceId each : links)
      if (engine::Instance* link = world.find(each)) link->image_alpha -= kFade;
    // This reaches every regular bullet in the world, not just this chain's spades.
    world.with<obj_regularbullet>([](obj_regularbullet& b) {
      b.image_alpha -= kFade;
      b.active = 0;
    });
  }
  // The timer includes the flight: after 30 steps of flight the wave begins at step 37 and lasts
  // 184 steps.
  if (timer >= kEndAt) {
    snd_stop(kHum);
    battle().turntimer = kPhaseEnd;
    world.with<obj_regularbullet>([](obj_regularbullet& b) { b.destroy(); });
    if (t) t->destroy();
    destroy();
  }
}

// Also covers a chain destroyed early: both sounds loop and the links are separate instances, so
// neither would end with it.
void obj_wavechain::onDestroy() {
  snd_stop(kRattle);
  snd_stop(kHum);
  removeLinks(links);
}

void obj_wavechain::walkFields(engine::GlobalsVisitor& v) {
  obj_bulletparent::walkFields(v);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, stage);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, swing);
}

}  // namespace korvanith
