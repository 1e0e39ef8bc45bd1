#pragma once
// The kinds of field objects that the player drives without knowing them:
// the backgrounds that follow the view, the field bullets, and the heart the
// player keeps on its body. The objects of each kind bring their behaviour.
#include "engine/object/instance.hpp"

namespace korvanith {

// Backgrounds that move with the view: the player's camera runs their user
// event 0 after it has moved the view.
class obj_backgrounderparent : public engine::Instance {
  ENGINE_OBJECT(obj_backgrounderparent, engine::Instance)
};

// Field bullets: a touch of the player's heart runs their user event 5.
class obj_overworldbulletparent : public engine::Instance {
  ENGINE_OBJECT(obj_overworldbulletparent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  double active = 1;
  double damage = 0;
  double target = 3;  // a party slot, 3 for the whole party
};

// The heart the player shows on its body in field battle mode.
class obj_overworldheart : public engine::Instance {
  ENGINE_OBJECT(obj_overworldheart, engine::Instance)
 public:
  void onCreate() override;
};

}  // namespace korvanith
