#pragma once
// The clubs enemy (enemy type 16), one body with three heads that speak at
// once in three bubbles. Every act but the check is an argument: three make
// it TIRED. Three acts are worth 40 mercy each, once per battle each (with
// Ziriru: Share and Agree; alone: Wait); the field guide adds 50 once a turn
// and failed spares add the rest. The acts with Ziriru are answered twice:
// by the heads in the act, then by the heads in their talk. It tires at
// half its HP, ignores `battlecancel` and stays in place at the victory.
#include <array>
#include <string>

#include "enemies/regular/obj_regularenemy.hpp"

namespace korvanith {

class obj_clubsenemy : public obj_regularenemy {
  ENGINE_OBJECT(obj_clubsenemy, obj_regularenemy)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double argue = 0;               // arguing acts used so far
  std::array<double, 6> acted{};  // 1 once act slot k has paid its mercy

 protected:
  void openTalk() override;
  void beforeAttack() override;
  void endOfBulletPhase() override {}
  bool performAct(int actingValue) override;
  void stepAct() override;
  bool tiredByHp() const override;
  bool slidesAtVictory() const override { return false; }

 private:
  // The three heads' lines into three bubbles, one head each.
  void speak(const std::array<std::string, 3>& lines);
  // Ziriru's page of an act in the panel, with his portrait.
  void ziriruSays(const std::string& page);
  // The act slot's mercy, the first time only.
  void payOnce(std::size_t actSlot);
};

}  // namespace korvanith
