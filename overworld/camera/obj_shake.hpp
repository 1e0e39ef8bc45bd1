#pragma once
// The screen shake. On its first step it remembers where the view stands and
// throws it by (`shakex`, `shakey`); every `shakespeed` frames it swings to
// the other side, each amplitude losing 1 a swing unless `permashake` is set,
// and it removes itself once both are 0. Its removal, by itself or by anyone
// else, puts the view back where it found it. The setting `flag[12]` (screen
// shake off) keeps the view still, but the shake lives just as long, and the
// player's follow stays off while any shake exists.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_shake : public engine::Instance {
  ENGINE_OBJECT(obj_shake, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDestroy() override;

  double camera = 0;  // the view index; rooms have view 0 only
  double shakex = 4, shakey = 4;
  double shakespeed = 1;  // frames between swings
  double shakesign = 1;   // the sign of the next swing
  double permashake = 0;  // 1: the amplitudes do not decay
  double active = 0;      // 1 once started
  double camerax = 0, cameray = 0;

 private:
  void throwView();
};

// The screen-shake setting: shaking moves nothing while it is on.
bool screenShakeOff();

}  // namespace korvanith
