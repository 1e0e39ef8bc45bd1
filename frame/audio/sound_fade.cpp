/*
 * Converts a fade length in frames into milliseconds. The one-argument form takes its rates from
 * the running game and hands them to the three-argument form, which replaces a rate it cannot
 * divide by and does the arithmetic. No state is kept here, so the rates are read afresh for each
 * fade.
 */
#include "frame/audio/sound_fade.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/game.hpp"

namespace korvanith {
namespace {

bool usableRate(double rate) { return std::isfinite(rate) && rate > 0; }

}  // namespace

double fadeMilliseconds(double frames, double framesPerSecond, double fallbackRate) {
  if (!std::isfinite(frames)) {
    engine::logOnce("snd-fade-frames", "audio: a fade of a non-finite number of frames was set at once");
    return 0;
  }
  if (frames <= 0) return 0;
  double rate = framesPerSecond;
  if (!usableRate(rate)) rate = fallbackRate;
  if (!usableRate(rate)) {
    engine::logOnce("snd-fade-rate", "audio: no usable frame rate for a fade; counted at " +
                                         std::to_string(static_cast<int>(kDefaultFrameRate)) +
                                         " frames per second");
    rate = kDefaultFrameRate;
  }
  // 45 frames at 30 frames per second give 45 * 1000 / 30 = 1500 ms.
  return frames * 1000.0 / rate;
}

double audioFrameRate() {
  if (!engine::Game::hasCurrent()) return kDefaultFrameRate;
  const engine::Game& game = engine::Game::current();
  const double measured = game.measuredFrameRate();
  // The room speed goes out as it is; fadeMilliseconds tests the rate again before dividing.
  return usableRate(measured) ? measured : game.roomSpeed();
}

double fadeMilliseconds(double frames) {
  const double roomSpeed = engine::Game::hasCurrent() ? engine::Game::current().roomSpeed() : kDefaultFrameRate;
  return fadeMilliseconds(frames, audioFrameRate(), roomSpeed);
}

}  // namespace korvanith
