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
  // The idle state's look: the spared one once its mercy is full.
  virtual engine::SpriteIndex idleLook() const;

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
  // the profile's patterns with `monsterat` x 5 damage. The bullet phase's
  // length, the profile's, is set first: an attack may change it.
  virtual void attack();
  // User event 11, whenever it leaves the battle; the place for field marks.
  virtual void afterDefeat() {}
  // The talk's opening, once a turn: a target, the darkener, its line (of
  // chooseTalk) in a long bubble.
  virtual void openTalk();
  // The talk's confirm opens from frame skipAfter + 2 on.
  double skipAfter = 15;
  // The frame its talk timer ended the talk: the soul and the box come.
  virtual void talkEnded() { openBulletPhase(); }
  // Each frame of the bullet phase before its attack, after the skeleton's
  // hold of `turntimer`.
  virtual void beforeAttack() {}
  // Each frame of the bullet phase: the end-of-phase rule of `battlecancel`.
  virtual void endOfBulletPhase() { applyBattleCancel(); }
  // The act phase's every frame, for acts that run in stages of their own:
  // an act that sets `actcon` to a stage of its own in `performAct` keeps it,
  // and moves on here (every enemy runs this while the acts resolve). The
  // skeleton opens the act's pages in the panel unless the act opened a text
  // of its own and said so in `actTextOpened`.
  virtual void stepAct() {}
  // True while the hurt enemy's HP is low enough to tire it (a third).
  virtual bool tiredByHp() const;
  // Frames per frame of its idle animation.
  virtual double framesPerLook() const { return 6; }
  // A hit that left it with no HP, in its hurt frame: the kill counters and
  // the defeat animation, unless the enemy goes another way.
  virtual void defeatReaction();
  // False for an enemy that keeps its place when the battle is won.
  virtual bool slidesAtVictory() const { return true; }
  // The panel's line written at its attack (see writeBattleMessage).
  virtual std::string battleLine() const;

  // The field rooms' marks of a departure: one more enemy beaten in the first
  // field room; the outcome of the second field room's battle, written by the
  // last enemy to leave it.
  void markFieldBattle();
  // Set by an act that opened its first text itself in `performAct`.
  bool actTextOpened = false;

  // ---- what acts use
  // The message buffer as these pages, from msg[0] on.
  static void setPages(std::initializer_list<std::string> pages);
  // Every enemy slot TIRED with this remark (the pacify spell spares them).
  static void tireEveryEnemy(const std::string& remark);
  // Every enemy slot shown with this remark and missed by the automatic hero.
  static void missEveryEnemy(const std::string& remark);
  std::size_t slot() const;
  void countKill();
  // In the hurt state: TIRED with its remark once `tiredByHp` holds.
  void tireWhenLow();
  // One frame of the hurt shake of `shakex`.
  void stepHurtShake();
  void drawLook(engine::SpriteIndex look, double frame, double drawX);
  // A line of the profile by key; a role without one is logged and shows
  // the stand-in line, so that its writer still closes.
  static std::string lineOf(const std::string& key, const char* role);
  // A page of an act or a bubble: an empty text (a key missing from the
  // language file) is logged and replaced by the stand-in line, which still
  // closes its writer.
  static std::string orStandIn(const std::string& text);
  // One of the lines at random (the game's seeded generator); empty for none.
  static const std::string& pick(const std::vector<std::string>& lines);

 private:
  void launchAttack();
  void writeBattleMessage();
  void runAct();
  static void sayFarewell(obj_monsterparent& self);
  const EnemyProfile* profile_ = nullptr;
};

}  // namespace korvanith
