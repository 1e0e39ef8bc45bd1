/*
 * Flies a chain head left into the box, shakes the box, fades in spikes or spades, then pulls the
 * head from point to point while the box rides on the last link. Each step runs the current
 * `stage` first, then trail() to lay the links along the head's recorded path, then arming() for
 * the hazards, which therefore see the box where it now stands. Either drag() or arming() may set
 * `ended`; the chain then fades for a few frames before finish() removes the bullets and the
 * thrower, whose own removal closes the box.
 */
#include <algorithm>
#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/soul/obj_heart.hpp"
#include "bosses/king/chain_links.hpp"
#include "bosses/king/drag_points.hpp"
#include "bosses/king/king_bosses.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_finalchain);

namespace {

constexpr double kFlightSpeed = 10;
// Equal to the length of the two position histories, so every link has an entry of its own.
constexpr std::size_t kMostLinks = 41;
constexpr double kShakes[] = {16, 14, 12, 10, 8, 6, 4};
constexpr double kFadeInFrames = 30, kFadeInStep = 0.04;
constexpr double kGrowth = 0.005, kGridGrowth = 0.015;
constexpr double kBorderScale = 0.96;
constexpr int kGrid = 5;
constexpr double kGridLeft = 170, kGridTop = 20, kGridStep = 70;
constexpr double kSpadeScale = 0.5, kSpadeFullScale = 0.68, kSpadeGrowth = 0.0005;
constexpr double kArmingDistance = 80, kArming = 0.02;
constexpr double kBorderFadeOut = 0.14;
constexpr double kSpadeFadeOut = 0.1;
constexpr double kGrazeBonus = 2, kGrazeAgainAfter = 15;
constexpr double kEndsBefore = 10;  // no new pull starts this close to the time limit
constexpr double kEndAfter = 10;
constexpr double kMarkerDepth = 30;
constexpr double kPhaseEnd = 3;
constexpr uint32_t kRed = 0x0000FF;
constexpr const char* kRattle = "snd_chain_rattle";
constexpr const char* kPullRattle = "snd_chain_pull";
constexpr double kGridType = 1;
constexpr double kSoulHalf = 8;

struct Drag {
  double reach, movetime, pause;
  bool spikes, spades;  // the spiked border round the box, the field of spades
};
// Type 0 has spades only and types 2 to 5 have spikes only; type 1 and any other value fall
// through to the last row, with both. A shorter pause means the next pull follows sooner.
Drag dragOf(double type) {
  if (engine::req(type, 0)) return {110, 30, 20, false, true};
  if (engine::req(type, 2)) return {140, 25, 16, true, false};
  if (engine::req(type, 3)) return {120, 25, 7, true, false};
  if (engine::req(type, 4)) return {120, 25, 3, true, false};
  if (engine::req(type, 5)) return {130, 30, 22, true, false};
  return {140, 25, 22, true, true};
}

// Hazards start unseen and harmless: arming() raises their alpha and the end of stage 2 switches
// them on. Their damage values come from the chain, which had them from the thrower.
obj_regularbullet_permanent* makePermanent(obj_finalchain& chain, double px, double py, const char* sprite) {
  engine::Game& game = engine::Game::current();
  auto* b = game.world().create<obj_regularbullet_permanent>(px, py);
  b->sprite_index = game.sprites().find(sprite);
  b->image_speed = 0;
  b->active = 0;
  b->image_alpha = 0;
  b->wall_destroy = 0;
  scr_bullet_inherit(chain, b);
  return b;
}

}  // namespace

void obj_finalchain::onCreate() {
  setKingBulletDefaults(*this);
  active = 0;
  sprite_index = game().sprites().find("spr_chainhead");
  image_blend = kRed;
  image_speed = 0;
  setHspeed(-kFlightSpeed);
  image_angle = direction();
}

void obj_finalchain::onStep() {
  mytimer += 1;
  if (engine::req(stage, 0)) flight();
  // A separate test, not an else, so the step in which the head lands already gives the first
  // shake.
  if (engine::req(stage, 1)) {
    engine::Instance* box = chainBox();
    timer += 1;
    if (timer <= 7) {
      // Each shake starts from the stored rest point, so the offsets do not add up. The two axes
      // draw their own random angles, each staying within the amplitude: up to 16 either way on
      // the first frame, up to 4 on the seventh. The eighth puts the box back exactly.
      const double a = kShakes[static_cast<std::size_t>(timer) - 1];
      if (box) {
        box->x = boxx + engine::lengthdirX(a, game().random().random(360));
        box->y = boxy + engine::lengthdirY(a, game().random().random(360));
      }
    } else {
      if (box) {
        box->x = boxx;
        box->y = boxy;
      }
      setUp();
    }
  } else if (engine::req(stage, 2)) {
    timer += 1;
    // Over the 30 frames the scale gains 0.45 with type 1 and 0.15 otherwise, the same for box and
    // border so that they stay fitted.
    const double growth = engine::req(type, kGridType) ? kGridGrowth : kGrowth;
    for (double& a : basealpha) a += kFadeInStep;
    if (engine::Instance* box = chainBox()) {
      box->image_xscale += growth;
      box->image_yscale += growth;
    }
    if (engine::Instance* b = game().world().find(border)) {
      b->image_xscale += growth;
      b->image_yscale += growth;
    }
    if (timer >= kFadeInFrames) {
      // For the spades this holds only until arming() later in this step, which sets their flag
      // from their own counters; the border has no counter and stays on.
      game().world().with<obj_regularbullet>([](obj_regularbullet& b) { b.active = 1; });
      stage = 3;
      moving = 0;
    }
  } else if (engine::req(stage, 3)) {
    drag();
  }
  trail();
  if (stage >= 2) arming();
  if (engine::req(ended, 1) && stage < 4) {
    stage = 4;
    endtimer = 0;
  }
  // The step that sets stage 4 already counts as the first of the ten.
  if (engine::req(stage, 4)) {
    endtimer += 1;
    if (endtimer >= kEndAfter) finish();
  }
}

