#pragma once
// The attack pattern dispatcher. An enemy creates one in the frame of its
// attack and sets the pattern `type`, the damage and target it hands to the
// bullets, and where it wants graze values and pacing; for the rest of the
// bullet phase the dispatcher runs its pattern every step. `btimer` rises by
// 1 at the start of every step and a spawn resets it, so from its start at
// 99 most patterns spawn on the first step. Patterns 45 to 77 are the
// optional boss's and run only while `virer` is 1. The end of the bullet
// phase destroys it with every bullet.
//
// Most bullets belong to the regular enemies and the bosses and are made by
// name (battle/patterns/pattern_objects.hpp says what each must show).
#include "battle/soul/bullets.hpp"

namespace korvanith {

class obj_dbulletcontroller : public obj_bulletgenparent, public BulletValues {
  ENGINE_OBJECT(obj_dbulletcontroller, obj_bulletgenparent)
 public:
  obj_dbulletcontroller();
  void onCreate() override;
  void onStep() override;
  // Whatever of the finale outlives the dispatcher (its covers, the rumble) goes with it.
  void onDestroy() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 1;        // the pattern
  double btimer = 99;     // frames since the last spawn
  double timermax = 12;   // pattern 0's base interval
  double ratio = 1;       // interval factor by the enemies in battle at creation: 1, 1.6 or 2.3
  double side = 1;        // where the next bullet comes from; some patterns flip it
  double difficulty = 1;  // pattern 24's interval is difficulty + 5
  double made = 0;        // a pattern's own counter or once-only mark
  double special = 0;     // a pattern's own stage
  double virer = 0;       // 1 enables patterns 45 to 77
  double miny = 150, maxy = 280;  // the box's span when the dispatcher was made

  // ---- the patterns' own state
  double lastcolumn = -1;  // the last column of the falling blocks, the last lane of the finale
  double whistle = 0;      // frames left of Dadodi's whistling (pattern 20)
  double idlebefore = -1;  // his idle sprite before it
  // Pattern 85's two figures and the frames left of the Dadodi figure's cheer.
  engine::InstanceId dadodiprop = engine::kNoone, zaredprop = engine::kNoone;
  double cheer = 0;
  // The finale (77): its two frame counts, the interval and count of its
  // throws, the rumble's volume, its covers, the giant scythe and its start.
  double finaletimer = 0, closingtimer = 0, rank = 16, throws = 0, volume = 0;
  engine::InstanceId blackcover = engine::kNoone, whitecover = engine::kNoone, giantscythe = engine::kNoone;
  double giantx = 0;
  double rumble = -1;  // the looping rumble's playing instance
};

}  // namespace korvanith
