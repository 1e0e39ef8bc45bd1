#pragma once
// The Virer, the card castle's optional boss (encounter 25, enemy type 20).
// It runs the whole fight on the boss frame: a turn script of four phases
// paced by its HP and the party's Hypnosis, one pattern of the dispatcher's
// Virer range a turn, three acts (check, the Pirouette's nine chaos effects,
// Hypnosis), tiring at the end of its script, and an end that gives the
// party back what the fight changed. It draws nothing of its own: its
// puppet `obj_virer_body` shows the figure in the pose it sets, and the
// room's carousel backdrop `obj_virerbg_triangle_real` turns faster as it
// is hurt.
#include <array>
#include <cstddef>
#include <string>

#include "bosses/boss_frame.hpp"
#include "frame/state/flags.hpp"

namespace korvanith {

namespace virer {

inline constexpr double kEncounter = 25;
inline constexpr double kEnemyType = 20;
// The setting that stills the box's corners is the player's switch for
// fewer flashing effects: with it the carousel backdrop stays off.
inline constexpr std::size_t kReducedFlashing = flags::kStillBoxCorners;
// Story switches: how the optional boss ended (6 killed; 7 otherwise, set
// by its room's event) and the run's mark that it has been met.
inline constexpr std::size_t kVirerOutcome = 241;
inline constexpr double kVirerKilled = 6;
inline constexpr std::size_t kVirerMet = 4;  // tempflag

// The attacks, by `jattack`: each a pattern of the dispatcher's Virer range.
namespace attack {
inline constexpr int kSpadeFans = 0;           // portals that fire fans of spades
inline constexpr int kSpadeRings = 1;          // slow rings of spades round the box
inline constexpr int kHeartBombs = 2;          // bombs that burst into hearts
inline constexpr int kScytheCross = 3;         // the cross of scythes
inline constexpr int kCarouselRows = 4;        // three rows of seven horses
inline constexpr int kClubBombs = 5;           // bombs that burst into clubs
inline constexpr int kRisingDiamonds = 6;      // diamonds rising through the box
inline constexpr int kMirroredRings = 7;       // rings from either side, the soul held at speed 5
inline constexpr int kCarouselPairs = 8;       // horses by pairs, in one phase
inline constexpr int kSpadeBombs = 9;          // bombs that burst into spades
inline constexpr int kDarkClubVolleys = 10;    // dark clubs from the corners
inline constexpr int kScytheCrossBlade = 11;   // the cross of scythes with its blade
inline constexpr int kDiamondPortals = 12;     // portals that fire single diamonds
inline constexpr int kMixedBombs = 13;         // bombs of every suit
inline constexpr int kDiamondsFromBelow = 14;  // diamonds rising from under the soul
inline constexpr int kFinale = 15;             // the scythes' finale, to the turn's end
inline constexpr int kFromPool = -1;           // a turn's attack drawn from its pool
}  // namespace attack
inline constexpr int kAttacks = 16;

// One row of the attack table: what launching `jattack` asks for.
struct Attack {
  double pattern = 0;       // the dispatcher's type
  bool wholeParty = false;  // scr_targetall, else a random member
  double strength = 5;      // damage = AT x strength
  double grazepoints = 0;   // 0: the pattern's bullets keep their own
  double turnLength = 240;
  enum Body { kStays, kVanish, kMetamorphosis } body = kStays;
  bool anythingVoice = false;
};
const Attack& attackOf(double jattack);

// One row of the turn script: the line by `jturn` and what follows it.
struct TurnStep {
  int line = 0;  // 1 .. 16, or 0: a random line
  bool chaosLaugh = false, anythingVoice = false, metamorphosis = false, worn = false;
  int attack = attack::kFromPool;
  std::array<int, 10> pool{};
  int poolSize = 0;
  double next = 0;
};
const TurnStep& turnStepOf(double jturn);

// The Pirouette's effects, by `chaosdance`.
namespace chaos {
inline constexpr int kNothing = 0, kDefenceDown = 1, kShortProtection = 2, kWeakerAttack = 3, kBird = 4, kHealOne = 5,
                     kHpRotation = 6, kStrongerAttack = 7, kHealAll = 8, kEffects = 9;
}

// The HP rotation of the Pirouette: hero 1 takes the pair of s1, s1 that of
// s2, s2 that of hero 1; the downed share their HP out and stand at 1.
void rotateHeroHp(double s1, double s2);

}  // namespace virer

class obj_virer_body;
class obj_virerbg_triangle_real;

class obj_virer : public obj_bossparent {
  ENGINE_OBJECT(obj_virer, obj_bossparent)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double jturn = 0;
  double jattack = 0;
  double chaosdance = 0;  // the next Pirouette's effect: `turns` modulo 9
  double pirouette = 0;   // the last Pirouette's effect
  double pfactor = 1;     // on AT, for the next attack's damage
  double hypnosiscounter = 0;
  double reminvc = 1;
  std::array<double, 4> remmaxhp{};
  engine::InstanceId body = engine::kNoone;
  double beepnoise = 0, burstnoise = 0, beepbuffer = 0;
  engine::InstanceId dancer = engine::kNoone, bird = engine::kNoone;

