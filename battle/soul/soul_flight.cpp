/*
 * Flies the soul between Dava and the box in straight lines of fixed duration. Each flight object
 * sets its direction, speed and an alarm when it is created, and the alarm, not the position
 * reached, ends the flight and makes what follows. The outbound target is chosen at creation, so a
 * marker has to exist before scr_moveheart is called.
 */
#include "battle/soul/soul_flight.hpp"

#include "battle/display/effects.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/geometry.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_moveheart);
ENGINE_REGISTER_OBJECT(obj_returnheart);
ENGINE_REGISTER_OBJECT(obj_heartmarker);

namespace {

constexpr int kAlarmLanded = 0;
constexpr double kFlightFrames = 8;
constexpr double kFadeInStep = 0.334;
constexpr double kLandX = 310, kLandY = 160;  // from the view's corner: the soul's centre on the box's
constexpr double kFromDavaX = 10, kFromDavaY = 40;
constexpr double kSoulDepth = -20;

// Dava's battle body + (10, 40), or the landing point when she has none.
void davaPoint(engine::Game& game, double& px, double& py) {
  if (const engine::Instance* dava = game.world().first<obj_herodava>()) {
    px = dava->x + kFromDavaX;
    py = dava->y + kFromDavaY;
  } else {
    // If the outbound flight finds no marker either, start and target are the same point: the
    // speed is 0 and the soul still waits out its 8 frames.
    px = game.room().view.x + kLandX;
    py = game.room().view.y + kLandY;
  }
}

void flyTowards(engine::Instance& self, double tx, double ty) {
  self.setDirection(engine::pointDirection(self.x, self.y, tx, ty));
  // A target 80 away gives speed 10, one 160 away gives 20, so the distance never changes the
  // flight time.
  self.setSpeed(engine::pointDistance(self.x, self.y, tx, ty) / kFlightFrames);
  self.alarm[kAlarmLanded] = kFlightFrames;
}

void lookLikeTheSoul(engine::Instance& self) {
  self.sprite_index = self.game().sprites().find("spr_heart");
  self.image_speed = 0;
  self.depth = kSoulDepth;
}

}  // namespace

void obj_moveheart::onCreate() {
  lookLikeTheSoul(*this);
  image_alpha = 0;
  if (const engine::Instance* marker = game().world().first<obj_heartmarker>()) {
    destx = marker->x;
    desty = marker->y;
  } else {
    destx = game().room().view.x + kLandX;
    desty = game().room().view.y + kLandY;
  }
  flyTowards(*this, destx, desty);
  game().world().create<obj_heartburst>(x, y);
}

// Three steps add up to 1.002; with 0.333 the third would stop just short of opaque.
void obj_moveheart::onStep() { image_alpha += kFadeInStep; }

void obj_moveheart::onAlarm(int index) {
  if (index != kAlarmLanded) return;
  // Uses the stored target, not x and y, so rounding along the way cannot shift where the soul
  // starts.
  game().world().create<obj_heart>(destx, desty);
  destroy();
}

void obj_moveheart::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, destx);
  ENGINE_FIELD(v, desty);
}

void obj_returnheart::onCreate() {
  lookLikeTheSoul(*this);
  double tx = 0, ty = 0;
  davaPoint(game(), tx, ty);
  flyTowards(*this, tx, ty);
}

void obj_returnheart::onAlarm(int index) {
  if (index != kAlarmLanded) return;
  // Looks Dava up again and moves there first, so the burst appears where she is now, even if she
  // moved meanwhile.
  davaPoint(game(), x, y);
  game().world().create<obj_heartburst>(x, y);
  destroy();
}

obj_moveheart* scr_moveheart() {
  engine::Game& game = engine::Game::current();
  double px = 0, py = 0;
  davaPoint(game, px, py);
  return game.world().create<obj_moveheart>(px, py);
}

}  // namespace korvanith