void obj_finalchain::flight() {
  if (engine::req(mytimer, 1)) snd_loop(kRattle);
  if (links.size() < kMostLinks) links.push_back(leaveLink(x, y, image_angle, kRed)->id);
  engine::Instance* box = chainBox();
  // At ten pixels a frame the head usually overshoots, so it is set on the box's centre below:
  // with the box at 300 it may go from 306 to 296 and then back to 300. Without a box the flight
  // ends on its first step.
  if (box && x > box->x) return;
  snd_stop(kRattle);
  snd_play("snd_chain_impact");
  snd_play("snd_chain_impact_low");
  if (box) {
    x = box->x;
    y = box->y;
    boxx = box->x;
    boxy = box->y;
  }
  setSpeed(0);
  stage = 1;
  timer = 0;
}

void obj_finalchain::setUp() {
  engine::Instance* box = chainBox();
  const Drag d = dragOf(type);
  if (d.spikes) {
    auto* b = makePermanent(*this, x, y, "spr_battlebg_spikes");
    // With the box's sprite as its mask, the border is hit by the box's shape and not by the
    // spiked picture.
    b->mask_index = box ? box->sprite_index : game().sprites().find("spr_battlebg_1");
    const double scale = kBorderScale * (box ? box->image_xscale : 2);
    b->image_xscale = b->image_yscale = scale;
    border = b->id;
  }
  borderbase = 0;
  if (d.spades) {
    const engine::ViewSpec& view = game().room().view;
    // Five by five spades, from 170 to 450 across and from 20 to 300 down in the view.
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) {
        auto* spade = makePermanent(*this, view.x + kGridLeft + kGridStep * i, view.y + kGridTop + kGridStep * j,
                                    "spr_spadebullet");
        spade->image_xscale = spade->image_yscale = kSpadeScale;
        spade->image_angle = 90;
        spades.push_back(spade->id);
        // `spades`, `neveractive` and `basealpha` are read with one shared index, so they must
        // keep the same length and order.
        neveractive.push_back(1);
      }
  }
  basealpha.assign(spades.size(), 0.0);
  game().world().with<obj_regularbullet>([](obj_regularbullet& bullet) { bullet.image_alpha = 0; });
  stage = 2;
  timer = 0;
}

void obj_finalchain::trail() {
  pushHistory(histx, x);
  pushHistory(histy, y);
  engine::World& world = game().world();
  for (std::size_t i = 0; i < links.size(); ++i)
    if (engine::Instance* link = world.find(links[i])) {
      const std::size_t k = std::min(i, histx.size() - 1);
      link->x = histx[k];
      link->y = histy[k];
      link->image_angle = direction();
    }
  image_angle = direction();
  // Until the drag starts the box keeps its own place; from then on it follows the last link and
  // so lags behind the head.
  if (stage >= 3 && !links.empty())
    if (engine::Instance* box = chainBox())
      if (engine::Instance* last = world.find(links.back())) {
        box->x = last->x;
        box->y = last->y;
      }
}

// `moving` goes 0 choose a point, 1 pull, 2 pause, and back to 0. The time limit is tested only at
// 0, so a pull under way is finished, pause included.
void obj_finalchain::drag() {
  const Drag d = dragOf(type);
  engine::World& world = game().world();
  if (engine::req(moving, 0)) {
    if (mytimer > maxtimer - kEndsBefore) {
      ended = 1;
      return;
    }
    const engine::ViewSpec& view = game().room().view;
    const DragPoint p = chooseDragPoint(game().random(), view.x, view.y, x, y, d.reach);
    // The marker is made like a link but kept out of `links`, so trail() does not move it and
    // removeLinks() does not take it away; it has to be destroyed by its own id.
    auto* m = leaveLink(p.x, p.y, 0, engine::kWhite);
    m->sprite_index = game().sprites().find("spr_heartoutline");
    m->depth = kMarkerDepth;
    marker = m->id;
    // The speed is fitted to the distance: 100 pixels with a movetime of 25 gives 4 a frame.
    moveTowardsPoint(p.x, p.y, engine::pointDistance(x, y, p.x, p.y) / d.movetime);
    snd_loop(kPullRattle);
    moving = 1;
    movetimer = 0;
    if (engine::Trace* t = engine::activeTrace())
      t->emit("king_drag_point", {{"x", p.x}, {"y", p.y}, {"draws", p.draws}});
  } else if (engine::req(moving, 1)) {
    movetimer += 1;
    if (movetimer >= d.movetime + 1) {
      // The head is set exactly on the marker, so that small errors do not add up from pull to
      // pull.
      if (const engine::Instance* m = world.find(marker)) {
        x = m->x;
        y = m->y;
      }
      setSpeed(0);
      moving = 2;
      movetimer = 0;
    }
  } else {
    movetimer += 1;
    if (movetimer >= d.pause) {
      if (engine::Instance* m = world.find(marker)) m->destroy();
      marker = engine::kNoone;
      snd_stop(kPullRattle);
      moving = 0;
    }
  }
}

