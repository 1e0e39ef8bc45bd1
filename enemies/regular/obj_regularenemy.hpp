#pragma once
// The regular enemy: the one shape every regular foe of the chapter has on
// the enemy contract. It talks in a long bubble, attacks through the pattern
// dispatcher, leaves a line for the panel, performs the acts chosen against
// it, draws its idle, hurt, spared and highlighted looks, and leaves by a
// hit, a spare, a pacify or its own exit. What differs from foe to foe is
// data (its profile: looks, patterns, bullet-phase length, kill counters
// and lines, enemies/regular/enemy_profiles.hpp) and a few hooks below: its
// acts above all, and where needed its talk, its attack and what it leaves
// in the story when it goes. docs/ARCHITECTURE.md shows how to add one.
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/enemy_contract.hpp"

namespace korvanith {

struct EnemyProfile;

class obj_regularenemy : public obj_monsterparent {
  ENGINE_OBJECT(obj_regularenemy, obj_monsterparent)
 public:
  void onCreate() override;
  // 12: its centre and its record; 11: it has left (afterDefeat); the rest
  // is the contract's (10: spared).
  void onUser(int index) override;
  void onAlarm(int index) override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double siner = 0;      // the idle animation's clock
  double hurtshake = 0;  // frames since the hurt shake last turned
  double turns = 0;      // attacks launched in this battle
  engine::SpriteIndex idlesprite = engine::kNoSprite;

  const EnemyProfile& profile() const;

 protected:
  // ---- the hooks
  // The act whose `acting` is given (2 and up: the check, 1, is the
  // skeleton's): its pages into the message buffer and its effects. False
  // for an act this enemy does not have, which is refused and logged.
  virtual bool performAct(int actingValue);
  // The bubble's line into msg[0]: one of the talk lines at random, replaced
  // by the answer to this turn's act when the profile has one.
  virtual void chooseTalk();
  // The attack of the 12th frame of the bullet phase: a dispatcher of one of
  // the profile's patterns with `monsterat` x 5 damage.
  virtual void attack();
  // User event 11, whenever it leaves the battle; the place for field marks.
  virtual void afterDefeat() {}
  // The talk's opening, once a turn: a target, the darkener and one long
  // bubble with the line of chooseTalk.
  virtual void openTalk();
  // The frame its talk timer ended the talk: the soul and the box come.
  virtual void talkEnded() { openBulletPhase(); }
  // Each frame of the bullet phase before its attack, after the skeleton's
  // hold of `turntimer`.
  virtual void beforeAttack() {}
  // The bullet phase's length from the attack on.
  virtual double attackLength() const;
  // Each frame of the bullet phase: the end-of-phase rule of `battlecancel`.
  virtual void endOfBulletPhase() { applyBattleCancel(); }
  // Each frame of the act phase, before the skeleton's last step: the place
  // for acts with steps of their own. An act that opened its own text in
  // performAct sets `actcon` itself.
  virtual void stepAct() {}
  // The share of its HP at or below which a hit tires it.
  virtual double tiredShare() const { return 1.0 / 3; }
  // Frames per frame of its idle animation.
  virtual double framesPerLook() const { return 6; }
  // The hit that defeated it, at its next draw: the kill counters and the
  // defeat animation, which removes it.
  virtual void defeatedByHit();
  // False for an enemy that stays in place at the victory.
  virtual bool slidesAtVictory() const { return true; }

  // ---- what acts use
  // The message buffer as these pages, from msg[0] on.
  static void setPages(std::initializer_list<std::string> pages);
  // Every enemy slot TIRED with this remark (the pacify spell spares them).
  static void tireEveryEnemy(const std::string& remark);
  // Every enemy slot shown with this remark and missed by the automatic hero.
  static void missEveryEnemy(const std::string& remark);
  std::size_t slot() const;

  // The text of a key of the profile; a role the profile lacks shows a
  // short line of its own (an empty text would leave the battle's writer
  // waiting), logged once.
  static std::string lineOf(const std::string& key, const char* role);
  // A shown text that must not be empty for the battle to go on (a missing
  // key, already logged by the lookup, gives the empty text): the short
  // stand-in line in its place.
  static std::string shown(const std::string& text);
  // One of the lines at random (the game's seeded generator).
  static const std::string& pick(const std::vector<std::string>& lines);
  void launchAttack();
  void writeBattleMessage();
  void runAct();
  void countKill();
  void drawLook(engine::SpriteIndex look, double frame, double drawX);

 private:
  static void sayFarewell(obj_monsterparent& self);
  const EnemyProfile* profile_ = nullptr;
};

}  // namespace korvanith
