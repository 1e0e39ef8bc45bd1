#pragma once
// The scissor dancers: they dance on the spot while they glide (straight on,
// or round a rectangle in the castle's fourth floor), turn at the barriers,
// snip when talked to, and carry an invisible hit box with their exact shape
// where they will stand after this frame's motion.
#include "engine/object/instance.hpp"
#include "overworld/player/interaction.hpp"

namespace korvanith {

class obj_scissordancer : public obj_interactable {
  ENGINE_OBJECT(obj_scissordancer, obj_interactable)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onCollision(engine::Instance& other) override;

  double dancetimer = 0;
  double snipcon = 0;  // 0 ready, 1 snipping, 2 resting
  double snips = 0;
  double patrol = 0;
  double hitbox = engine::kNoone;

 private:
  void dance();
  void patrolStep();
  void snipReaction();
  void turnBack(double degrees);
};

// Where the scissor dancers' rooms switch battle mode: battle mode is on
// while the player is strictly inside any of its areas. It makes the 23
// dancers of the first dancers' room, and darkens (cap 0.5, layer 777777).
class obj_dancer_gen : public engine::Instance {
  ENGINE_OBJECT(obj_dancer_gen, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  double battlealpha = 0;
  double tiledepth = 0;

  struct Area {
    double left, right, top, bottom;
  };
  // The areas of the running room.
  static std::vector<Area> areasOf(const std::string& room);

 private:
  void makeDancers();
};

}  // namespace korvanith
