#pragma once
// The forest fight against Zared and Dadodi together (encounter 31). Zared
// (slot 0) fights with her bike ride beside Dadodi, falling spades and
// thrown axes; a lullaby puts her to sleep, and beaten down she is only
// knocked out until Dadodi brings her back. Dadodi (slot 1) rides his bike
// only while she cannot fight, and he decides how the fight ends: held at a
// quarter of his HP, or with his ears covered once too often.
#include <string>

#include "battle/soul/bullets.hpp"
#include "bosses/boss_frame.hpp"

namespace korvanith {

inline constexpr const char* kForestDuoScene = "obj_zaredanddadodi_event";

// The acts of both, as their scripts number them.
inline constexpr int kDuoCheck = 1, kDuoTalk = 2, kDuoWithZiriru = 3;
inline constexpr int kZaredTalkEvent = 1;                    // Zared's user event: her talk phase
inline constexpr double kLullabyAct = 10, kLullabyEnd = 11;  // Zared's `actcon` while Ziriru sings
inline constexpr double kDadodiAskedWithZiriru = 3;          // `dadodi_act` after his third act
inline constexpr double kEarBlockEnd = 10;                   // Dadodi's `anythingcounter` at the ear-block end

// What Dadodi writes into every enemy of the fight at once.
struct ForestDuoMarks {
  virtual ~ForestDuoMarks() = default;
  double defeated = 0;      // 1: the fight is over; its Step stops
  double ears_blocked = 0;  // times Zared has covered his ears
  double zared_act = 0;     // 3 after the lullaby, 9 after Dadodi shielded her from PACIFY
};
// Runs `fn` on the marks of every enemy of the fight.
void withDuoMarks(void (*fn)(ForestDuoMarks&));

// The text of a key, or the enemies' short stand-in when the key is missing
// (an empty panel text would leave its writer waiting).
std::string duoText(const std::string& text);

class obj_zaredenemy : public obj_bossparent, public ForestDuoMarks {
  ENGINE_OBJECT(obj_zaredenemy, obj_bossparent)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double attacktype = 0;  // 0 the bike ride, 1 falling spades, 2 the axes
  double sleeping = 0;
  double sleepcounter = 99;  // talk phases since the lullaby; 99 awake
  double lullabied = 0;      // which tune plays next
  double anythingcounter = 0;
  double anythingxcounter = 0;  // Dadodi's act count, copied in by his third act
  double dadodi_act = 0;        // 3 when Dadodi's third act was used this turn
  double dadodi_hurt = 0;
  double pacifytimer = 0;                              // frames of the PACIFY shield (`pacifycon` is the contract's)
  double tirespare = 0;                                // PACIFY tries so far
  double woke = 0;                                     // 1 in the talk phase she wakes in
  double knocked = 0;                                  // 1 once her knock-down has been shown
  engine::InstanceId singer = engine::kNoone;          // Ziriru singing the lullaby
  engine::InstanceId shield = engine::kNoone;          // Dadodi on his bike in front of her
  engine::SpriteIndex thissprite = engine::kNoSprite;  // the sprite drawn in the current frame

  void wakeUp();
  void fallAsleep();

 protected:
  void performAct(int act) override;

 private:
  void talk();
  void attack();
  void lullabyDone();
  void guardPacify();
  void shieldText();
  void knockDown();
};

class obj_dadodiboss3 : public obj_bossparent, public ForestDuoMarks {
  ENGINE_OBJECT(obj_dadodiboss3, obj_bossparent)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double anythingcounter = 0;  // uses of acts 2 and 3 together; 10 the ear-block end
  double zared_revive_count = 0;
  double dadodi_act = 0;
  double dadodi_hurt = 0;
  double attack_qual = 0;  // 1 when he may ride: Zared out or asleep
  engine::InstanceId earblock = engine::kNoone;

 protected:
  void performAct(int act) override;
  void partingLine() override;
  void exitEnd() override;
  // The quarter of his HP: reached in the damage path, before the defeat test.
  void onHpFloorHeld() override;

 private:
  void talk();
  void bringZaredBack();
  void ride();
  void earBlockStep();
  void earBlockScene();
  bool zaredCannotFight() const;
};

// Dadodi's bike with Zared riding it: both a bullet. The bike jumps, honks,
// leaps left while Zared throws axes behind her, and comes home.
class obj_dadodibike_neo : public obj_collidebullet {
  ENGINE_OBJECT(obj_dadodibike_neo, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double racecon = 0, rtimer = 0;
  double zaredx = 0, zaredy = 0, orx = 0, ory = 0;
  engine::InstanceId s = engine::kNoone;  // the Zared figure
  double s_tracking = 0, sfitx = 0, sfity = 0;
  double s_attack = 0, s_timer = 0, ax_timer = 0;

 private:
  void throwAxe();
};

// The thrown axe: it flies left, slows, and comes back to the right, turning.
class obj_axebullet : public obj_collidebullet {
  ENGINE_OBJECT(obj_axebullet, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double spintimer = 0;
};

}  // namespace korvanith
