#pragma once
// What every enemy and boss of the battles shares. The controller creates
// the enemy at its encounter place, sets `myself` and runs user event 12, in
// which the enemy stores its centre and fills its record (scr_monstersetup).
// The menus set `acting`; in each phase the enemy then talks, attacks,
// performs its act or leaves, by the fields below. Enemy objects derive from
// `obj_monsterparent`, through which the turn scripts reach all of them.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_monsterparent : public engine::Instance {
  ENGINE_OBJECT(obj_monsterparent, engine::Instance)
 public:
  // 10: spared. The common answer: the spare animation, the departure
  // bookkeeping, and the instance goes. An enemy may answer differently.
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double myself = 0;  // the enemy slot 0..2
  double acting = 0;  // the ACT to perform this turn, act number + 1; 0 none
  double actcon = 0;  // 0 idle, 1 its ACT text is up; other values its own
  double talked = 0, attacked = 0;
  double talktimer = 0, talkmax = 90;
  double mytarget = 0;      // the party slot its attack aims at, 3 the whole party
  double battlecancel = 0;  // 1 spareable after its bullets, 2 leaves after them, 3 leaving
  double con = 0;           // its own steps (leaving); alarm 4 adds 1
  double attacktimer = 0;   // frames of the bullet phase before it attacks
  double flash = 0, becomeflash = 0, fsiner = 0;
  double state = 0, hurttimer = 0, shakex = 0, hurtamt = 0, candodge = 0, dodgetimer = 0;
  double sparecon = 0, pacifycon = 0;
  double myact = 0;   // the act-name set that enemy type 7 picked at set-up (0..2)
  double manual = 0;  // the three-headed enemy's: 1 once the field guide has raised its mercy this turn
  // Above 0: no hit takes its HP below this, so that a scripted fight ends
  // by its script rather than by a beating.
  double hpfloor = 0;
  engine::SpriteIndex hurtsprite = engine::kNoSprite, sparedsprite = engine::kNoSprite;

  // ---- the steps of the contract, for enemies to call from their events
  // The centre of the sprite into `monsterx`, `monstery`, then the record.
  void setUpRecord();
  // Its HP brought back up to `hpfloor` after a hit, before the hit's
  // defeat test; `onHpFloorHeld` then runs.
  void holdHpFloor();
  // Alarm 4 of a leaving enemy adds 1 to `con`.
  void countLeavingAlarm(int index);
  // The white highlight of the menus' cursor, drawn over the sprite while
  // `flash` is 1; then `becomeflash` and `flash` are lowered.
  void drawHighlight(double drawX, double drawY);
  // The hurt shake: `hurttimer` down by 1, `shakex` turning and shrinking,
  // back to idle below 0. True while the enemy is still hurt.
  bool stepHurt();
  // The leaving steps (`battlecancel` 3): its farewell is `farewell`, which
  // puts the last line into the buffer and opens its bubble.
  void stepLeaving(void (*farewell)(obj_monsterparent&));
  // The bullet phase's end for `battlecancel` 1 and 2.
  void applyBattleCancel();
  // An ACT that this enemy does not have (the menus or a table asked for an
  // act past its own): one log line, and the turn goes on.
  void refuseAct(int acts);
  // The ACT's last step, shared by all: once its text is gone, the turn goes on.
  void finishActWhenTextGone();
  // The talk phase's wait (scr_blconskip) while `talked` is 1 and `mnfight` 1.
  void stepTalk(double skipAfter);
  // The bullet phase's attack counter, while it has not attacked: until the
  // 12th frame it holds `turntimer` at 120, so the phase cannot end before
  // the attack exists. True on the frame it must create its attack.
  bool stepAttackCounter();
  // Made on the frame the bullet phase opens: the soul and the box, unless
  // they exist.
  void openBulletPhase();

 protected:
  // A hit would have taken its HP below `hpfloor`, which holds it there.
  virtual void onHpFloorHeld() {}

  double leavingBubble_ = engine::kNoone;
};

// The talk wait, run as the enemy: see the contract.
void scr_blconskip(obj_monsterparent& self, double t);
// A battle that opens on the enemies' talk: the party's first turn is skipped.
void scr_ambush();

}  // namespace korvanith
