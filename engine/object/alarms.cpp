/*
 * Turns a computed wait into a whole frame count and stores it in one of an instance's alarm
 * slots.
 */
#include "engine/object/alarms.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"

namespace engine {

double alarmFrames(double frames) {
  // NaN would slip past the comparison below, so it and the infinities become one frame.
  if (!std::isfinite(frames)) return 1;
  const double whole = std::ceil(frames - kEpsilon);
  return whole < 1 ? 1 : whole;
}

void setAlarm(Instance& self, int index, double frames) {
  if (index < 0 || index >= kAlarmCount) {
    logOnce("alarm-index-" + std::to_string(index),
            "alarms: " + self.objectName() + " arms alarm " + std::to_string(index) + ", which does not exist");
    return;
  }
  self.alarm[static_cast<std::size_t>(index)] = alarmFrames(frames);
}

}  // namespace engine
