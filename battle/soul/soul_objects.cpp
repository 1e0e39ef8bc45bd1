/*
 * Runs the objects of the bullet phase: touching bullets, the box, the darkener, the soul and its
 * two flights. They steer each other through small state values: a bullet's collision raises its
 * own user event, which deals the damage, and a darkener whose darken reaches 0 switches the boxes
 * to fading before it goes. The flights count frames in timer, and the outbound one ends by
 * creating the soul that the player moves.
 */
#include "battle/soul/soul_objects.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/soul/party_damage.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/input/input_queries.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_bulletparent);
ENGINE_REGISTER_OBJECT(obj_bulletgenparent);
ENGINE_REGISTER_OBJECT(obj_collidebullet);
ENGINE_REGISTER_OBJECT(obj_battlesolid);
ENGINE_REGISTER_OBJECT(obj_growtangle);
ENGINE_REGISTER_OBJECT(obj_darkener);
ENGINE_REGISTER_OBJECT(obj_heart);
ENGINE_REGISTER_OBJECT(obj_moveheart);
ENGINE_REGISTER_OBJECT(obj_returnheart);

namespace {

constexpr double kSoulFlight = 8;             // frames into the box, and back
constexpr double kSoulX = 310, kSoulY = 160;  // from the view's corner
constexpr double kFromHeroX = 10, kFromHeroY = 40;
constexpr double kShrinkFrames = 15;

engine::Instance* heroOne(engine::Game& game) { return game.world().first<obj_herodava>(); }

void useHeartSprite(engine::Instance& self) {
  self.sprite_index = self.game().sprites().find("spr_heart");
  self.image_speed = 0;
}

}  // namespace

constexpr int kTouchedTheSoul = 5;
constexpr double kGoneOutside = 40;

void obj_collidebullet::onCreate() {
  sprite_index = game().sprites().find("spr_diamondbullet");
  image_speed = 0;
  image_xscale = image_yscale = 2;
  listenCollision<obj_heart>();
}

void obj_collidebullet::onStep() {
  const double vx = game().room().view.x, vy = game().room().view.y;
  // With the view at 0, 0 a bullet lives while x is -40 to 680 and y is -40 to 520.
  if (x < vx - kGoneOutside || x > vx + 640 + kGoneOutside || y < vy - kGoneOutside || y > vy + 480 + kGoneOutside)
    destroy();
}

void obj_collidebullet::onCollision(engine::Instance&) { eventUser(kTouchedTheSoul); }

void obj_collidebullet::onUser(int index) {
  // An inactive bullet neither hurts nor is used up by the touch.
  if (index != kTouchedTheSoul || !engine::truthy(active)) return;
  if (engine::req(target, kWholeParty))
    scr_damage_all(*this);
  else
    scr_damage(*this);
  // Comes after the damage call, which is handed this bullet; going at once also limits it to one
  // hit.
  destroy();
}

void obj_growtangle::onCreate() { growcon = 1; }

void obj_growtangle::onStep() {
  if (engine::req(growcon, 1)) growcon = 2;
  if (engine::req(growcon, 3)) {
    // Takes off a fifteenth per step. kShrinkFrames must stay a double: in whole numbers 1 / 15 is
    // 0 and the box would never fade.
    image_alpha -= 1 / kShrinkFrames;
    if (image_alpha <= 0) destroy();
  }
}

void obj_darkener::onCreate() {
  // One darkener at a time: a second one goes at once.
  if (game().world().count<obj_darkener>() > 1) destroy();
}

void obj_darkener::onStep() {
  if (!engine::req(darken, 0)) return;
  game().world().with<obj_growtangle>([](obj_growtangle& box) { box.growcon = 3; });
  destroy();
}

void obj_heart::onCreate() { useHeartSprite(*this); }

void obj_heart::onStep() {
  // Counts down once per step only while a soul exists, and goes on below zero.
  global().inv -= 1;
  x += (right_h() - left_h()) * wspeed;
  y += (down_h() - up_h()) * wspeed;
  GameState& g = global();
  // Stored relative to the view and after the move: x 310 with the view at 0 gives 312.
  g.heartx = x - game().room().view.x + 2;
  g.hearty = y - game().room().view.y + 2;
}

void obj_moveheart::onCreate() { useHeartSprite(*this); }

void obj_moveheart::onStep() {
  timer += 1;
  const double tx = game().room().view.x + kSoulX, ty = game().room().view.y + kSoulY;
  // At timer 1 this closes 1/8 of the gap, at 2 it closes 1/7 of the rest, at 8 all of it. From 80
  // away that is 10 each frame, ending exactly on the target.
  x += (tx - x) / (kSoulFlight - timer + 1);
  y += (ty - y) / (kSoulFlight - timer + 1);
  if (timer < kSoulFlight) return;
  game().world().create<obj_heart>(tx, ty);
  destroy();
}

void obj_returnheart::onCreate() { useHeartSprite(*this); }

void obj_returnheart::onStep() {
  timer += 1;
  // The hero's place is read each frame, so the flight follows her; without her the soul stays put
  // until the timer ends.
  if (engine::Instance* hero = heroOne(game())) {
    x += (hero->x + kFromHeroX - x) / (kSoulFlight - timer + 1);
    y += (hero->y + kFromHeroY - y) / (kSoulFlight - timer + 1);
  }
  if (timer >= kSoulFlight) destroy();
}

obj_moveheart* scr_moveheart() {
  engine::Game& game = engine::Game::current();
  engine::Instance* hero = heroOne(game);
  const double x = hero ? hero->x + kFromHeroX : game.room().view.x + kSoulX;
  const double y = hero ? hero->y + kFromHeroY : game.room().view.y + kSoulY;
  return game.world().create<obj_moveheart>(x, y);
}

}  // namespace korvanith
