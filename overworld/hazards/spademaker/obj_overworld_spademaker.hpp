#pragma once
// The spade maker of the chase rooms: it switches battle mode on as it is
// made, darkens the room for good, and fills it with spades in the pattern
// of its room, one firing at a time on its alarm 0. Scenes stop it by
// disabling that alarm.
#include <array>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_overworld_spademaker : public engine::Instance {
  ENGINE_OBJECT(obj_overworld_spademaker, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onAlarm(int index) override;
  void onDraw() override;

  // The pattern of a room: 2 the slide, 3 and 4 the forest chases, else 0.
  static double patternOf(const std::string& room);
  // The frames until the next firing of `pattern`.
  static double periodOf(double pattern, double intensity, double hp, double maxhp);

  double homing = 0;  // the pattern, 0 to 4
  double side = 0;
  std::array<double, 2> sidespade{engine::kNoone, engine::kNoone};
  double intensity = 0;
  double darkamt = 0;
  double tiledepth = 0;  // the hidden layer that shows in the dark; 0 for none

 private:
  void fire();
  void falling();
  void homingRing();
  void sideSpades();
  void diamondCrossfire();
  void risingRows();
};

}  // namespace korvanith
