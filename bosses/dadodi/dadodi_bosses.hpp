#pragma once
// Dadodi as a boss: on his bike at the castle's front (the first fight,
// encounter 2), and on foot in the prison against Zared alone (encounter 20).
// The bike is his attack object, ridden by the first Dadodi and by the one
// of the forest fight.
#include "battle/soul/bullets.hpp"
#include "bosses/boss_frame.hpp"

namespace korvanith {

// The first fight: four turns at most, each a ride of the bike (race, loop,
// race, loop). After the fourth ride he says goodbye and rides away; he can
// also be beaten down. Either way `plot` becomes 22.
class obj_dadodiboss : public obj_bossparent {
  ENGINE_OBJECT(obj_dadodiboss, obj_bossparent)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double compliment = 0;       // times the compliment act was used
  double compliment_just = 0;  // 1: used this turn, the next talk answers it
  engine::InstanceId bike = engine::kNoone;
  double gone = 0;  // 1 once beaten down and riding off

 protected:
  void performAct(int act) override;
  void partingLine() override;
  void exitEnd() override;
  void defeatReaction() override;

 private:
  void talk();
  void ride();
};

// The bike: itself a bullet (touching it hurts, it stays), it races across
// the screen (`racecon`) or loops along the screen's edges firing spades
// (`lcon`); at its end (`endcon`) it ends the bullet phase and shows its
// rider again.
class obj_dadodibike : public obj_collidebullet {
  ENGINE_OBJECT(obj_dadodibike, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double racecon = 0, lcon = 0, endcon = 0;
  double rtimer = 0, ltimer = 0, btimer = 0, shrinktimer = 0;
  double orx = 0, ory = 0;
  double ang = 0;  // tilt in degrees, drawn clockwise
  double maxr = 0;
  double topy = 0, bottomy = 0;
  engine::InstanceId s = engine::kNoone;  // the forest scene's Zared marker, lifted out of the way
  double sy = 0, s_moveup = 0;

 private:
  void race();
  void loop();
  void fireSpade();
  void finish();
};

// Dadodi on his bike, as both fights on it show him: the bike's pictures,
// and a 0-damage hit flips the bike aside.
void seatOnTheBike(obj_bossparent& boss);

// The bike as a bullet, in both fights on it: its picture, still, at the
// dark world's scale; a graze of it gives `grazepoints` and no time.
void dressTheBike(obj_collidebullet& bike, double grazepoints);
// The horn before the bike sets off: a blast and its noise at `timer` 5
// and again at 10.
void soundTheHorn(const engine::Instance& bike, double timer);

// The damage of a bike's hit or spade on `target`: against Dava (party
// slot 0) at half his HP or less, a third of his HP, rounded up.
double bikeDamage(double damage, double target);

// The prison fight: Zared alone and automatic against Dadodi. Every turn is
// Zared's line (the forced act, which lowers his defence by 5), her attack
// and a spade pattern; her eighth line hands the end to the prison scene.
class obj_dadodiboss2 : public obj_bossparent {
  ENGINE_OBJECT(obj_dadodiboss2, obj_bossparent)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double firstskip = 1;  // 1 until the first act begins
  double hmake = 0;      // 1 once this turn's soul is made
  double hurtlevel = 0;  // 0, 1, 2: how hurt he looks (the idle frame)
  double shakesine = 0;
  engine::InstanceId blackcover = engine::kNoone;

 protected:
  void performAct(int act) override;

 private:
  void skipOpeningMenu();
  void forceAct();
  void theEnd();
  void attack();
};

}  // namespace korvanith
