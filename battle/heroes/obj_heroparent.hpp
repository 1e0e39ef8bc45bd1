#pragma once
// The heroes' battle bodies, one per occupied party slot, made by the
// controller at the slot's battle place with `myself`, `char` and a depth.
// Each shows the pose that fits its command and the phase, plays the
// attack, spell, item, act, hurt, down and victory animations, and does the
// work that belongs to the moment of an animation: the FIGHT hit lands 10
// frames into the attack (alarm 0), the chosen spell or item takes effect 15
// frames into the cast (alarm 1). Others start its states by writing
// `state` (1 with `points` for a strike, 2 or 4 for a cast, 7 at victory),
// the hurt overlay through `hurt` and `hurttimer`, the white pulse through
// `flash` and `becomeflash`, and the dimming through `darkify`.
//
// Its per-frame work lives in its draw, with the pose it draws.
#include "battle/heroes/hero_looks.hpp"
#include "engine/object/instance.hpp"

namespace korvanith {

inline constexpr int kHeroAlarmHit = 0;   // the FIGHT hit
inline constexpr int kHeroAlarmCast = 1;  // the spell or item effect

class obj_heroparent : public engine::Instance {
  ENGINE_OBJECT(obj_heroparent, engine::Instance)
 public:
  void onCreate() override;
  void onAlarm(int index) override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double myself = 0;  // the party slot
  double char_ = 0;   // the hero number (`char` in the game's scripts)
  double state = 0;   // see herostate
  double points = 0;  // the points of the next strike
  double attacktimer = 0;
  double attacked = 0, itemed = 0;  // the attack, or the cast, has begun this turn
  double acttimer = 0, defendtimer = 0, victorytimer = 0;
  double siner = 0;
  double hurt = 0, hurttimer = 0;
  double flash = 0, becomeflash = 0, fsiner = 0;
  double darkify = 0, darkentimer = 0, combatdarken = 1;
  double is_auto_zared = 0;  // 1: the bars started the automatic hero's strike
  double tu = 0;             // heal numbers stacked on it this turn
  double cancelattack = 0;   // left by scr_retarget: 1 no enemy was left
  // The cast in hand (scr_spell): its id, this slot, the slot it acts on,
  // and the damage or heal it carries.
  double spell = 0, caster = 0, star = 0, damage = 0, healnum = 0;
  double mywidth = 0, myheight = 0;
  HeroFrames frames;
  // The sprites by role; scenes and bosses may replace idlesprite and attacksprite.
  engine::SpriteIndex fieldsprite = engine::kNoSprite, idlesprite = engine::kNoSprite,
                      attackreadysprite = engine::kNoSprite, attacksprite = engine::kNoSprite,
                      itemreadysprite = engine::kNoSprite, itemsprite = engine::kNoSprite,
                      spellreadysprite = engine::kNoSprite, spellsprite = engine::kNoSprite,
                      actreadysprite = engine::kNoSprite, actsprite = engine::kNoSprite,
                      defendsprite = engine::kNoSprite, hurtsprite = engine::kNoSprite, downsprite = engine::kNoSprite,
                      victorysprite = engine::kNoSprite;

 protected:
  // The body box and the sprites of hero `hero` (1 to 3).
  void dress(double hero);

 private:
  std::size_t slot() const;
  // The pose of this frame: its sprite and frame (a state's own step runs
  // inside); `paused` while the hurt overlay holds states 0, 1, 2 and 4.
  void runState(bool paused, engine::SpriteIndex& pose, double& frame);
  void idlePose(engine::SpriteIndex& pose, double& frame);
  void startStrike();
  void hurtOverlay();
  void afterPose(engine::SpriteIndex pose, double frame);
  void drawPose(engine::SpriteIndex pose, double frame, double atX, double blend);
  double blend() const;
};

class obj_herodava : public obj_heroparent {
  ENGINE_OBJECT(obj_herodava, obj_heroparent)
 public:
  void onCreate() override;
};

class obj_herozared : public obj_heroparent {
  ENGINE_OBJECT(obj_herozared, obj_heroparent)
 public:
  void onCreate() override;
};

class obj_heroziriru : public obj_heroparent {
  ENGINE_OBJECT(obj_heroziriru, obj_heroparent)
 public:
  void onCreate() override;
};

// Every hero takes a state (the victory pose clears its hurt).
void setAllHeroStates(double state);
// The hero body of a party slot, or null.
obj_heroparent* heroInSlot(double slot);

}  // namespace korvanith
