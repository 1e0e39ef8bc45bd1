/*
 * Converts between stored volume and whole steps; stepVolume changes the steps, and masterVolumeOf
 * turns them back into a volume.
 */
#include "party/darkmenu/volume_steps.hpp"

#include <cmath>

#include "engine/core/real.hpp"

namespace korvanith {

double volumeStepsOf(double masterVolume) {
  // NaN is caught first because the rounding and clamp below are not a test for it.
  if (std::isnan(masterVolume)) return 0;
  return engine::clamp(engine::round(masterVolume * kVolumeSteps), 0, kVolumeSteps);
}

double masterVolumeOf(double steps) { return engine::clamp(steps, 0, kVolumeSteps) / kVolumeSteps; }

double stepVolume(double steps, bool right, bool left) {
  if (right && steps < kVolumeSteps) steps += 1;
  if (left && steps >= 1) steps -= 1;
  return steps;
}

double volumePercent(double masterVolume) { return engine::round(masterVolume * 100); }

}  // namespace korvanith
