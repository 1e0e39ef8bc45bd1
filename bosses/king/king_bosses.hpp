#pragma once
// The King at the end of the card castle (encounter 40, type 25): fifteen
// enemy turns of a fixed script, each with its own line and one of eleven
// attacks; three acts that come back, paid in tension, once used; a defence
// that falls in the last four turns. He leaves by himself after his 15th
// attack (`flag[247]` 1) or is beaten down, and either way hands the end
// back to the king sequence (king_handback.hpp).
//
// His attacks are objects of their own: the chain thrower that stands in for
// him and throws a wave chain or a drag chain at a box without walls, the
// bouncing box, and the sky chains of two spade patterns.
#include <vector>

#include "battle/soul/bullets.hpp"
#include "bosses/boss_frame.hpp"

namespace korvanith {

class obj_king_boss : public obj_bossparent {
  ENGINE_OBJECT(obj_king_boss, obj_bossparent)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double kturn = 0;             // enemy turns talked so far
  double attack = 0;            // this turn's attack (1..11)
  double tempattack = 1;        // the next attack's damage factor
  double reminvc = 1;           // the party's invulnerability factor to restore before each attack
  double remxx = 0, remyy = 0;  // where the view goes back after shakes
  double zarinit = 0;
  double actwait = 0;     // frames since a spell act's text opened; -1 once the spell is set
  double spellact = 0;    // the act (2 or 3) whose partner casts
  double posetimer = -1;  // frames since the partner was made to cast; -1 none

 protected:
  void performAct(int act) override;
  void exitEnd() override;

 private:
  void talk();
  void launch();
  void castFor(std::size_t partySlot, double spellNumber);
  void stepSpellAct();
  void theEnd();
};

// The thrower: the King's figure while he throws one chain (`type` 1 the
// wave chain, 2 the drag chain, `subtype` the chain's own type). Its removal
// shows the King again and closes every box.
class obj_chainking : public obj_bulletparent {
  ENGINE_OBJECT(obj_chainking, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 1, subtype = 0;
  double thrown = 0;
  double timer = 0;
};

// A drawn link of a chain (or the drag chain's destination marker). It is
// a harmless prop of the bullet family, so the end of a phase sweeps it.
class obj_chainpiece : public obj_bulletparent {
  ENGINE_OBJECT(obj_chainpiece, obj_bulletparent)
 public:
  void onCreate() override;
  void onDraw() override;

  double phase = 0;
};

// The box of the chain attacks: it grows and shrinks as the bullet box does
// but has no walls; at the end of every frame it clamps the soul inside.
class obj_nonsolid_growtangle : public engine::Instance {
  ENGINE_OBJECT(obj_nonsolid_growtangle, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onEndStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double growcon = 1, timer = 0, keep = 0, megakeep = 0;
};

// Hooks the box and swings it on a wave that runs down the chain, while
// spades fly along the box's rest line.
class obj_wavechain : public obj_bulletparent {
  ENGINE_OBJECT(obj_wavechain, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 0;
  double stage = 0;  // 0 flight, 1 shake, 2 wave
  double timer = 0, shake = 0, s = 0, spadecounter = 20;
  double swing = 1;  // the share of the full swing
  double restx = 0, resty = 0, boxx = 0, boxy = 0, soulx = 0, souly = 0, heldx = 0, heldy = 0;
  std::vector<double> history = std::vector<double>(41, 0.0);
  std::vector<engine::InstanceId> links;
};

// Hooks the box and drags it from point to point behind spiked walls; its
// type 1 also lays a field of spades that arm themselves away from the soul,
// and its type 0 lays the field without the walls.
class obj_finalchain : public obj_bulletparent {
  ENGINE_OBJECT(obj_finalchain, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 1;
  double stage = 0;  // 0 flight, 1 shake, 2 fade-in, 3 drag, 4 ended
  double mytimer = 0, maxtimer = 200, timer = 0, movetimer = 0, moving = 0, endtimer = 0, ended = 0;
  double boxx = 0, boxy = 0, graceclear = -1;
  std::vector<double> histx = std::vector<double>(41, 0.0), histy = std::vector<double>(41, 0.0);
  std::vector<engine::InstanceId> links;
  engine::InstanceId border = engine::kNoone, marker = engine::kNoone;
  std::vector<engine::InstanceId> spades;
  std::vector<double> neveractive, basealpha;
  double borderbase = 0;

 private:
  void flight();
  void setUp();
  void trail();
  void drag();
  void arming();
  void finish();
};

// A spiked frame that carries the bullet box around walls, bouncing.
class obj_growtangle_bouncer : public obj_collidebullet {
  ENGINE_OBJECT(obj_growtangle_bouncer, obj_collidebullet)
 public:
  void onCreate() override;
  void onEndStep() override;
  void onDraw() override;
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 0;
  double stage = 0;  // 0 first frame, 1 wait, 2 speed-up, 3 hold, 4 slow-down
  double timer = 0, hold = 0, grazedat = -1, drawings = 0;
  double wallleft = 0, wallright = 0, walltop = 0, wallbottom = 0;

 private:
  void keepNearTheDiagonals();
  void bounceOffTheWalls();
};

// A chain from the sky that heads for where the soul was, leaving links.
class obj_skychain : public obj_collidebullet {
  ENGINE_OBJECT(obj_skychain, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onUser(int index) override;

  double timer = 0, made = 0, entered = 0, outside = 1;
};

class obj_fadechain : public obj_collidebullet {
  ENGINE_OBJECT(obj_fadechain, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;

  double timer = 0, drift = 0;
};

// The bullet values every attack object of the King starts with, before its
// maker hands down its own: 50 damage at party slot 0, `grazepoints` a graze.
void setKingBulletDefaults(obj_bulletparent& bullet, double grazepoints = 3);

// The debug view of the King's attacks: with debug mode on, holding Enter
// plays them one after another without his script.
class obj_king_body : public engine::Instance {
  ENGINE_OBJECT(obj_king_body, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double attackno = 0, attack = 0, active = 1, timeruse = 0, faketimer = 0, faketimermax = 180;
};

}  // namespace korvanith
