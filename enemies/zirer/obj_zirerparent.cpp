/*
 * Carries the wordless talk, the hand-over to the ambush scene and the attack helpers that its
 * derived enemies use. openTalk puts up a picture bubble, talkEnded removes it and opens the
 * bullet phase, and endOfBulletPhase compares against the HP noted in onCreate.
 */
#include "enemies/zirer/obj_zirerparent.hpp"

#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/soul/soul_objects.hpp"
#include "enemies/regular/ambush_handoff.hpp"
#include "enemies/suit_bullets/heart_bullets.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_zirerparent);

namespace {

constexpr double kBubbleLeft = -100;
constexpr int kAnswerFlatter = 2, kAnswerCheer = 3;  // `acting` of the two acts its pictures answer
constexpr double kDamagePerAttack = 5;

}  // namespace

void obj_zirerparent::onCreate() {
  obj_regularenemy::onCreate();
  // Noted once, at creation; handFirstTurnToAmbushScene gets these values at the end of the first
  // bullet phase.
  checkhp1 = global().hp[1];
  checkhp2 = global().hp[2];
  firstturn = 0;
}

void obj_zirerparent::walkFields(engine::GlobalsVisitor& v) {
  obj_regularenemy::walkFields(v);
  ENGINE_FIELD(v, checkhp1);
  ENGINE_FIELD(v, checkhp2);
  ENGINE_FIELD(v, firstturn);
}

const char* obj_zirerparent::talkPicture(int which) const {
  return which == 0 ? "spr_heartenemy_talk_0" : "spr_heartenemy_talk_1";
}

void obj_zirerparent::openTalk() {
  scr_randomtarget(*this);
  if (!game().world().exists<obj_darkener>()) game().world().create<obj_darkener>(0, 0);
  const char* picture = talkPicture(static_cast<int>(game().random().irandom(1)));
  // The answers come after the random picture and replace it, so they win over a derived
  // talkPicture too.
  if (engine::req(acting, kAnswerFlatter)) picture = "spr_zirer_answer_0";
  if (engine::req(acting, kAnswerCheer)) picture = "spr_zirer_answer_1";
  auto* bubble = game().world().create<obj_heartblcon>(x + kBubbleLeft, y);
  bubble->sprite_index = game().sprites().get(picture);
  talked = 1;
  talktimer = 0;
}

void obj_zirerparent::talkEnded() {
  // With no bubble in the room this does nothing, so beforeAttack can repeat it.
  game().world().with<obj_heartblcon>([](obj_heartblcon& b) { b.destroy(); });
  openBulletPhase();
}

// Its bubble holds no writer, so the end of the talk does not close it: it
// goes at the latest before the attack.
void obj_zirerparent::beforeAttack() {
  game().world().with<obj_heartblcon>([](obj_heartblcon& b) { b.destroy(); });
}

void obj_zirerparent::endOfBulletPhase() {
  // firstturn is set whatever the hand-over does, so it is tried once in a battle.
  // applyBattleCancel runs on each call, either way.
  if (battle().turntimer <= 1 && engine::req(firstturn, 0)) {
    handFirstTurnToAmbushScene(checkhp1, checkhp2);
    firstturn = 1;
  }
  applyBattleCancel();
}

void obj_zirerparent::spinningHeart(double virer) {
  auto* heart = game().world().create<obj_spinheart>(x, y);
  heart->virer = virer;
  heart->target = mytarget;
  heart->damage = global().monsterat[slot()] * kDamagePerAttack;
}

void obj_zirerparent::mercyToEveryEnemy(double amount) {
  for (double s = 0; s < 3; ++s) scr_mercyadd(s, amount);
}

}  // namespace korvanith
