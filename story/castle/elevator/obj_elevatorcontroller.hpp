#pragma once
// The card castle's elevator cab, one in each elevator room
// (room_cc_prisonelevator and room_cc_elevator). It tints the cab with the
// colour of the floor it stands at and rides between floors when the panel's
// answer asks for one (`con` 100, with `dir` and `newcno` written first).
// On the party's first arrival in the prison elevator it plays the first
// ride: Ziriru starts the cab, the three talk on the long way up, and Zared
// walks out ahead of Dava; `plot` 165 and `flag[239]` 1 at its end.
//
// The ride itself is a handful of small per-frame machines beside the scene
// counter: the cab's movement (`movecon`), the colour blend (`mergecon`),
// the shaft bars (`rectcon`), the view's drift and shake (`shakecon`), the
// door (`doorcon`) and the followers stepping out of the door's way
// (`charadjustcon`). They run before the scene's step in each frame.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_elevatorcontroller : public scene::SceneObject {
  ENGINE_OBJECT(obj_elevatorcontroller, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  // The cab's floors, as `flag[239]` holds them; 4 and 5 only the debug keys reach.
  static constexpr int kFloors = 6;
  static constexpr double kFirstRideFloor = 2;

  double cno = 0;   // the floor whose colour the cab shows
  double cmax = 5;  // the highest floor the debug keys reach
  double newcno = 0;
  double dir = 1;  // 1 up, -1 down
  std::array<double, kFloors> bg_c{};
  double prev_bg_c = 0, ideal_bg_c = 0, cur_bg_c = 0;
  double merge_amt = 0, mergespeed = 0.1, mergecon = 0;
  double movecon = 0, movetimer = 0;
  double doorcon = 0, doorx = 40;
  double rectcon = 0, rectspeed = 0, maxrectspeed = 0, rect_alpha = 0, recty = 0, rectspacing = 600;
  double shakecon = 0, shakeamt = 0;
  double charadjustcon = 0;
  std::array<double, 2> exist{}, charremy{};
  // The first ride's markers: Dava, Zared and Ziriru.
  engine::InstanceId k = engine::kNoone, s = engine::kNoone, r = engine::kNoone;
  double jup = 0, a_timer = 0;                   // Ziriru's side step
  double movecounter = 0, dremx = 0, dremy = 0;  // the wait for the player to move
  double ele_noise = 0, ele_noise_ind = 0;       // the cab's noise: its stream and its voice
  double pitchcount = 0, volcount = 0, pitchtimer = 0;

  // The colour of a floor; a floor the cab has not (a bad save) shows the prison's.
  double floorColour(double floor) const;

  // The ride states the panel, the first ride and the debug keys start.
  static constexpr double kRideStart = 1, kRiding = 2, kEndlessStart = 3, kEndless = 4;

 private:
  static const scene::Scene& scene();
  // the cab
  void moveCab();
  void blendColour();
  void runBars();
  void moveView();
  void runDoors();
  void adjustFollowers();
  void debugKeys();
  void startBlend();
  // the noise
  void startNoise(double volume, double pitch);
  void applyNoise();
  void freeNoise();
  // the scene's own steps
  void startFirstRide();
  void ziriruSteps();
  void startEndlessRide();
  void davaBecomesThePlayer();
  void countPlayerSteps();
  void startPanelRide();
  void panelRideNoise();
  void endPanelRide();
};

}  // namespace korvanith
