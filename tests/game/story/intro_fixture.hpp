#pragma once
// A new game from the very first frame, played through the intro by the
// intro's player (intro_pilot.hpp).
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/utf8.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/story/intro_pilot.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::intro_test {

using namespace gametest::keys;

class IntroGame : public gametest::TestGame {
 public:
  // `direct`: the game made as a start in the intro's room makes it, with
  // the start-up's service objects (the input latch among them).
  // `software`: its frames drawn for real, for the drawn checks.
  explicit IntroGame(const std::string& lang = "en", bool direct = true, bool software = false) : TestGame("intro") {
    if (direct) options().room = "PLACE_CONTACT";
    make(software);
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    scr_zq_init_localization();
    game().trace().open(trace_);
  }
  // From the start-up chain: the first-run notice, its second option.
  void throughTheNotice() {
    game().start(0);
    for (int i = 0; i < 400 && game().roomName() != "PLACE_CONTACT"; ++i) {
      if (game().roomName() == "room_firstrun" && i > 160 && i % 20 == 0) {
        tap(kDown);
        tap(kConfirm);
      }
      step();
    }
  }
  // Straight into the intro's room.
  void intoTheIntro() { enter("PLACE_CONTACT"); }

  // The player reads each screen `frames` long before a confirm.
  void readSlowly(int frames) { pilot_ = IntroPilot(*this, frames); }

  DEVICE_CONTACT* intro() { return pilot_.intro(); }
  double event() { return pilot_.event(); }

  // Plays until the room is `room` or `frames` have passed; gives the frames.
  int playUntilRoom(const Answers& a, const std::string& room, int frames = 12000) {
    int n = 0;
    while (n < frames && game().roomName() != room) {
      act(a);
      ++n;
    }
    return n;
  }
  // Plays while `keepGoing` holds.
  template <class F>
  int playWhile(const Answers& a, F keepGoing, int frames = 12000) {
    int n = 0;
    while (n < frames && keepGoing()) {
      act(a);
      ++n;
    }
    return n;
  }
  std::string trace() const { return trace_.str(); }
  // The keys pressed so far as an input script of the executable.
  std::string inputScript() const { return script_.str(); }

  // One frame of the player: a key for what is on screen, or none.
  void act(const Answers& a) {
    const int key = held_ ? 0 : pilot_.keyFor(a);
    if (key != 0) {
      tap(key);
      held_ = true;
      return;
    }
    held_ = false;
    step();
  }

 private:
  // Down for one frame, written down as the executable's input script.
  void tap(int key) {
    const char* name = key == kConfirm ? "z"
                       : key == kDown  ? "down"
                       : key == kUp    ? "up"
                       : key == kLeft  ? "left"
                                       : "right";
    const auto frame = game().frame();
    script_ << frame << " " << name << " down\n" << frame + 1 << " " << name << " up\n";
    press(key);
  }

  std::ostringstream trace_, script_;
  bool held_ = false;
  IntroPilot pilot_{*this};
};

}  // namespace korvanith::intro_test
