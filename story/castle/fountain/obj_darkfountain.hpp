#pragma once
// The dark fountain of room_cc_fountain: a column of dark light rising out
// of the floor in the middle of the screen, before a pattern that cycles
// through the hues. The figures in front of it take their colour from it
// (`colcol`), and the sealing drives its modes (`adjust`): 0 cycling, 1
// fading to white while the room goes dark, 2 slowing to a standstill while
// the room goes white. Its whole work is in its drawing step.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_darkfountain : public engine::Instance {
  ENGINE_OBJECT(obj_darkfountain, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  static constexpr double kCycling = 0, kWhitening = 1, kSlowing = 2;

  // Sets the room's background colour (only in the fountain's own room).
  void change_fountain_color(double col);

  double siner = 100;
  double bgsiner = 0;  // the stream's scroll, 0 to 7
  double hscroll = 0;  // the second pattern layer's scroll, 0 to 240
  double colcol = 0;   // the fountain's colour
  double eyebody = 1;  // the strength of the pattern behind it
  double adjust = kCycling;
  double slowdown = 0;
  double nowcolor = 65280;

 private:
  void advance();
  void draw() const;
};

}  // namespace korvanith
