#pragma once
// The tension (TP) bar at the screen's left edge, made by the controller
// when a battle starts. It slides in from the left, shows the tension as a
// percentage (MAX when full) and as a fill that chases the value, shows
// gains in white and losses in red until the fill catches up, and previews
// the cost of the spell or act under the cursor (`tensionselect`). At
// victory it slides out and is gone 15 frames later (alarm 5).
#include <cstdint>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_tensionbar : public engine::Instance {
  ENGINE_OBJECT(obj_tensionbar, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  // Slides out to the left, 10 px a frame and 0.4 faster each frame, and is
  // destroyed 15 frames later (alarm 5).
  void leave();

  double apparent = 0;  // the TP shown, chasing `tension`
  double current = 0;   // the fill, chasing `apparent`
  double tsiner = 0;    // the cost preview's pulse

 private:
  struct Band {
    double from, to;
    std::uint32_t colour;
    double alpha;
  };
  struct Bands {
    Band band[4];
    int count = 0;
  };
  Bands bands(double maxt, bool full) const;
};

// One frame of the shown value chasing the tension: it takes the tension
// when less than 20 away, else moves 20 toward it.
double tensionApparentStep(double apparent, double tension);
// One frame of the fill chasing the shown value, in accelerating steps.
double tensionFillStep(double current, double apparent);
// The percentage shown: floor(apparent / maxtension x 100).
double tensionPercent(double apparent, double maxtension);

}  // namespace korvanith
