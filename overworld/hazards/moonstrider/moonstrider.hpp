#pragma once
// The moonstrider: a winged enemy that notices the player, rises, keeps its
// distance and fires volleys of three stars led by the player's speed. It
// runs in battle mode, which it switches on as it notices the player. In its
// glade it is beaten by the bell; its defeat falls to the ground and walks
// off to the right. Two of them guard a room of the forest maze (maze mode:
// they follow the player up and down and shoot faster, with no bell).
#include <array>

#include "engine/object/instance.hpp"
#include "overworld/player/interaction.hpp"

namespace korvanith {

class obj_moonstrider_overworld : public engine::Instance {
  ENGINE_OBJECT(obj_moonstrider_overworld, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  // The lead of a volley from the player's x over the last frames, newest
  // first (at least four): the mean of its last three moves, 0 when the
  // player moves towards `selfX` by 2 or more.
  static double leadOf(const std::array<double, 6>& xs, double selfX);
  // Made beaten by the bell: invisible, battle mode off, its defeat made.
  void beat();

  double mazemode = 0;
  double introcon = 0;    // 0 waiting, 1 noticed, 2 rising, 3 engaged
  double attackcon = -1;  // -1 resting, 0 flapping, 1 winding up, 2 shooting
  double attacktimer = 0, wingtimer = 0, risetimer = 0;
  double shot = 0;
  std::array<double, 3> starbullet{engine::kNoone, engine::kNoone, engine::kNoone};
  double xmake = 2;
  double siner = 0, wing_index = 0;
  double shakefactor = 0;
  double facing = 1;   // the body: 0 left, 1 front, 2 right
  double beatcon = 0;  // 0 active, 1 beaten, 2 leaving, 3 done
  double dead = engine::kNoone;
  double shadow = engine::kNoone;
  std::array<double, 6> char_xcheck{};
  double lead = 0;
  double placed = 0;

 private:
  void placeByPlayer();
  void followPlayer(double tx, double ty);
  void attackCycle(double tx, double ty, bool engaged);
  void fireVolley(double tx, double ty);
  void removeStars();
  void updateShadow();
  void leave();
};

// The bell that beats the moonstrider of the glade.
class obj_moonstrider_offswitch : public obj_interactable {
  ENGINE_OBJECT(obj_moonstrider_offswitch, obj_interactable)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onUser(int index) override;  // 0: ring
  void onAlarm(int index) override;

  double bellcon = 0;  // 0 still, 1 ringing
  double belltimer = 0;
};

// The moonstrider's defeat: its wings fly off, its body falls to the
// shadow's height and walks off to the right, leaving a readable behind.
class obj_moonstrider_battle : public engine::Instance {
  ENGINE_OBJECT(obj_moonstrider_battle, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double walkcon = 0;  // 0 idle, 1 start, 2 falling, 3 walking off
  double walktimer = 0;
  double wings = engine::kNoone, body = engine::kNoone;
};

}  // namespace korvanith
