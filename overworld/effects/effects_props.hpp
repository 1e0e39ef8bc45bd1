#pragma once
// The small decorative objects that rooms place: each is drawn at scale 2
// unless said otherwise and has no logic beyond its look.
#include "engine/object/instance.hpp"
#include "overworld/player/interaction.hpp"

namespace korvanith {

// A wall torch; the castle's own rooms (from `room_cc_1f` on in room order)
// burn the white flame.
class obj_castle_torch : public engine::Instance {
  ENGINE_OBJECT(obj_castle_torch, engine::Instance)
 public:
  void onCreate() override;
};

// A town house; the four houses differ by the quarter of the room they stand
// in: + 2 frames in the lower half (y 560 on), + 1 more in the right half.
class obj_castle_house : public engine::Instance {
  ENGINE_OBJECT(obj_castle_house, engine::Instance)
 public:
  void onCreate() override;
};

// A painting that marks itself when examined: `bluh` 1, a sound and frame 1,
// once. It opens no dialogue and leaves `interact` alone; the castle floor
// scene reads and sets the mark.
class obj_bluhpainting : public obj_interactablesolid {
  ENGINE_OBJECT(obj_bluhpainting, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override {}
  void onUser(int index) override;

  double bluh = 0;
};

// A drifting light; the field darkness sets `factor` to twice its darkness
// every step, which scales the fairy's brightness.
class obj_lightfairy : public engine::Instance {
  ENGINE_OBJECT(obj_lightfairy, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  double factor = 1;
  double siner = 0, sinx = 18, siny = 18, period = 1;
};

// A patch of grass: the placed scale gives the number of 40-pixel cells
// across and down, drawn unscaled, with a wave running across the patch.
class obj_purplegrass : public engine::Instance {
  ENGINE_OBJECT(obj_purplegrass, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onDraw() override;

  double f = 0;  // grows by 0.2 per drawn frame
};

// The frame of cell (i, j) of a grass patch at (x, y) when its wave stands at f.
double purpleGrassFrame(double f, double x, double y, int i, int j);

// A shimmering wave: the sprite as placed, then every pixel column of its
// first frame redrawn unscaled with a small sideways sway.
class obj_wave_fx : public engine::Instance {
  ENGINE_OBJECT(obj_wave_fx, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onDraw() override;

  double w = 0;  // grows by 1 per drawn frame
};

// Where column i of a wave at x is drawn when its wave counter stands at w.
double waveColumnX(double x, double w, int i);

// A thing that starts wobbling, with a sound, once the player's x comes
// strictly between x - 10 and x + 50; it wobbles until the room is left.
class obj_wobblything : public engine::Instance {
  ENGINE_OBJECT(obj_wobblything, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;

  double wobbling = 0;
};

}  // namespace korvanith
