#pragma once
// The dialogue box: placed at the top or the bottom of the view, it draws
// its frame, makes the writer and the portrait one frame after it is
// created (so that its caller can still fill the buffer and set `side`,
// `skippable` and `free`), and goes in the first draw that finds its writer
// gone.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_dialoguer : public engine::Instance {
  ENGINE_OBJECT(obj_dialoguer, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onAlarm(int index) override;
  void onUser(int index) override;  // 0: a new writer and portrait
  void onDraw() override;
  void onDestroy() override;

  double side = 1;  // 0 top, 1 bottom
  double skippable = 1;
  double free = 0;  // 1: releases the player when it goes
  double active = 0;
  engine::InstanceId writer = engine::kNoone;
  engine::InstanceId myface = engine::kNoone;
  double f = 1;
  double cur_jewel = 0;

  void scr_facechoice();
  void scr_dbox();
};

// The light world's box: a white frame 3 px wide around a black inside.
void scr_lightbox(double x1, double y1, double x2, double y2);
// The dark world's frame in a rectangle (no fill); `cur_jewel` is the
// caller's counter that steps the corners.
void scr_darkbox(double& cur_jewel, double x1, double y1, double x2, double y2);
// The same over a black fill 20 px inside the rectangle.
void scr_darkbox_black(double& cur_jewel, double x1, double y1, double x2, double y2);

}  // namespace korvanith
