#pragma once
// What the two zirer enemies share: they talk without words, in the heart
// bubble with a picture; they attack with the spinning heart when left
// alone and with a ring of hearts otherwise; and at the end of their first
// bullet phase, when heroes 1 and 2 have lost no HP, they hand the end of
// the turn to the zirer ambush scene if it is in the room (it then brings
// Dadodi in and starts the next turn itself).
#include <string>

#include "enemies/regular/obj_regularenemy.hpp"

namespace korvanith {

class obj_zirerparent : public obj_regularenemy {
  ENGINE_OBJECT(obj_zirerparent, obj_regularenemy)
 public:
  void onCreate() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double checkhp1 = 0, checkhp2 = 0;  // heroes 1 and 2's HP when the battle began
  double firstturn = 0;               // 1 after the end of the first bullet phase

 protected:
  void openTalk() override;
  void talkEnded() override;
  void beforeAttack() override;
  void endOfBulletPhase() override;
  double framesPerLook() const override { return 5; }
  // The enemy's two talk pictures (the heart enemy's unless replaced).
  virtual const char* talkPicture(int which) const;
  // The spinning heart at its position, the whole attack of a zirer alone.
  void spinningHeart(double virer);
  // Each enemy slot 0 to 2 gains this mercy.
  static void mercyToEveryEnemy(double amount);
};

}  // namespace korvanith
