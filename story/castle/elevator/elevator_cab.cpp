// The elevator cab's machines, one step of each a frame: the ride, the
// colour blend, the shaft bars, the view, the door and the followers; the
// debug keys; and the cab's drawing.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/input/input.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/castle/elevator/obj_elevatorcontroller.hpp"

namespace korvanith {
namespace {

constexpr const char* kLandingThud = "snd_impact";
// The ride.
constexpr double kBlendFrom = 10, kArrival = 30, kRideEnd = 40, kRideBlendSpeed = 0.05;
constexpr double kRideBars = 14, kRideSpacing = 120, kEndlessBars = 10, kEndlessSpacing = 240;
// The bars.
constexpr double kBarGain = 1, kBarAlphaStep = 0.02, kBarAlphaTop = 0.2, kSlowFrom = 6, kSlowStep = 0.5;
constexpr int kBars = 8;
constexpr double kBarTop = -100, kBarBottom = -60, kLeftBar[2] = {-10, 180}, kRightBar[2] = {460, 640};
// The view.
constexpr double kDrift = 0.5, kDriftMost = 4, kShakeFrom = 4, kShakeStep = 0.5;
// The door.
constexpr double kDoorStep = 5, kDoorOpen = 40, kDoorY = 352, kDoorLeft = 302, kDoorRight = 318, kGapBottom = 500;
// The followers.
constexpr double kInTheDoorway = 260, kFollowerStep = 10;
// The debug keys.
constexpr int kKeyDown = '0', kKeyEndless = '1', kKeyColour = '2';

}  // namespace

double obj_elevatorcontroller::floorColour(double floor) const {
  const double n = std::floor(floor);
  // Written as a negated range so that NaN, which fails both comparisons, is caught along with
  // numbers below 0 or past the last floor. Fractions go down: 2.7 uses entry 2.
  if (!(n >= 0 && n < kFloors)) {
    engine::logOnce("elevator-floor", "obj_elevatorcontroller: no floor " + std::to_string(floor) +
                                          "; the cab shows the prison's colour");
    return bg_c[0];
  }
  return bg_c[static_cast<std::size_t>(n)];
}

// Starts the other machines by writing their first states, then steers them by movetimer. A ride
// request becomes kRiding and falls through to the count in the same call, so the timer already
// reads 1 when that call ends.
void obj_elevatorcontroller::moveCab() {
  obj_mainchara* p = game().world().first<obj_mainchara>();
  if (engine::req(movecon, kRideStart)) {
    if (p) p->cutscene = 1;
    maxrectspeed = kRideBars;
    rectspacing = kRideSpacing;
    movetimer = 0;
    doorcon = 2;
    charadjustcon = 1;
    shakecon = 1;
    rectcon = 1;
    movecon = kRiding;
  } else if (engine::req(movecon, kEndlessStart)) {
    if (p) p->cutscene = 1;
    doorcon = 2;
    maxrectspeed = kEndlessBars;
    rectspacing = kEndlessSpacing;
    shakecon = 1;
    rectcon = 1;
    movetimer = 0;
    movecon = kEndless;
    // The endless ride has no clock: movetimer stays at 0 until debugKeys turns the state into
    // kRiding, which then plays the full 40 steps to a landing.
    return;
  }
  if (!engine::req(movecon, kRiding)) return;
  movetimer += 1;
  if (engine::req(movetimer, kBlendFrom)) {
    // At 0.05 a step the blend needs 20 steps of mixing, about the time from here to the arrival
    // at 30.
    mergespeed = kRideBlendSpeed;
    mergecon = 1;
  }
  if (engine::req(movetimer, kArrival)) {
    // An ordinary ride moved the followers and must bring them back; an endless start leaves
    // charadjustcon alone, so there may be nothing to undo.
    if (engine::req(charadjustcon, 2)) charadjustcon = 3;
    cno = newcno;
    doorcon = 1;
    shakecon = 3;
    rectcon = 3;
  }
  if (engine::req(movetimer, kRideEnd)) {
    movecon = 0;
    if (engine::req(global().interact, 1)) global().interact = 0;
    charadjustcon = 0;
  }
}

void obj_elevatorcontroller::startBlend() {
  // Both colours are read before cno can change. During a ride cno keeps the old floor until
  // moveCab updates it on arrival; with no ride under way it changes here.
  prev_bg_c = floorColour(cno);
  ideal_bg_c = floorColour(newcno);
  if (engine::req(movecon, 0)) cno = newcno;
  merge_amt = 0;
  mergecon = 2;
}

void obj_elevatorcontroller::blendColour() {
  if (engine::req(mergecon, 1)) {
    startBlend();
  } else if (engine::req(mergecon, 2)) {
    merge_amt = std::min(1.0, merge_amt + mergespeed);
    cur_bg_c = engine::mixColour(static_cast<uint32_t>(prev_bg_c), static_cast<uint32_t>(ideal_bg_c), merge_amt);
    if (engine::rge(merge_amt, 1)) mergecon = 3;
  } else if (engine::req(mergecon, 3)) {
    mergecon = 0;
  }
}

void obj_elevatorcontroller::runBars() {
  if (engine::req(rectcon, 1)) {
    rectspeed = 0;
    rect_alpha = 0;
    recty = 0;
    rectcon = 2;
  }
  if (engine::req(rectcon, 2)) {
    // The sign of dir picks the way the bars run, with 0 counted as positive. From rest, the
    // ride's speed of 14 is reached in 14 steps, and rect_alpha reaches 0.2 in 10.
    const double target = maxrectspeed * (dir < 0 ? -1 : 1);
    rectspeed = rectspeed < target ? std::min(target, rectspeed + kBarGain) : std::max(target, rectspeed - kBarGain);
    rect_alpha = std::min(kBarAlphaTop, rect_alpha + kBarAlphaStep);
  } else if (engine::req(rectcon, 3)) {
    // Cutting the speed to 6 first limits the slowing to 12 steps of 0.5. The bars fade within 10,
    // and the machine rests when both have reached 0.
    rectspeed = std::clamp(rectspeed, -kSlowFrom, kSlowFrom);
    rectspeed = rectspeed > 0 ? std::max(0.0, rectspeed - kSlowStep) : std::min(0.0, rectspeed + kSlowStep);
    rect_alpha = std::max(0.0, rect_alpha - kBarAlphaStep);
    if (engine::req(rectspeed, 0) && engine::req(rect_alpha, 0)) rectcon = 0;
  } else {
    return;
  }
  // Wrapping by a whole gap does not show: at 120 with a gap of 120, bar 0 has its top at 20, just
  // where bar 1 stands after the wrap.
  recty += rectspeed;
  while (recty >= rectspacing) recty -= rectspacing;
  while (recty <= -rectspacing) recty += rectspacing;
}

void obj_elevatorcontroller::moveView() {
  engine::ViewSpec& view = game().room().view;
  if (engine::req(shakecon, 1)) {
    shakeamt = 0;
    shakecon = 2;
  }
  if (engine::req(shakecon, 2)) {
    // With dir at 1 or -1, eight steps of 0.5 bring the drift to 4, where it holds until the
    // landing.
    if (std::abs(view.y) < kDriftMost) view.y -= kDrift * dir;
  } else if (engine::req(shakecon, 3)) {
    snd_play(kLandingThud);
    shakeamt = kShakeFrom;
    shakecon = 4;
  }
  if (!engine::req(shakecon, 4)) return;
  engine::Random& rnd = game().random();
  // The difference of two draws centres the shake on 0, and it replaces the drift left from the
  // ride. From 4, shakeamt drops below 0 on the ninth step, and the view is then put back to
  // exactly 0.
  view.x = rnd.random(shakeamt) - rnd.random(shakeamt);
  view.y = rnd.random(shakeamt) - rnd.random(shakeamt);
  shakeamt -= kShakeStep;
  if (shakeamt < 0) {
    view.x = 0;
    view.y = 0;
    shakecon = 0;
  }
}

// Closing stops at 0; opening runs while the gap is 40 or less, so it ends a
// step past it, at 45, as the cab's door always has.
void obj_elevatorcontroller::runDoors() {
  if (engine::req(doorcon, 2)) {
    doorx -= kDoorStep;
    if (doorx <= 0) {
      doorx = 0;
      doorcon = 0;
    }
  } else if (engine::req(doorcon, 1)) {
    if (engine::rle(doorx, kDoorOpen))
      doorx += kDoorStep;
    else
      doorcon = 0;
  }
}

// Goes by place in the line: exist and charremy remember who stood there and at which y, so the
// line must keep its order during a ride. A follower at 300 moves up by tens to 250, the first
// step above 260, and after arrival comes down five steps to 300.
void obj_elevatorcontroller::adjustFollowers() {
  engine::World& w = game().world();
  const auto& followers = caterpillarGlobals().cinstance;
  if (engine::req(charadjustcon, 1)) {
    for (std::size_t i = 0; i < followers.size(); ++i) {
      const engine::Instance* f = w.find(followers[i]);
      exist[i] = f ? 1 : 0;
      charremy[i] = f ? f->y : 0;
    }
    charadjustcon = 2;
  } else if (engine::req(charadjustcon, 2)) {
    for (std::size_t i = 0; i < followers.size(); ++i)
      if (engine::Instance* f = w.find(followers[i]); f && engine::req(exist[i], 1) && f->y >= kInTheDoorway)
        f->y -= kFollowerStep;
  } else if (engine::req(charadjustcon, 3)) {
    bool back = true;
    for (std::size_t i = 0; i < followers.size(); ++i) {
      engine::Instance* f = w.find(followers[i]);
      // Followers who have gone, or were not there at the start, are passed over, so they cannot
      // hold the state at 3.
      if (!f || !engine::req(exist[i], 1) || f->y >= charremy[i]) continue;
      f->y += kFollowerStep;
      if (f->y < charremy[i]) back = false;
    }
    if (back) charadjustcon = 0;
  }
}

// Floor numbers and colours only: the doors still go by flag[239].
void obj_elevatorcontroller::debugKeys() {
  if (!scr_debug()) return;
  const engine::Input* in = game().input();
  if (!in) return;
  GameState& g = global();
  if (in->keyPressed(kKeyColour) && engine::req(mergecon, 0) && cno < cmax) {
    newcno = cno + 1;
    mergecon = 1;
  }
  if (in->keyPressed(kKeyDown) && engine::req(g.interact, 0)) {
    g.interact = 1;
    if (engine::req(movecon, 0)) movecon = kRideStart;
    if (engine::req(mergecon, 0) && cno > 0) newcno = cno - 1;
  }
  if (in->keyPressed(kKeyEndless)) {
    if (engine::req(movecon, kEndless)) {
      // movetimer is still 0 here, so the cab blends, lands and ends its ride on the usual
      // schedule.
      movecon = kRiding;
    } else if (engine::req(movecon, 0) && cno > 0) {
      newcno = cno - 1;
      movecon = kEndlessStart;
    }
  }
}

void obj_elevatorcontroller::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  const auto tint = static_cast<uint32_t>(cur_bg_c);
  engine::Sprites& sprites = game().sprites();
  gfx->drawSpriteExt(sprites.get("spr_elevator_inside"), 0, 0, 0, kDarkWorldScale, kDarkWorldScale, 0, tint, 1);
  const double oldAlpha = gfx->alpha();
  gfx->setAlpha(1);
  if (rectcon >= 1) {
    // rect_alpha is not a transparency here: the bars are drawn opaque in the cab's tint mixed
    // toward black, 80 percent of the way at 0.2.
    gfx->setColour(engine::mixColour(tint, engine::kBlack, 1 - rect_alpha));
    for (int i = 0; i < kBars; ++i) {
      const double top = kBarTop + recty + i * rectspacing, bottom = kBarBottom + recty + i * rectspacing;
      gfx->drawRectangle(kLeftBar[0], top, kLeftBar[1], bottom, false);
      gfx->drawRectangle(kRightBar[0], top, kRightBar[1], bottom, false);
    }
  }
  if (doorx > 0) {
    const engine::SpriteIndex door = sprites.get("spr_elevator_frontdoor");
    // The leaves slide apart by doorx and the black gap is drawn after them: at 45 they stand at
    // 257 and 363, and the gap runs from 273 to 363. At 0 neither leaves nor gap are drawn.
    gfx->drawSpriteExt(door, 0, kDoorLeft - doorx, kDoorY, kDarkWorldScale, kDarkWorldScale, 0, tint, 1);
    gfx->drawSpriteExt(door, 1, kDoorRight + doorx, kDoorY, kDarkWorldScale, kDarkWorldScale, 0, tint, 1);
    gfx->setColour(engine::kBlack);
    gfx->drawRectangle(kDoorRight - doorx, kDoorY, kDoorRight + doorx, kGapBottom, false);
  }
  gfx->setColour(engine::kWhite);
  gfx->setAlpha(oldAlpha);
}

}  // namespace korvanith
