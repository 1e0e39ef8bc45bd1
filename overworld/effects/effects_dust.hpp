#pragma once
// Dust: the puff under a sliding player, the dust balls that rise from a
// dust pile, the burst of a broken pile, and the pile itself.
#include "engine/object/instance.hpp"
#include "overworld/player/interaction.hpp"

namespace korvanith {

// Animates at 0.5 and goes 10 frames after its creation; the sliding scenes
// set its motion.
class obj_slidedust : public engine::Instance {
  ENGINE_OBJECT(obj_slidedust, engine::Instance)
 public:
  void onCreate() override;
  void onAlarm(int index) override;
};

// A dust ball that wavers up and to the right for 55 steps.
class obj_dustball : public engine::Instance {
  ENGINE_OBJECT(obj_dustball, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;

  double t = 0;  // age in steps
};

// A piece of a broken pile: flung sideways, slowed by friction, rising ever
// faster, fading from step 30, gone at 40.
class obj_dustball_pilebreak : public engine::Instance {
  ENGINE_OBJECT(obj_dustball_pilebreak, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;

  double t = 0;
};

// The dust pile: a dust ball rises from it every 10 frames until it is
// examined, which breaks it once (a shake, a sound, twelve pieces, the player
// held for 6 frames). It is whole again when the room is entered again.
class obj_dustpile : public obj_interactablesolid {
  ENGINE_OBJECT(obj_dustpile, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onUser(int index) override;  // 0: break
  void onDraw() override;

  double broken = 0;
  double s = 0;  // steps since creation, for the sway
};

}  // namespace korvanith
