#pragma once
// The legend of room_legend: seven pictures, some framed in a small window
// and panned, under 27 typed texts and one song, with fades in quarter steps
// between them. Entered with `plot` 20 (the castle front's trip) it cannot be
// skipped and goes back to room_castle_front; from anywhere else confirm
// skips it and it ends on the logo. Its logic runs once a drawn frame, on a
// 320 x 240 screen.
#include <cstdint>

#include "engine/object/instance.hpp"
#include "story/scene/schedule.hpp"

namespace korvanith {

class obj_legend : public engine::Instance {
  ENGINE_OBJECT(obj_legend, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void onAlarm(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  static constexpr double kStoryTripPlot = 20;
  static constexpr int kSteps = 10;

  double con = 1;       // the picture step, 1 to 10; alarm 4 adds 1
  double textimer = 0;  // frames of step 1
  double contimer = 0;  // the step's own frame counter
  double pic = 1;       // the picture shown, 1 to 7
  double yoff = 0, ytimer = 0;
  double xoff = 0, xtimer = 0;
  double c_chunkamt = 0;  // how far a picture's later frame has faded in
  double border = 1;      // 1: the window frame is drawn
  double chunkamt = 1;    // the fade overlay, 0 to 1
  double chunkfade = 0;   // 1: towards black (or white), 0: clearing
  double fadespeed = 0.02;
  uint32_t fadecolor = 0x000000;
  double ingame = 0;  // 1: the castle front's trip, no skip
  double skipped = 0, skiptimer = 0, skip_buffer = 10;
  bool draw_screen = true;

  // The picture's later frames are shown at this opacity: the fade amount
  // taken down to its quarter.
  static double quarterStep(double amount);

 private:
  void runStep();
  void drawPicture(double px, double py, int laterFrames);
  void drawFrameAndOverlay();
  void skip();
};

}  // namespace korvanith