  obj_virer_body* bodyObject() const;
  double hpRatio() const;
  void becomeTired();

 protected:
  void performAct(int act) override;

 private:
  friend struct VirerTestAccess;  // the tests reach its steps one by one
  void talkPhase();
  // The turn's line, with the sounds and the pose it brings.
  std::string sayLine(const virer::TurnStep& step);
  void chooseAttack(const virer::TurnStep& step);
  void launch();
  void panelLine();
  void stepActSteps();
  void checkAct();
  void pirouetteAct();
  void pirouetteEffect();
  void hypnosisAct();
  void hurtReaction();
  void endHandler();
  void drawFlash();
  void stepNoises();
};

// The Virer's figure, a puppet of the Virer and, after the battle, of its
// room's event. Six conditions: 0 idle in the pose `dancelv` picks (main,
// dance, tired, seven shadows, portal), 1 the recoil of a hit (the head
// swinging on its chain), 2 vanishing, 3 returning, 4 hidden, 5 the
// metamorphosis.
class obj_virer_body : public engine::Instance {
  ENGINE_OBJECT(obj_virer_body, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double condition = 0, dancelv = 0;
  double floatsiner = 0, floatsinerspeed = 1, fade = 0;
  double maxdist = 0, siner = 0, maxchain = 6;
  double size = 2, sndcon = 0, timer = 0;
  double spintimer = 0, s_xscale = 2, s_yscale = 2, s_y = 0, s_vspeed = 0, s_alpha = 1;
  engine::SpriteIndex s_sprite = engine::kNoSprite;
  double dancesiner = 0;
  std::array<double, 7> shadowx{}, shadowy{}, sfactor{1, 1, 1, 1, 1, 1, 1};
  double fsiner = 0;
  double fly = 0, flyx = 0;
  engine::SpriteIndex sparedsprite = engine::kNoSprite;

  double offx() const { return x + 20; }
  double offy() const { return y + 18; }
  // The pose of the idle condition, as the Virer's white flash draws it again.
  engine::SpriteIndex poseSprite() const;
  double poseFrame() const;

 private:
  void drawIdle();
  void drawShadows();
  void drawRecoil();
  void drawVanishing(double step);
  void drawMetamorphosis();
  void drawShadowBar();
  void fadeHeroes(double by, double settle);
};

// The carousel backdrop of the Virer's room: 32 scrolling strips and four
// rings of triangles. Still until switched on; then the strips fade in and
// the rings turn.
class obj_virerbg_triangle_real : public engine::Instance {
  ENGINE_OBJECT(obj_virerbg_triangle_real, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double on = 0, bgalpha = 0, rotspeed = 0, rot = 0, bgx = 0;
  double rotfps = 1, rotcounter = 0;
  double xcen = 320, ycen = 240, radius = 360, trimax = 8;

  // The three colours of the carousel.
  static uint32_t dkblue();
  static uint32_t dkblue2();
  static uint32_t dkblue3();
  // One frame's fade and turn, apart from drawing them.
  void advance();

 private:
  void fadeStep();
  void turnStep();
  void drawStrips();
  void drawRings();
};

// Four rings circling their point: in over 12 frames, out from frame 24,
// gone at 38.
class obj_hypnofx : public engine::Instance {
  ENGINE_OBJECT(obj_hypnofx, engine::Instance)
 public:
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double t = 0;
};

}  // namespace korvanith
