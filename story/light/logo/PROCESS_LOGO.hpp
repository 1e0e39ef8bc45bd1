#pragma once
// The game's logo in PLACE_LOGO: the logo waves in, stands still for 30
// frames, then bursts from its centre and fades. The whole room runs at 15
// frames a second. Afterwards the credits follow when a story is in progress
// (`plot` not 0); otherwise the file-select menu, and confirm skips to it.
#include "engine/object/instance.hpp"

namespace korvanith {

class PROCESS_LOGO : public engine::Instance {
  ENGINE_OBJECT(PROCESS_LOGO, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double w = 0, h = 0;  // the logo's size
  double NOISE = -1;    // the playing logo sound
  double PHASE = 0;     // 0 wave-in, 1 still, 2 burst and fade
  double PHASETIMER = 0;
  double PHASEPLUS = 0;  // 1 once the fade of the burst has begun
  double siner = 0;
  double factor = 1;   // wave strength, 1 down to 0
  double factor2 = 0;  // burst radius factor
  double AA = 1;       // burst and heart opacity
  double AB = 1;       // logo opacity in the burst
  double ingame = 0;   // 1: a story is in progress
  double skipped = 0, skiptimer = 0;
  bool draw_screen = true;

 private:
  void waveIn();
  void still();
  void burst();
  void skip();
};

}  // namespace korvanith
