#pragma once
// The puzzle piece whose wall blocks the way on: it haggles its price down
// (50, 20, 1 gold, then nothing) and, paid or not, takes its wall away and
// walks off for good. The first time the player walks past, before the
// party reaches the puzzles, Ziriru and Zared talk puzzles over, unless the
// small checkers were struck in their battle.
#include "overworld/player/interaction.hpp"

namespace korvanith {

class obj_npc_puzzlemaster1 : public obj_interactablesolid {
  ENGINE_OBJECT(obj_npc_puzzlemaster1, obj_interactablesolid)
 public:
  void onCreate() override;
  void onBeginStep() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onUser(int index) override;  // 0: the talk
  void walkFields(engine::GlobalsVisitor& v) override;

  double talked = 0;
  double con = 0;         // 0 idle or talking; 5 (its haggle's answers set it) walks off, 6 to 8
  double lecturecon = 0;  // 0 pending, 1 showing, 10 done, 100 not to be given
  engine::InstanceId pwall = engine::kNoone;

 private:
  void lecture();
};

}  // namespace korvanith
