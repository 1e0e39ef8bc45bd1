#pragma once
// The FIGHT timing bars, made by scr_attackphase inside the open panel in
// every turn. One bolt for each member who chose FIGHT slides toward the
// press spot; how near the spot the player presses decides the points of
// that member's strike. A member's strike starts once its bolt is gone,
// the automatic hero strikes on its own, and when every strike has started
// the bars wait, close, and hand the turn to the enemies (or declare the
// victory when none is left).
//
// Its per-frame work lives in its draw, with the rows it draws.
#include <array>
#include <vector>

#include "engine/object/instance.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

class obj_attackpress : public engine::Instance {
  ENGINE_OBJECT(obj_attackpress, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  Reals<kPartySlots> havechar{};  // 1: the slot chose FIGHT
  Reals<kPartySlots> points{}, attacked{};
  Reals<kPartySlots> pressbuffer{};  // each lane's press flash, 5 down to 0
  std::vector<double> boltchar, boltframe, boltalive;
  double bolttotal = 0;
  double boltx = 0;  // frames since the bars appeared
  double boltspeed = 8;
  double diff = 12;
  double timermax = 50, posttimer = 0;
  double haveauto = 0, autoed = 0, zar = 0;
  double fade = 0, fakefade = 0, fadeamt = 0;
  double target = 0;  // the slot whose strike user event 1 starts

  // The frames until bolt `i` reaches the spot (negative once past it).
  double close(std::size_t i) const { return boltframe[i] - boltx; }
  bool buttonPerRow() const;

 private:
  void drawRows();
  void stepBolts();
  void startStrikes();
  void readPresses();
  void closeWhenReady();
  void startStrike(std::size_t slot);
  void automaticStrike();
};

// Scoring a press, run in the bars: per row (only that row's bolts), or
// with one button (every row's bolts; two bolts arriving together both
// score). The nearest living bolt from 14 frames before the spot to 4 after
// it scores; a press outside every window only flashes the lane.
void scr_boltcheck(obj_attackpress& bars, double slot);
void scr_boltcheck_onebutton(obj_attackpress& bars);

}  // namespace korvanith
