#pragma once
// Zared's part alone in the prison's hall (room_cc_prisondadodi), one table
// on `con`. The scene object is Dadodi himself. She walks in, works the
// hall's suit lock, finds Dadodi on guard and, after a long talk, strikes at
// him (1 to 49.1); the battle that follows is built here, without the battle
// entry, and ends when Dadodi's boss hands the end back (50 to 53); then the
// battle is removed whole, the two talk, Dadodi leaves and Zared runs back
// to the cells (`plot` 154). Later visits find only the lock, solved.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_dadodibattle2_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_dadodibattle2_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double mcon = 0;                               // the music's steps: 1 to 4
  engine::InstanceId puzz1 = engine::kNoone;     // the hall's suit lock
  engine::InstanceId diamond = engine::kNoone;   // the guard beside Dadodi
  engine::InstanceId puzzwall = engine::kNoone;  // the wall the lock opens
  engine::InstanceId s = engine::kNoone;         // Zared
  double rep = 0;                                // Dadodi's letter sounds so far
  engine::InstanceId hk = engine::kNoone;        // the hidden Dava body the soul leaves from
  // The boss's black cover at the battle's end. A number, as the boss
  // writes it by the field's name; an id field would not take the write.
  double black = engine::kNoone;
  engine::InstanceId dm = engine::kNoone;        // the word of no damage over Dadodi

 private:
  static const scene::Scene& scene();
  static std::vector<scene::Step> soloPart();
  static std::vector<scene::Step> secondBattle();
  void music();
  // the solo part
  void zaredWalksIn();
  void lockPress(int operation);
  void approach();
  // the battle and after it
  void buildBattle();
  void tearDown();
  void backToTheCells();
};

}  // namespace korvanith
