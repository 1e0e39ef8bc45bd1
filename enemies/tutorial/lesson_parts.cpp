/*
 * Plays the marker walk of an act and draws the lesson's enemies, both driven by fields of the
 * enemy passed in. Steps 10, 12, 16 and 18 of the walk act, store the next odd step and start the
 * alarm that leads on from it. The drawing counts its own timers, so calling it twice a frame
 * would double their pace.
 */
#include "enemies/tutorial/lesson_parts.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/obj_move_to_point.hpp"

namespace korvanith {
namespace {

constexpr int kAlarmAct = 4;
constexpr double kActMarkerSpeed = 0.25;
constexpr double kMarkerWalk = 15, kMarkerWait = 25, kMarkerAnimate = 12;
constexpr double kFramesPerLook = 5;
constexpr std::size_t kDava = 0;

obj_heroparent* davaBody() {
  return dynamic_cast<obj_heroparent*>(
      engine::Game::current().world().find(static_cast<engine::InstanceId>(battle().charinstance[kDava])));
}

}  // namespace

void stepDavaVisit(obj_monsterparent& self, engine::InstanceId& marker, double toX, double toY) {
  engine::Game& game = self.game();
  obj_heroparent* dava = davaBody();
  // Either lookup may find nothing. The steps then still count on to 20, so the act ends all the
  // same, and without Dava the enemy's own position stands for home.
  auto* m = dynamic_cast<obj_marker*>(game.world().find(marker));
  const double homeX = dava ? dava->x : self.x, homeY = dava ? dava->y : self.y;
  if (engine::req(self.actcon, 10)) {
    if (dava) dava->visible = false;
    obj_marker* made = scr_dark_marker(homeX, homeY, game.sprites().find("spr_davab_act"));
    marker = made->id;
    scr_move_to_point_over_time(*made, toX, toY, kMarkerWalk);
    self.actcon = 11;
    // The walk takes 15 frames and the alarm 25, so the marker rests for 10 before it acts.
    self.alarm[kAlarmAct] = kMarkerWait;
  } else if (engine::req(self.actcon, 12)) {
    if (m) m->image_speed = kActMarkerSpeed;
    self.actcon = 13;
    self.alarm[kAlarmAct] = kMarkerAnimate;
  } else if (engine::req(self.actcon, 14)) {
    if (m) m->image_speed = 0;
    self.actcon = 15;
  } else if (engine::req(self.actcon, 16) && !anyWriter()) {
    closePortraits();
    // Twelve frames at 0.25 play three pictures, so the same time at -0.25 brings the marker back
    // to where it began.
    if (m) m->image_speed = -kActMarkerSpeed;
    self.actcon = 17;
    self.alarm[kAlarmAct] = kMarkerAnimate;
  } else if (engine::req(self.actcon, 18)) {
    if (m) {
      m->image_speed = 0;
      scr_move_to_point_over_time(*m, homeX, homeY, kMarkerWalk);
    }
    self.actcon = 19;
    self.alarm[kAlarmAct] = kMarkerWait;
  } else if (engine::req(self.actcon, 20)) {
    if (m) m->destroy();
    marker = engine::kNoone;
    if (dava) dava->visible = true;
    self.actcon = 1;
  }
}

void drawLessonLook(obj_monsterparent& self, double& siner, double& hurtshake, engine::SpriteIndex hurtLook,
                    engine::SpriteIndex idleLook) {
  engine::Graphics* gfx = self.game().graphics();
  bool hurtDrawn = false;
  if (engine::req(self.state, enemystate::kHurt)) {
    self.hurttimer -= 1;
    if (self.hurttimer < 0) {
      self.state = enemystate::kIdle;
    } else {
      // Every second drawing turns the shake round and takes one off it: 5, -4, 3, -2, 1, 0.
      hurtshake += 1;
      if (hurtshake > 1) {
        if (self.shakex > 0)
          self.shakex = -(self.shakex - 1);
        else if (self.shakex < 0)
          self.shakex = -(self.shakex + 1);
        hurtshake = 0;
      }
      if (gfx)
        gfx->drawSpriteExt(hurtLook, 0, self.x + self.shakex, self.y, self.image_xscale, self.image_yscale, 0,
                           self.image_blend, 1);
      hurtDrawn = true;
    }
  }
  // Tested apart from the hurt branch, so the drawing that ends the hurt already shows the idle
  // look and no frame stays empty.
  if (!hurtDrawn && engine::req(self.state, enemystate::kIdle)) {
    siner += 1;
    const double frame = std::floor(siner / kFramesPerLook);
    if (gfx)
      gfx->drawSpriteExt(idleLook, frame, self.x, self.y, self.image_xscale, self.image_yscale, 0, self.image_blend,
                         self.image_alpha);
    if (engine::req(self.flash, 1)) {
      self.fsiner += 1;
      if (gfx) {
        gfx->setFog(true, engine::kWhite);
        gfx->drawSpriteExt(idleLook, frame, self.x, self.y, self.image_xscale, self.image_yscale, 0, engine::kWhite,
                           0.6 - 0.4 * std::cos(self.fsiner / 5));
        gfx->setFog(false, engine::kWhite);
      }
    }
  }
  // `becomeflash` has to be set to 1 again before each drawing; otherwise the highlight is
  // switched off here for the next one.
  if (engine::req(self.becomeflash, 0)) self.flash = 0;
  self.becomeflash = 0;
}

}  // namespace korvanith
