#pragma once
// The flashes around mercy and healing: the failure tint of a SPARE or a
// PACIFY (`obj_pacifyspell`), the flat-coloured flash of an instance
// (`obj_oflash`), and the heal sparkles (`obj_healanim`). Each removes itself
// when done and signals nothing: the battle does not wait for them.
#include <cstdint>
#include <vector>

#include "engine/object/instance.hpp"

namespace korvanith {

// Colours are 24-bit with blue in the high byte.
inline constexpr double kFlashYellow = 65535;   // a failed SPARE
inline constexpr double kFlashBlue = 16711680;  // a failed PACIFY
inline constexpr double kFlashRed = 255;        // the red Rough Blast's flash
inline constexpr double kFlashWhite = 16777215;

// The target's colour blend moves 12 % of the way toward `flashcolor` a
// frame for 8 frames, then 16 % back toward white for 8, then is white
// again. It ends at once when its target has gone.
class obj_pacifyspell : public engine::Instance {
  ENGINE_OBJECT(obj_pacifyspell, engine::Instance)
 public:
  void onStep() override;
  void onDraw() override {}
  void walkFields(engine::GlobalsVisitor& v) override;

  engine::InstanceId target = engine::kNoone;
  double fail = 0;
  double flashcolor = kFlashBlue;
  double timer = 0;
};

// A copy of its target in one flat colour, at opacity sin(s / 3) while s
// grows by `flashspeed` a frame; gone once s is above 4 and the wave has
// turned negative (s 10). While the target exists it follows its sprite and
// frame (not its position).
class obj_oflash : public engine::Instance {
  ENGINE_OBJECT(obj_oflash, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  engine::InstanceId target = engine::kNoone;
  double flashspeed = 1;
  double flashcolor = kFlashWhite;
  double siner = 0;
};

// A white flash on its target and ten green sparkles that rise and fade;
// gone after 30 frames, or at once (with its sparkles) when the target has.
class obj_healanim : public engine::Instance {
  ENGINE_OBJECT(obj_healanim, engine::Instance)
 public:
  void onStep() override;
  void onDraw() override {}
  void onDestroy() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  engine::InstanceId target = engine::kNoone;
  double t = 0;
  double areaw = 0, areah = 0;
  std::vector<engine::InstanceId> sparkles;
};

// The failure flash of `colour` on an enemy.
obj_pacifyspell* failureFlash(engine::Instance& target, double colour);
// The heal sparkles on `target` (a hero's body or an enemy).
obj_healanim* healAnimation(engine::Instance& target);
// A flash of `self` as it is drawn now: its sprite, its current frame (not
// animating) and its scales, one layer in front of it. Gives the flash.
obj_oflash* scr_oflash(engine::Instance& self);

}  // namespace korvanith
