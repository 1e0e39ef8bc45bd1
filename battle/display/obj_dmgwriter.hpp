#pragma once
// A bouncing damage or heal number, or one of the battle's words (miss,
// down, full, up). Its creator makes it where it is to bounce and sets its
// fields: after `delay` frames it leaps up and right, bounces twice on its
// start line, rests, and rises away fading once it has shown for 36 frames
// or when another part sets `killactive`. Numbers shown together leave
// together: a new one restarts the count of the others.
#include "engine/object/instance.hpp"

namespace korvanith {

namespace numbertype {
inline constexpr double kHeroHurt = -1;  // white: damage a hero took
inline constexpr double kByHero1 = 0;    // 0, 1, 2: damage dealt by hero 1, 2, 3, in its light colour
inline constexpr double kHeal = 3;       // green
inline constexpr double kDown = 4;       // red: a hero fell
}  // namespace numbertype

namespace numberword {
inline constexpr double kNone = 0;
inline constexpr double kFull = 3;  // HP is full
inline constexpr double kUp = 4;    // a fallen hero is up again
}  // namespace numberword

class obj_dmgwriter : public engine::Instance {
  ENGINE_OBJECT(obj_dmgwriter, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double damage = 0;
  double type = numbertype::kHeroHurt;
  double delay = 2;
  double spec = 0;            // 1: drawn turned by 90 degrees
  double specialmessage = 0;  // see numberword
  double killactive = 0;      // 1: leave now
  double killtimer = 0;       // visible frames counted toward leaving
  double delaytimer = 0, bounces = 0, stretch = 0.2, kill = 0;
  double leave = 0;  // the leaving amount k, 0 to 1

  bool shown() const { return delaytimer >= delay; }
  // The frame of `spr_battlemsg` it shows, or -1 for the number.
  double wordFrame() const;
  // Its colour (24-bit, blue high).
  double colour() const;

 private:
  void leap();
  double liney_ = 0, firstleap_ = 0, hsp_ = 0, vsp_ = 0;
  bool stretched_ = false;
};

// Restarts the leaving count of every number (heal numbers too, unless
// `keepHeals`).
void resetNumberCounts(bool keepHeals);

}  // namespace korvanith
