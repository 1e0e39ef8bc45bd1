/*
 * Turns contact with bullets into tension and a shorter turn. Whether a touch is the first is
 * remembered in the bullet's `grazed`, so each bullet pays its full amount separately, while the
 * flash timer is shared by all of them. The soul creates this object and sets `soul` at once; each
 * end step looks that soul up again by id, copies its position, and destroys the box once the soul
 * is gone.
 */
#include "battle/soul/obj_grazebox.hpp"

#include <algorithm>

#include "battle/battle_state.hpp"
#include "battle/battle_trace.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/bullets.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_grazebox);

namespace {

constexpr double kGrazeDepth = -21;  // its flash over the soul
constexpr double kFromTheSoul = 10;
constexpr double kContinuedShare = 20;  // a continued graze gives a twentieth a frame
constexpr double kShortensFrom = 10;    // the turn is shortened only from this many frames left
constexpr double kFirstFlash = 10, kContinuedFlash = 3, kRenewedFlash = 2;
constexpr double kFlashShare = 6;
constexpr int kFlashFrame = 0, kGlowFrame = 3;
constexpr double kNotGrazedAgain = 2;  // a bullet's `grazed` that gives nothing more

// The party's tension rises, up to its maximum (as scr_tensionheal does).
void raiseTension(double amount) {
  GameState& g = global();
  g.tension = std::min(g.tension + amount, g.maxtension);
}

void shortenTurn(double frames) {
  BattleState& b = battle();
  // The limit is tested before subtracting, so one graze can cross it: 10 frames less 5 leaves 5,
  // and later grazes then take nothing.
  if (b.turntimer >= kShortensFrom) b.turntimer -= frames;
}

}  // namespace

void obj_grazebox::onCreate() {
  sprite_index = game().sprites().find("spr_grazebox");
  image_speed = 0;
  depth = kGrazeDepth;
  grazetimer = 0;
  listenCollision<obj_collidebullet>();
}

void obj_grazebox::onEndStep() {
  const engine::Instance* mine = game().world().find<obj_heart>(static_cast<engine::InstanceId>(soul));
  if (!mine) {
    destroy();
    return;
  }
  x = mine->x + kFromTheSoul;
  y = mine->y + kFromTheSoul;
}

void obj_grazebox::onCollision(engine::Instance& other) {
  // At exactly 0 the party still counts as invulnerable; the soul's countdown must go below it
  // first.
  if (global().inv >= 0) return;
  auto& bullet = static_cast<obj_collidebullet&>(other);
  // A bullet with 5 `grazepoints` gives 5 on the first touch and 0.25 on each later frame. This
  // branch must come before the one that sets `grazed`, so that a first touch does not pay both.
  if (engine::req(bullet.grazed, 1)) {
    raiseTension(bullet.grazepoints / kContinuedShare);
    shortenTurn(bullet.timepoints / kContinuedShare);
    // Continued contact leaves the tail of a first flash above 3 to run down, then holds it at 3.
    // A flash that has already run out, below 0, restarts at 2.
    if (grazetimer >= 0 && grazetimer <= kContinuedFlash)
      grazetimer = kContinuedFlash;
    else if (grazetimer < 0)
      grazetimer = kRenewedFlash;
  } else if (!engine::req(bullet.grazed, kNotGrazedAgain)) {
    bullet.grazed = 1;
    raiseTension(bullet.grazepoints);
    shortenTurn(bullet.timepoints);
    if (obj_battlecontroller* c = battleController()) c->grazenoise = 1;
    grazetimer = kFirstFlash;
    traceGraze(bullet.objectName().c_str(), global().tension, battle().turntimer);
  }
}

void obj_grazebox::onDraw() {
  if (grazetimer > 0) {
    if (engine::Graphics* gfx = game().graphics()) {
      gfx->drawSpriteExt(sprite_index, kFlashFrame, x, y, 1, 1, 0, engine::kWhite, grazetimer / kFlashShare);
      gfx->drawSpriteExt(sprite_index, kGlowFrame, x, y, 1, 1, 0, engine::kWhite, grazetimer / kFlashShare - 0.2);
    }
  }
  // Counted even when nothing is drawn, and on past 0, since the collision reads a negative value
  // as a finished flash.
  grazetimer -= 1;
}

void obj_grazebox::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, grazetimer);
  ENGINE_FIELD(v, soul);
}

}  // namespace korvanith
