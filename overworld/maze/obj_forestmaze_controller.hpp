#pragma once
// The forest maze's controller, placed in both maze rooms and made anew on
// every pass. It stands in as Dadodi, the guide who waits at one exit and
// runs off north once the player comes near (with Zared at another exit in
// the second room); it sets up the pass's hazards and battle mode from flag
// 291; and when the player leaves north (the X door runs its user event 0,
// with `entrance` already 24) it decides where that exit leads
// (maze_rules.hpp). A flag 291 that names no pass of its room (a damaged
// save) is taken as the room's first pass, with a log line.
#include <vector>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_forestmaze_controller : public engine::Instance {
  ENGINE_OBJECT(obj_forestmaze_controller, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;

  double roomno = 0;
  double proper_choice = 0;
  double dadodi_side = -1, zared_side = -1;
  double sidechoice = -1;
  double battlemoder = 0;
  double gen = 0;        // 1 scissor dancers, 2 moonstriders
  double dadodicon = 1;  // 1 the guides wait, 2 they run
  engine::InstanceId zared = engine::kNoone;

 private:
  bool secondRoom() const;
  void makeHazards(double hazards);
  void makePit(double px, double py);
  void guides();
  void battleMode();
  void circleDancers();
  void clearStarsAtEdges();
};

}  // namespace korvanith
