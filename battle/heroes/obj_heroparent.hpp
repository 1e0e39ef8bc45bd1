#pragma once
// The heroes' battle bodies, one per occupied party slot, made by the
// controller at the slot's battle place.
//
// Stand-in: the full heroes (poses, FIGHT strikes, the automatic hero) come
// with the heroes' own work; this keeps only what the turn needs of them: a
// cast or item state that applies its effect 15 frames in (scr_spell) and
// goes back to idle, the victory pose, the body that numbers and the
// soul are placed by, and the fields the darkener and the hits write.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_heroparent : public engine::Instance {
  ENGINE_OBJECT(obj_heroparent, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;

  double myself = 0;  // the party slot
  double char_ = 0;   // the hero number (`char` in the game's scripts)
  double state = 0;   // see herostate
  double statetimer = 0;
  double hurt = 0, hurttimer = 0;
  double darkify = 0;  // 1 while the enemies' turn darkens the screen
  double attacked = 0, itemed = 0, acttimer = 0;
  double tu = 0;  // heal numbers stacked on it this turn
  double mywidth = 0, myheight = 0;
};

class obj_herodava : public obj_heroparent {
  ENGINE_OBJECT(obj_herodava, obj_heroparent)
 public:
  void onCreate() override;
};

class obj_herozared : public obj_heroparent {
  ENGINE_OBJECT(obj_herozared, obj_heroparent)
 public:
  void onCreate() override;
};

class obj_heroziriru : public obj_heroparent {
  ENGINE_OBJECT(obj_heroziriru, obj_heroparent)
 public:
  void onCreate() override;
};

// Every hero takes a state (the victory pose clears its hurt).
void setAllHeroStates(double state);

}  // namespace korvanith
