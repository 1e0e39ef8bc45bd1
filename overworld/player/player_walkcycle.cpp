#include "overworld/player/player_walkcycle.hpp"
#include "frame/state/flags.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr double kBufferAfterStep = 6;
constexpr double kBufferFall = 0.75;
constexpr double kCycle = 40;  // four frames of 10

// The frame of the cycle for a timer value: its quarter.
double frameOf(double timer) { return std::floor(timer / 10); }

// The footstep sounds join the sound manifest with the field's other sounds;
// until then a footstep is counted, so the rhythm can be checked.
void footstep(obj_mainchara& self, int /*which*/) {
  if (engine::req(global().flag[flags::kFootstepsMuted], 0)) self.footsteps += 1;
}

}  // namespace

void advanceWalkCycle(obj_mainchara& self, bool walked) {
  if (walked) self.walkbuffer = kBufferAfterStep;
  const bool free = engine::req(self.fun, 0);
  if (engine::rgt(self.walkbuffer, 3) && free) {
    self.walktimer += engine::req(self.runmove, 1) ? 3 : 1.5;
    if (engine::rge(self.walktimer, kCycle)) self.walktimer -= kCycle;
    self.image_index = frameOf(self.walktimer);
  }
  if (engine::rle(self.walkbuffer, 0) && free) {
    // Just before the end of its quarter, so the next step shows the next frame.
    self.walktimer = frameOf(self.walktimer) * 10 + 9.5;
    self.image_index = 0;
  }
  self.walkbuffer -= kBufferFall;
}

void playFootsteps(obj_mainchara& self) {
  if (!engine::req(self.stepping, 1)) return;
  const double frame = std::floor(self.image_index);
  if (engine::req(frame, 1) && engine::req(self.stepped, 0)) {
    footstep(self, 1);
    self.stepped = 1;
  }
  if (engine::req(frame, 0) || engine::req(frame, 2)) self.stepped = 0;
  if (engine::req(frame, 3) && engine::req(self.stepped, 0)) {
    self.stepped = 1;
    footstep(self, 2);
  }
}

}  // namespace korvanith
