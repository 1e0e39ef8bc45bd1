#pragma once
// The King's roof (room_cc_kingbattle), one long sequence on one counter.
// Sections, in the order each frame tests them:
//   0 .. 75    the approach, the King revealed and his battle;
//   76 .. 145  his surrender, Ziriru's healing and the betrayal;
//   150 .. 191 Dava taken and Zared's stand; then the ending chosen at
//              creation from the kill record:
//   192 .. 227 and 268 .. 305  after a kill: the King put to sleep,
//              Dadodi's farewell and Ziriru's hat;
//   240 .. 257 and 350 .. 378  without a kill: the card soldiers carry the
//              King off and Ziriru stays behind;
//   700 .. 705 later visits: the hat scene once more, from `plot` 243.
// After a game over in the King's battle (`tempflag[8]`, which outlives the
// reload) the approach plays in a short form with no boxes.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_kingcutscene : public scene::SceneObject {
  ENGINE_OBJECT(obj_kingcutscene, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  static constexpr int kWaveLength = 15;
  static constexpr int kCrowdColumns = 8, kCrowdRows = 4;

  double part = 0;
  double type = 1;  // 0: the party has killed; 1: it has not
  engine::InstanceId k = engine::kNoone, s = engine::kNoone, r = engine::kNoone;  // Dava, Zared, Ziriru
  engine::InstanceId l = engine::kNoone, king = engine::kNoone;                   // Dadodi, the King
  double fountain_index = 0;
  double waited = 0;  // frames of a wait that ends with the box
  // the approach
  std::array<engine::InstanceId, 3> spadechunk{engine::kNoone, engine::kNoone, engine::kNoone};
  engine::InstanceId lspade = engine::kNoone, shadowking = engine::kNoone;
  double remkingx = 0, remkingy = 0;
  // the betrayal
  engine::InstanceId cape = engine::kNoone, healanim = engine::kNoone;
  double disto = 0, hdisto = 0;
  std::array<std::array<engine::InstanceId, 2>, kWaveLength> deathwave{};
  double deathhit0 = 0, deathhit1 = 0, deathhit2 = 0;
  engine::InstanceId spadechunk2 = engine::kNoone, spadechunk3 = engine::kNoone;
  // the stand
  double siner = 0, sinup = 0, kx = 0, grabsounded = 0;
  engine::InstanceId spadechunk4 = engine::kNoone, k2 = engine::kNoone, hitanim = engine::kNoone;
  std::array<engine::InstanceId, 2> spadechunkf{engine::kNoone, engine::kNoone};
  // after a kill
  double spadetimer = 0, blend = 0, rtimer = 0, hatsounded = 0;
  double revisiting = 0;  // 1 once a later visit's hat scene has begun
  engine::InstanceId shake = engine::kNoone;
  double screen_noise = -1, ll = -1, sl = -1;
  // without a kill
  double rumble = -1, xmake = kCrowdColumns, ymake = kCrowdRows;
  std::array<std::array<engine::InstanceId, kCrowdRows>, kCrowdColumns> cwp{};
  std::array<std::array<double, kCrowdRows>, kCrowdColumns> cwpSiner{};
  double lSiner = 0, kingSiner = 0;
  double crowdshift = 0, lifttimer = 0, liftking = 0;

  // Whether this run is the short form after a game over.
  static bool shortForm();

 private:
  static const scene::Scene& scene();
  static std::vector<scene::Step> approach();
  static std::vector<scene::During> approachDuring();
  static std::vector<scene::During> betrayalDuring();
  static std::vector<scene::During> endingsDuring();
  static std::vector<scene::Step> betrayal();
  static std::vector<scene::Step> stand();
  static std::vector<scene::Step> afterAKill();
  static std::vector<scene::Step> revisit();
  static std::vector<scene::Step> withoutAKill();

  engine::InstanceId spade(double px, double py, double angle, double alpha);
  void leave(bool raiseToEnd);
  // the approach
  void walkIn();
  void startBattle();
  void kingBackInPlace();
  // the betrayal
  void throwCape();
  void firstWalls();
  void wallsStrike();
  void throwAtZared();
  void fallingWall();
  void fallingWallStrikes();
  void lastSpadeStrikes();
  void followDava();
  // the stand
  bool bob(double amplitude, double threshold, double direction);
  void restage();
  void strike();
  void davaLands();
  void twoSpades();
  // the endings
  void sendKingBack();
  void darkenKing();
  void crowdIn();
  void lift();
  void crowdBobs();
  bool revisitReady();
  void revisitCast();
};

}  // namespace korvanith
