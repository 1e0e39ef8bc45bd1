/*
 * Holds the battle steps a boss calls from its own Step and Draw events. Shared state links them:
 * `mnfight` and `myfight` tell the phase, `talktimer` and `rtimer` count frames within it, and
 * `con` with alarm 4 walks the boss out of the battle. The draw helpers also move clocks and can
 * end the hurt and dodge states, so drawing the boss twice in a frame would run those states at
 * double pace.
 */
#include "bosses/boss_frame.hpp"

#include <cmath>
#include <numbers>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/mercy/mercy_rules.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/tables/enemy_table.hpp"
#include "battle/turn_scripts.hpp"
#include "bosses/act_numbering.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_bossparent);

namespace {

constexpr int kAlarmExit = 4;
constexpr double kAttackAt = 12;
constexpr double kBoxX = 320, kBoxY = 170;
constexpr double kDodgeFrames = 15;
constexpr double kDodgeFrame = 3;

}  // namespace

void obj_bossparent::onCreate() {
  talkmax = 90;
  mytarget = kWholeParty;
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
}

void obj_bossparent::onAlarm(int index) { countLeavingAlarm(index); }

void obj_bossparent::walkFields(engine::GlobalsVisitor& v) {
  obj_monsterparent::walkFields(v);
  ENGINE_FIELD(v, rtimer);
  ENGINE_FIELD(v, turns);
  ENGINE_FIELD(v, attacks);
  ENGINE_FIELD(v, acttimer);
  ENGINE_FIELD(v, hurttimer);
  ENGINE_FIELD(v, candodge);
  ENGINE_FIELD(v, flash);
}

// A `myself` out of range lands on the nearest end slot, so the result stays within 0 ..
// kPartySlots - 1.
std::size_t obj_bossparent::slot() const { return static_cast<std::size_t>(engine::clamp(myself, 0, kPartySlots - 1)); }

bool obj_bossparent::inBattle() const { return engine::req(global().monster[slot()], 1); }

void obj_bossparent::setUpBoss(double offsetX, double offsetY) {
  battle().monsterx[slot()] = x + offsetX;
  battle().monstery[slot()] = y + offsetY;
  scr_monstersetup(*this);
}

void obj_bossparent::markOutcome() { global().flag[flags::kEnemyFateBase + slot()] = fate::kScripted; }

void obj_bossparent::openTalk(const std::string& line, double bx, double by, double kind, double style,
                              bool pickTarget) {
  // The lambda borrows `line` by reference; that holds because the other overload calls it before
  // returning and does not keep it.
  openTalk([&line] { return line; }, bx, by, kind, style, pickTarget);
}

void obj_bossparent::openTalk(const std::function<std::string()>& line, double bx, double by, double kind, double style,
                              bool pickTarget) {
  GameState& g = global();
  if (pickTarget) scr_randomtarget(*this);
  if (!game().world().exists<obj_darkener>()) game().world().create<obj_darkener>(0, 0);
  g.typer = style;
  g.msg[0] = line();
  scr_enemyblcon(bx, by, kind);
  talked = 1;
  talktimer = 0;
}

void obj_bossparent::waitTalkTimed(double confirmAfter) {
  // Confirm jumps the clock to `talkmax`, and the step below carries it past, so the wait ends in
  // this same frame. Without confirm a `talkmax` of 90 ends on the 90th call after openTalk zeroed
  // `talktimer`.
  if (button1_p() && talktimer > confirmAfter) talktimer = talkmax;
  talktimer += 1;
  if (talktimer < talkmax) return;
  engine::World& world = game().world();
  if (!world.exists<obj_moveheart>()) scr_moveheart();
  if (!world.exists<obj_growtangle>())
    world.create<obj_growtangle>(game().room().view.x + kBoxX, game().room().view.y + kBoxY);
  closeWriters();
  global().mnfight = mnfight::kBullets;
}

void obj_bossparent::waitTalkSkip(double n) {
  // Held at 0 through the wait, so that attackDue counts from 1 once the bullet phase begins.
  rtimer = 0;
  scr_blconskip(*this, n);
  if (engine::req(global().mnfight, mnfight::kBullets)) openBulletPhase();
}

// Must be called once a frame. Calls 1 to 11 set the hold, call 12 gives true, and later calls
// give false and leave the turn's timer alone until `rtimer` is zeroed again.
bool obj_bossparent::attackDue(double hold) {
  rtimer += 1;
  if (rtimer < kAttackAt) battle().turntimer = hold;
  return engine::req(rtimer, kAttackAt);
}

void obj_bossparent::attackMade() {
  turns += 1;
  attacked = 1;
  global().fc = 0;
}

int obj_bossparent::pickFlavour(int count) {
  // With nothing to choose, no random number is drawn, so the sequence for later draws is left as
  // it was.
  if (count <= 1) return 0;
  return static_cast<int>(game().random().irandom(count - 1));
}

int obj_bossparent::chosenAct() const { return bossAct(objectName(), acting); }

void obj_bossparent::runActPhase() {
  if (!engine::req(global().myfight, myfight::kAct)) return;
  xx = game().room().view.x;
  yy = game().room().view.y;
  // `actcon` 0 means that no act is running. performAct has to move it off 0, or the same act
  // would be performed again in the next frame.
  if (!engine::req(acting, 0) && engine::req(actcon, 0)) performAct(chosenAct());
  finishActWhenTextGone();
}

void obj_bossparent::performAct(int) { refuseAct(0); }

