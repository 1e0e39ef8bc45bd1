#pragma once
// The vediva (enemy type 14), a block-bodied singer of the forest. Its body
// is loose pieces: a top, three middle pieces in a shuffled order, a base
// and a side piece, put together as the battle begins. Its rebuilding act
// opens the body and floats the middle pieces; the player picks them with
// the menu button into the slots from the top down, and only the right
// order (1, 2, 3) fills its mercy; the act first throws away any mercy
// gathered. Zared's duet tires every enemy. It attacks with block groups
// drifting in from the right or with blocks that stack up in the box.
#include <array>

#include "enemies/regular/obj_regularenemy.hpp"

namespace korvanith {

class obj_vediva_enemy : public obj_regularenemy {
  ENGINE_OBJECT(obj_vediva_enemy, obj_regularenemy)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  // The frame standing in each place: top, upper middle, middle, lower
  // middle, base. 6 in the upper middle stands for piece 1 in a body in order.
  std::array<double, 5> part{0, 1, 2, 3, 4};
  double headpart = 1;  // the place that holds piece 1
  double maxpart = 5;
  double swaptime = 10;  // the body's state: 10, 11 assembly; 0 at rest; 1 .. 6 the puzzle
  double swapx = 0;
  double floatsin = 0, sinmomentum = 0;
  std::array<double, 3> custom{4.5, 3, 1.5};
  std::array<double, 3> partyb{}, movex{}, select{-1, -1, -1}, selectpart{};
  double selecttotal = 0, selecty = 0, threebuffer = 0, finishtimer = 0, xspeed = 0;
  double hurk = 0;
  double introtimer = 0;
  std::array<double, 5> cury{}, yfactor{}, idealy{};

  // The middle piece within reach of the slot line (0 .. 2), -1 for none.
  int pieceInReach() const;

 protected:
  bool performAct(int actingValue) override;
  void stepAct() override;
  void chooseTalk() override;
  void attack() override;

 private:
  void stepPuzzle();
  void stepSelection();
  void drawBody();
  void drawPiece(double frame, double px, double py, bool white = false, uint32_t blend = 0xFFFFFF);
  void drawSelection();
};

}  // namespace korvanith
