#pragma once
// The soul's graze area, one per soul, centred on it. Every frame it touches
// a bullet while the party is not invulnerable, the bullet gives tension and
// shortens the turn: its full `grazepoints` and `timepoints` on the first
// touch (with the graze sound), a twentieth of each on every later frame of
// contact; harmless bullets too, but not one whose `grazed` is 2. The turn is
// shortened only while `turntimer` is 10 or more. A white flash shows each
// graze.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_grazebox : public engine::Instance {
  ENGINE_OBJECT(obj_grazebox, engine::Instance)
 public:
  void onCreate() override;
  void onEndStep() override;
  void onCollision(engine::Instance& other) override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double grazetimer = 0;          // frames left of the flash
  double soul = engine::kNoone;   // the soul it follows
};

}  // namespace korvanith