// Steps 2 and 5 only wait for alarm 4 to move `con` on. With the defaults the boss is gone 15
// frames after step 4 and the controller's alarm comes after 17, so the next turn starts without
// it.
void obj_bossparent::stepExitChain(const ExitChain& chain) {
  obj_battlecontroller* c = battleController();
  if (engine::req(con, 1)) {
    if (chain.partingLine) {
      alarm[kAlarmExit] = chain.pause;
      con = 2;
    } else {
      con = 4;
    }
  } else if (engine::req(con, 3)) {
    partingLine();
    con = 4;
    return;  // the line is read from the next frame on
  }
  // A separate `if`, not an `else`: without a parting line step 1 sets `con` to 4 and the boss can
  // ride off in the same frame.
  if (engine::req(con, 4) && !anyWriter()) {
    if (chain.speed != 0) setHspeed(chain.speed);
    con = 5;
    alarm[kAlarmExit] = chain.toEnd;
    if (c) {
      if (chain.releaseAtStep4) c->noreturn = 0;
      c->alarm[static_cast<int>(kControllerAlarmNextTurn)] = chain.nextTurnAfter;
    }
  } else if (engine::req(con, 6)) {
    con = 7;
    if (c && !chain.releaseAtStep4) c->noreturn = 0;
    exitEnd();
    if (engine::Trace* t = engine::activeTrace())
      t->emit("boss_exit", {{"boss", objectName()}, {"gold", battle().monstergold[slot()]}});
    scr_monsterdefeat(*this);
    destroy();
  }
}

obj_bossparent::Drawn obj_bossparent::drawStates(engine::SpriteIndex hurtSprite, double hurtFrame, double idleDivisor) {
  Drawn drawn = Drawn::Idle;
  // When the hurt state runs out drawHurt sets the idle state and gives false, so the idle picture
  // is drawn in that same frame and none is left blank.
  if (drawHurt(hurtSprite, hurtFrame)) {
    drawn = Drawn::Hurt;
  } else if (engine::req(state, enemystate::kDodge)) {
    drawDodge();
    drawn = Drawn::Dodge;
  } else {
    drawIdle(idlesprite, idleDivisor);
  }
  endHighlight();
  return drawn;
}

bool obj_bossparent::drawHurt(engine::SpriteIndex sprite, double frame, double shakeFactor) {
  if (!engine::req(state, enemystate::kHurt)) return false;
  hurttimer -= 1;
  // The timer is lowered before the test: a `hurttimer` of 2 gives two hurt frames (1, then 0) and
  // the third call ends the state.
  if (hurttimer < 0) {
    state = enemystate::kIdle;
    return false;
  }
  // Called on each hurt frame once the boss is out of the battle, so an override that should act
  // once needs its own guard.
  if (!inBattle()) defeatReaction();
  hurtshake += 1;
  if (hurtshake > 1) {
    // 9, -8, 7, -6 ...: one pixel less each turn, to the other side.
    const double size = std::max(0.0, std::abs(shakex) - 1);
    shakex = shakex > 0 ? -size : size;
    hurtshake = 0;
  }
  drawFrame(sprite, frame, x + shakeFactor * shakex, y);
  return true;
}

void obj_bossparent::drawDodge() {
  // Counts even without graphics, so the state ends there too. It is not zeroed here: a dodge
  // started with 15 left in it would end after one frame.
  dodgetimer += 1;
  if (engine::Graphics* gfx = game().graphics()) {
    // The cosine makes one full turn in 15 frames: the sprite is mirrored from frame 4 to 11 and
    // faces its old way at full width on frame 15.
    const double turn = kDarkWorldScale * std::cos(2 * std::numbers::pi * dodgetimer / kDodgeFrames);
    gfx->drawSpriteExt(dodgesprite, kDodgeFrame, x, y, turn, kDarkWorldScale, 0, image_blend, image_alpha);
  }
  if (dodgetimer >= kDodgeFrames) state = enemystate::kIdle;
}

void obj_bossparent::drawFrame(engine::SpriteIndex sprite, double frame, double atX, double atY) {
  if (engine::Graphics* gfx = game().graphics())
    gfx->drawSpriteExt(sprite, frame, atX, atY, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

bool obj_bossparent::highlightTurns() {
  if (!engine::req(flash, 1)) return false;
  fsiner += 1;
  return true;
}

bool obj_bossparent::drawHighlightOf(engine::SpriteIndex sprite, double frame, double atX, double atY) {
  if (!highlightTurns()) return false;
  if (engine::Graphics* gfx = game().graphics()) {
    gfx->setFog(true, engine::kWhite);
    // The opacity swings between 0.2 and 1, one swing in about 31 frames (2 pi * 5). The fog is
    // switched off after it, or later drawing would come out white too.
    gfx->drawSpriteExt(sprite, frame, atX, atY, image_xscale, image_yscale, image_angle, engine::kWhite,
                       0.6 - 0.4 * std::cos(fsiner / 5));
    gfx->setFog(false, engine::kWhite);
  }
  return true;
}

void obj_bossparent::drawIdle(engine::SpriteIndex sprite, double divisor) {
  siner += 1;
  // With a divisor of 3, `siner` 1 and 2 show frame 0, and 3 to 5 show frame 1.
  const double frame = std::floor(siner / divisor);
  drawFrame(sprite, frame, x, y);
  drawHighlightOf(sprite, frame, x, y);
}

void obj_bossparent::endHighlight() {
  // Uses up the renewal: `becomeflash` must be set again before the next draw, or `flash` drops to
  // 0. Run after the states, so the highlight of this frame has already been drawn.
  if (engine::req(becomeflash, 0)) flash = 0;
  becomeflash = 0;
}

}  // namespace korvanith
