#pragma once
// The training dummy (enemy type 3, encounter 3): Ziriru's practice battle.
// The dummy never speaks and attacks once; Ziriru speaks every line of the
// enemy turns in the panel with his portrait. Its own step counter `plot`
// walks Dava through five lessons (0 the opening and one bullet turn, then
// FIGHT, DEFEND, Ziriru's spell, ACT and SPARE), answering whatever command
// Dava or Ziriru gives instead, and ends the battle when the SPARE lesson is
// done or Ziriru gives up. How it ended is kept in flag[205]. It keeps the
// regular enemy's outline (set-up, talk, bullets, acts, hurt and idle looks)
// but its own scripts in each, and it never slides away at the victory.
#include "battle/enemy_contract.hpp"

namespace korvanith {

class obj_dummyenemy : public obj_monsterparent {
  ENGINE_OBJECT(obj_dummyenemy, obj_monsterparent)
 public:
  void onCreate() override;
  // 12: its centre and its record. 10 (spared) is never raised for its
  // type: it leaves only by its own script.
  void onUser(int index) override;
  void onAlarm(int index) override;
  void onStep() override;
  void onDraw() override;
  // The room's dummy prop shows again.
  void onDestroy() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double plot = 0;       // the lesson step 0..5 (its own, not the story's)
  double attackcon = 0;  // 0 before the first talk, 1 until the first bullets, 2 after
  double dummyhp = 0;    // its HP at the end of the last talk
  double dial = 0;       // the talk's verdict on a FIGHT: 0 none, 1 hit, 2 miss, 3 the end
  double hitdum = 0, misstime = 0, defendtime = 0, item_command = 0, spare_command = 0, win_spare = 0;
  double spare_used = 0, zir_wrongcommand = 0, zir_wrongcommand_count = 0, commanded = 0, won = 0;
  double checked = 0, hugtime = 0, r_hugtime = 0, dava_inithp = 0;
  double siner = 0, rtimer = 0, turns = 0, hurtshake = 0;
  double makedava = 0, maker = 0;
  engine::InstanceId k = engine::kNoone, rb = engine::kNoone;  // the marker actors of an act

 private:
  void gateCommands();
  void talk();
  void talkFight();
  void talkDefend();
  void talkItem();
  void talkWrongCommand();
  void talkSpell();
  void talkSpare();
  void talkHit();
  void talkMiss();
  void talkEnd();
  void endOfTalk();
  void bulletPhase();
  void handOver();
  void acts();
  void dummyAct();
  void ziriruAct();
  void finishAct();
  void setButtons();
  void hint();
  bool started_ = false;
  double acttimerWait_ = 0;
};

}  // namespace korvanith
