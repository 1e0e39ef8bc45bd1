#pragma once
// Ziriru's picture book, shown over the screen: left and right turn its
// pages (a turn folds the page over the spine in about 10 frames, slow at
// both ends), cancel closes it at once. Its opener holds the player and
// places the view first; the book gives the player back when it closes.
#include <cstdint>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_zirirubook : public engine::Instance {
  ENGINE_OBJECT(obj_zirirubook, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double page = -1;       // -1 closed, 0 to 6 the spreads
  double turning = 0;     // 0 still, 1 forward, -1 back
  double turnpage = 0;    // the page a turn started from
  double turntimer = 0;   // a turn's progress, 0 to 20 (or -20)
  double siner = 0;       // frames since the turn started
  double xx = 0, yy = 0;  // the book's top-left corner
  uint32_t grey1 = 0xFFFFFF, grey2 = 0xFFFFFF;

 private:
  void advanceTurn();
};

// `a` merged towards `b` by `amount` (0 all `a`, 1 all `b`; clamped).
uint32_t mergeColour(uint32_t a, uint32_t b, double amount);

}  // namespace korvanith
