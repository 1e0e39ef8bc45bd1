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

class obj_overworldbulletparent;

// What a touch of the heart does to the party: the hazards' layer above,
// which reaches the battle's damage routines, installs it as it loads.
// Without one a touch does nothing.
using FieldBulletHit = void (*)(obj_overworldbulletparent& bullet);
void installFieldBulletHit(FieldBulletHit hit);

// Field bullets: a touch of the player's heart runs their user event 5.
class obj_overworldbulletparent : public engine::Instance {
  ENGINE_OBJECT(obj_overworldbulletparent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onUser(int index) override;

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
