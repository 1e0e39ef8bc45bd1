#pragma once
// The lesson as a duel (encounter 34): Ziriru stands on the enemy side in
// slot 1 beside a training dummy in slot 0, whose HP he watches. He opens
// with his introduction and the one bullet turn of the duel, in which he
// shows the soul a few shots himself; then Dava may strike either of them,
// miss, defend, use items or act on Ziriru. The duel's endings set the mercy
// of both enemies past their spare mark, and the battle ends when Dava has
// spared them both; how it ended is kept in flag[205]. He cannot be beaten
// down (his HP floor is 1), so that the duel always ends by sparing.
#include "battle/enemy_contract.hpp"
#include "battle/soul/bullets.hpp"
#include "enemies/tutorial/obj_dummyenemy.hpp"

namespace korvanith {

inline constexpr double kLessonDuel = 34;  // the encounter of the duel

class obj_ziriruenemy : public obj_monsterparent {
  ENGINE_OBJECT(obj_ziriruenemy, obj_monsterparent)
 public:
  void onCreate() override;
  // 12: his centre and his record; 10 (spared): the common spare.
  void onUser(int index) override;
  void onAlarm(int index) override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double plot = 0;       // the duel's step: 0 the opening, 1 strike one of us, 2 free play
  double attackcon = 0;  // the demonstration's step, moved on by alarm 5; 92 once it is over
  double dummyhp = 0;    // the dummy's HP at the end of the last talk
  double myhp = 0;       // his own HP then
  double davahp = 0;     // Dava's HP before a demonstration shot
  double dial = 0;       // the talk's verdict: 0 none, 1 the dummy hit, 2 a miss, 3 the end, 4 he was hit
  double hitdum = 0, hittime = 0, misstime = 0, defendtime = 0, won = 0, hugtime = 0;
  double dava_inithp = 0, siner = 0, turns = 0, hurtshake = 0;
  engine::InstanceId k = engine::kNoone;  // Dava's marker during the act on him

 private:
  void talk();
  void verdictOnAFight();
  void talkDefend();
  void talkDummyHit();
  void talkMiss();
  void talkEnd();
  void talkHitMe();
  void endOfTalk();
  void bulletPhase();
  void demonstration();
  void acts();
  void actOnHim();
  void finishAct();
  bool started_ = false;
};

// A shot of the demonstration: it grows in where it is made, with a ring
// that spreads from it, then heads for the soul (or, with `special` 1, away
// from it) once its alarm 0 rings.
class obj_zirirubullet : public obj_collidebullet {
  ENGINE_OBJECT(obj_zirirubullet, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double special = 0;
};

// The training dummy of the duel, in slot 0: Ziriru speaks for it, so it
// only stands, takes blows and shows its check. While Ziriru is no longer in
// the battle it lets each enemy turn go by, so that Dava can spare it too.
class obj_dummyenemy_duel : public obj_dummyenemy {
  ENGINE_OBJECT(obj_dummyenemy_duel, obj_dummyenemy)
 public:
  void onUser(int index) override;
  void onStep() override;
};

}  // namespace korvanith
