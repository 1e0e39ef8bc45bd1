#pragma once
// The portrait beside the box's text: the character `fc` with the expression
// `fe`, read every frame, blank for a few frames after a change of
// character, with a mouth that the letter sounds move.
#include "engine/object/instance.hpp"

namespace korvanith {

// The group of talking portraits: the writer moves every mouth of it.
class obj_face_parent : public engine::Instance {
  ENGINE_OBJECT(obj_face_parent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onDraw() override {}
  double mouthmove = 0;  // 1: a letter was sounded
};

class obj_face : public obj_face_parent {
  ENGINE_OBJECT(obj_face, obj_face_parent)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  double mouthtimer = 0;
  double face_index = 0;  // 0 mouth closed, 1 open
  double nowface = 0;
  double facechange = 2;
  double buffer = 4;
  double rate = 1;
  double f = 1;
};

}  // namespace korvanith