void obj_finalchain::arming() {
  engine::World& world = game().world();
  engine::Instance* box = chainBox();
  if (engine::Instance* b = world.find(border)) {
    b->image_alpha += kFadeInStep;
    // The alpha has gone on rising past 1 during the drag; the cap lets the fade begin at once.
    // After the first frame it loses 0.1 a frame, 0.14 less the 0.04 added above.
    if (engine::req(ended, 1)) b->image_alpha = std::min(b->image_alpha, 1.0) - kBorderFadeOut;
    if (box) {
      b->x = box->x;
      b->y = box->y;
    }
    auto* bullet = static_cast<obj_bulletparent*>(b);
    // A graze moves the clock on by 2, which brings the end nearer. The flag is then left set for
    // 16 steps before it is cleared, so one long graze is not paid every frame.
    if (engine::req(bullet->grazed, 1) && graceclear < 0) {
      mytimer += kGrazeBonus;
      graceclear = kGrazeAgainAfter;
    }
    if (graceclear >= 0) {
      graceclear -= 1;
      if (graceclear < 0) bullet->grazed = 0;
    }
  }
  const obj_heart* soul = world.first<obj_heart>();
  for (std::size_t i = 0; i < spades.size(); ++i) {
    auto* spade = world.find<obj_regularbullet_permanent>(spades[i]);
    if (!spade) continue;
    double d = 0;
    if (soul) {
      const double sx = soul->x + kSoulHalf, sy = soul->y + kSoulHalf;
      spade->image_angle = engine::pointDirection(spade->x, spade->y, sx, sy);
      d = engine::pointDistance(spade->x, spade->y, sx, sy);
    }
    // The counter falls from 1 to 0 in about 50 steps spent more than 80 from the soul. Coming
    // near pauses it but never resets it, and without a soul the distance stays 0 and nothing
    // arms.
    if (d > kArmingDistance) neveractive[i] -= kArming;
    spade->active = neveractive[i] <= 0 ? 1 : 0;
    // Full brightness up to 80 away, then fading with distance: 0.45 at 100 and nothing from 136
    // on, on top of the fixed 0.3 below.
    const double a = d <= kArmingDistance ? 0.7 : std::max(0.0, 1.7 - d / kArmingDistance);
    // Growing from 0.5 to 0.68 takes about 360 steps, and the first spade to get there ends the
    // attack; with limits of 200 or 300 the drag normally ends it sooner.
    if (spade->image_xscale < kSpadeFullScale && engine::req(ended, 0)) {
      spade->image_xscale += kSpadeGrowth;
      spade->image_yscale += kSpadeGrowth;
    } else {
      spade->active = 0;
      basealpha[i] -= kSpadeFadeOut;
      ended = 1;
    }
    // The last factor hides a spade until it begins to arm and reaches 1 just as it turns active,
    // so a fully shown spade is a live one.
    spade->image_alpha = (0.3 + a) * basealpha[i] * std::min(1.0, 1 - neveractive[i]);
  }
}

void obj_finalchain::finish() {
  snd_stop(kRattle);
  snd_stop(kPullRattle);
  engine::World& world = game().world();
  removeLinks(links);
  if (engine::Instance* m = world.find(marker)) m->destroy();
  world.with<obj_regularbullet>([](obj_regularbullet& b) { b.destroy(); });
  battle().turntimer = kPhaseEnd;
  world.with<obj_chainking>([](obj_chainking& t) { t.destroy(); });
  destroy();
}

// Also covers a removal that did not go through finish(), so that no looping sound, link or marker
// outlives the chain.
void obj_finalchain::onDestroy() {
  snd_stop(kRattle);
  snd_stop(kPullRattle);
  removeLinks(links);
  if (engine::Instance* m = game().world().find(marker)) m->destroy();
}

void obj_finalchain::walkFields(engine::GlobalsVisitor& v) {
  obj_bulletparent::walkFields(v);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, stage);
  ENGINE_FIELD(v, mytimer);
  ENGINE_FIELD(v, maxtimer);
  ENGINE_FIELD(v, ended);
}

}  // namespace korvanith
