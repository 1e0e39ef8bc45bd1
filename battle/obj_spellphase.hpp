#pragma once
// The spell, item and spare phase: the members who chose a spell, SPARE or
// an item act one after another in slot order, each once the previous one's
// text has closed and its wait (`spelldelay`) has passed; then the FIGHT
// bars open, or the victory comes when no enemy is left.
#include <array>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_spellphase : public engine::Instance {
  ENGINE_OBJECT(obj_spellphase, engine::Instance)
 public:
  void onCreate() override;
  void onAlarm(int index) override;
  void onStep() override;
  void onDraw() override {}

  double spelltimer = 0;
  double spelltotal = 0;
  double char_ = 0;  // the next slot to look at (`char` in the game's scripts)
  double active = 0;
  std::array<bool, 3> user{};

 private:
  void startCaster(std::size_t slot);
  void finish();
};

}  // namespace korvanith
