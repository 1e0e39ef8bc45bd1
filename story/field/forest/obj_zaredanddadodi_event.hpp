#pragma once
// The fight against Zared and Dadodi (room_forest_fightzared). Dava and
// Ziriru walk in, the view pans to a lit copy of the contest's robot, the
// pair walks in, blows it up and laughs, Zared takes her stance, Dadodi rides
// a lap, and the battle is built here (steps 0 to 31). After it (35 to 72)
// Dadodi rides off and comes back on foot, the talk closes with a fanfare,
// Zared rejoins the party, Dadodi is left standing, a save point appears and
// the temporary save is taken; `plot` is then 130. A lost battle sends the
// party to the clearing before this room; coming back, the scene plays
// again, shorter from the second try on (`flag[250]` counts the tries).
// From `plot` 130 on (`con` 99) it only keeps the party from walking back.
#include <string>
#include <vector>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_zaredanddadodi_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_zaredanddadodi_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  static constexpr double kRevisit = 99;

  double lcon = 0;  // Dadodi's rides, beside `con`
  double scon = 0;  // Zared's walk back to the party
  double xx = 0, yy = 0;
  engine::InstanceId k = engine::kNoone;  // Dava's marker
  engine::InstanceId r = engine::kNoone;  // Ziriru's marker
  engine::InstanceId s = engine::kNoone;  // Zared's marker; the battle's enemies show and move it
  engine::InstanceId l = engine::kNoone;  // Dadodi's marker; his enemy shows it as he leaves
  engine::InstanceId zuvivomachine = engine::kNoone;
  double valuetimer = 0;
  engine::InstanceId boom = engine::kNoone;
  double boomtimer = 0;
  double remlx = 0;
  double choosetimer = 0;
  std::string name;  // the pair's name as the player gave it
  engine::InstanceId npc = engine::kNoone;
  engine::InstanceId savepoint = engine::kNoone;

 private:
  static const scene::Scene& scene();
  static const scene::Scene& rides();
  static const scene::Scene& zaredBack();
  static std::vector<scene::Step> ambush();
  static std::vector<scene::Step> outcome();
  static std::vector<scene::Step> revisit();
  // the ambush
  static bool partyPassing(scene::Context& c);
  void walkIn();
  void lightTheRobot();
  void pairWalksIn();
  void blast();
  void blastGoesOn();
  void stance();
  void putAwayTheStance();
  void answerForThePlayer();
  void retellTheQuestion();
  void startBattle();
  // the outcome
  void watchTheBattle();
  void battleOver();
  void zaredRejoins();
  void handBack();
  static bool retry(scene::Context& c);
  static double tries();

  scene::Runner ridesRunner_, backRunner_;
};

}  // namespace korvanith
