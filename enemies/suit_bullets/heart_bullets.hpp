#pragma once
// The zirer enemies' hearts and their bubble.
//  - `obj_spinheart`: comes up on the soul, pauses, spins, holds, dashes
//    along its last turn and, faded, ends the bullet phase. It stays when it
//    hurts: it is the whole attack.
//  - `obj_heartshaper`: a turning ring of 16 hearts (permanent bullets)
//    around the soul or a point of the box; ring type 0 closes in and
//    breathes, ring type 1 closes in and bursts outward.
//  - `obj_heartblcon`: a battle bubble that shows a picture (its sprite)
//    instead of text; its creator removes it.
#include <vector>

#include "battle/soul/bullets.hpp"

namespace korvanith {

class obj_spinheart : public obj_collidebullet {
  ENGINE_OBJECT(obj_spinheart, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double con = 0;     // 0 appear, 1 pause, 2 spin, 3 hold, 4 dash
  double htimer = 0;  // frames into the phase
  double virer = 0;   // 1: the faster variant
  double spinmax = 0, hold = 0;
};

class obj_heartshaper : public obj_bulletparent {
  ENGINE_OBJECT(obj_heartshaper, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 0;  // 0 closes in and breathes; 1 closes in and bursts
  double radius = 160, maxradius = 80;
  double thisx = 0, thisy = 0;  // the ring's centre less (8, 8)
  double siner = 0, made = 0;
  double radcon = 0;  // 1 bursting
  std::vector<engine::InstanceId> pieces;

 private:
  void makePieces();
};

class obj_heartblcon : public engine::Instance {
  ENGINE_OBJECT(obj_heartblcon, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;

  double siner = 0;
};

}  // namespace korvanith
