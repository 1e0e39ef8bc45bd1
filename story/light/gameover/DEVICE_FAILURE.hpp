#pragma once
// The game-over screen of PLACE_FAILURE: the opening text over the drone,
// the question whether to go on, and its two ends. Going on fades to white
// (faster after a retry in this run), counts the retry in `tempflag[3]` and
// loads the temporary save. Refusing plays the last song and ends the game
// when it has played out, or after 2040 frames at the latest; on a console a
// pad press from frame 90 of the song restarts sooner. After a retry the
// opening and the acceptance are skipped and the question is shorter.
#include <string>

#include "engine/object/instance.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class DEVICE_FAILURE : public engine::Instance {
  ENGINE_OBJECT(DEVICE_FAILURE, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;  // 4: the next step
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double EVENT = 0;
  double FADEFACTOR = 0;  // the overlay's opacity
  double WHITEFADE = 0;   // 0 black, 1 white
  double FADEUP = 0;      // added to FADEFACTOR each drawn frame below 1
  double DARK_WAIT = 0;   // frames since the last song began
  bool restart = false;   // a console player asked to restart
  double restart_timer = 0;
  double JA_XOFF = 0;
  // The last song; a test names a missing one.
  std::string darkness_song = "AUDIO_DARKNESS.ogg";
  // The last song was seen playing; only then does its silence end the game.
  bool darkness_heard = false;

  static const scene::Scene& screen();

 private:
  void hurryTheText();
  void waitInTheDark();
  scene::Runner runner_;
};

}  // namespace korvanith
