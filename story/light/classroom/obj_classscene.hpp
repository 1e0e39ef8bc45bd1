#pragma once
// Rezore's classroom. Below plot 2 Dava arrives late: the teacher greets him,
// the door shuts behind him and the class is left to free play (plot 2),
// with the doorway closed. The second answer to a classmate's question
// (written into `con` as 20) plays the lesson's interruption: Zared bursts
// in, the teacher talks with her, and she leaves; the class ends at plot 3
// with the door open. From plot 3 the room is empty in the evening light.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_classscene : public scene::SceneObject {
  ENGINE_OBJECT(obj_classscene, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDrawGui() override;
  void onDraw() override {}

  // `con`: 1 to 9 the late arrival; 20 to 61 the interruption.
  engine::InstanceId door = engine::kNoone;    // frame 0 shut, 1 open
  engine::InstanceId rezore = engine::kNoone;  // a marker in the scenes, a character in free play
  engine::InstanceId door_readable = engine::kNoone;
  engine::InstanceId doorsolid = engine::kNoone;
  engine::InstanceId zar = engine::kNoone;
  engine::InstanceId doorb = engine::kNoone;
  engine::InstanceId sunset = engine::kNoone;

 private:
  static const scene::Scene& lesson();
  void afterSchool();
  void freePlay();
  void classOver();
  void teacherAsCharacter();
  void teacherAsMarker(const char* sprite);
};

// Dorodo's classroom: its props and the evening light; nothing plays.
class obj_dorodoclass_event : public engine::Instance {
  ENGINE_OBJECT(obj_dorodoclass_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onDraw() override {}

  std::array<engine::InstanceId, 9> obj{};
  engine::InstanceId sunset = engine::kNoone;
};

}  // namespace korvanith
