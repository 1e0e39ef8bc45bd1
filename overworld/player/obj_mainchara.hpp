#pragma once
// The party leader as the player steers it through the field rooms of both
// worlds. Every field room holds one as room data, after its arrival markers;
// it lives for one room visit, and its creation lands it on the marker of the
// door that was used.
//
// Each frame, in its step: the field menu, running, the direction buttons,
// the facing, the wall rules and the move (only while `interact` is 0); the
// walking frames and footsteps; the interaction probe on confirm; the button
// lockouts; door contacts; the field bullet test. In its end step the camera
// follows it.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_mainchara : public engine::Instance {
  ENGINE_OBJECT(obj_mainchara, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onEndStep() override;
  void onDraw() override;
  void onAlarm(int index) override;

  // The sprite of a facing (0 down, 1 right, 2 up, 3 left) from its walking set.
  engine::SpriteIndex spriteFor(double facing) const;

  double darkmode = 0;  // `darkzone` at creation: scale 2 and footsteps
  double bwspeed = 3;   // the walking step: 3 light, 4 dark
  double wspeed = 3;    // this frame's step length
  double run = 0;
  double runtimer = 0;  // frames of unobstructed running in a row
  double autorun = 0;   // scenes: 1 forced run at the top step, 2 at the middle step
  double press_l = 0, press_r = 0, press_u = 0, press_d = 0;
  double px = 0, py = 0;  // this frame's step after the wall rules
  double runmove = 0;     // 1 when this frame's step was an unobstructed running step
  double walkbuffer = 0, walktimer = 0;
  engine::SpriteIndex dsprite = engine::kNoSprite, rsprite = engine::kNoSprite;
  engine::SpriteIndex usprite = engine::kNoSprite, lsprite = engine::kNoSprite;
  double fun = 0;  // 1: the sprite is under a scene's control
  double stepping = 0, stepped = 0;
  double onebuffer = 0, twobuffer = 0, threebuffer = 0;  // confirm, cancel and menu lockouts
  double cutscene = 0;  // 1: the camera is left to a scene
  double initwd = 0, initht = 0;
  double bg = 0;  // 1 when backgrounds of the view-following kind exist
  double battlemode = 0;
  engine::InstanceId battleheart = engine::kNoone;
  double battlealpha = 0;
  double becamebattle = 0;
  // What the damage routines mark and read when a field hazard hits the
  // body of slot 0 (the field shows no hurt pose): `myheight` places the
  // damage number.
  double hurt = 0, hurttimer = 0, myheight = 0;
  engine::InstanceId interactedobject = engine::kNoone;
  double footsteps = 0;  // footsteps taken in this room visit

 private:
  void moveByInput(bool nothingHeldBefore);
  void openFieldMenu();
  void touchDoors();
  void testFieldBullets();
  void drawHeartOverlay();
};

}  // namespace korvanith
