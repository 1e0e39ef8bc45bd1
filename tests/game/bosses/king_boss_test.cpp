// The King (encounter 40): his fifteen turns and his leaving, his beating,
// his acts, the drag chain's bounded choice of points, the hand-back to the
// king sequence, and the attack preview.
#include <algorithm>
#include <vector>

#include "battle/battle_state.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/obj_heart.hpp"
#include "bosses/king/drag_points.hpp"
#include "bosses/king/king_attacks.hpp"
#include "bosses/king/king_bosses.hpp"
#include "bosses/king/king_handback.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/random.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "tests/game/bosses/boss_fixture.hpp"

namespace korvanith {

// A stand-in for the king sequence: it holds its King marker in `king`.
class obj_test_kingsequence : public engine::Instance {
  // The hand-back tests pass this type to handKingBackToScene as a string, so the type name and
  // that string must stay equal.
  ENGINE_OBJECT(obj_test_kingsequence, engine::Instance)
 public:
  void walkFields(engine::GlobalsVisitor& v) override { ENGINE_FIELD(v, king); }
  // Holds kNoone until a test stores the id of the marker it created.
  engine::InstanceId king = engine::kNoone;
};
ENGINE_REGISTER_OBJECT(obj_test_kingsequence);

namespace boss_test {
namespace {

constexpr double kKingFight = 40;
constexpr const char* kKing = "obj_king_boss";
// Act numbers as bossAct takes them. They are also the second index of actcost and actname, so
// kPlea is the 1 in actcost[0][1].
constexpr int kPlea = 1, kCallZared = 2;
// Index into global().flag: 1 after he leaves by himself, 0 after he is beaten. The enemy's fate
// is 4 in both cases, so this flag is what tells the two endings apart.
constexpr std::size_t kKingLeft = 247;

// Gives null while no King exists, so the per-frame hooks test the result before they read from
// it.
obj_king_boss* king(BossGame& b) { return b.game().world().first<obj_king_boss>(); }

// Negative, so that turnOf can take them in the same parameter as the act numbers, which are
// positive.
constexpr int kDefend = -1, kFight = -2;

// Dava's act (or DEFEND, or FIGHT at the King), Zared and Ziriru defend.
void turnOf(BossGame& b, int act) {
  // The first party member's choice. The loop below then lets members 1 and 2 defend as their
  // menus open, and stops once the fight leaves the menu phase.
  if (act == kDefend)
    b.defend();
  else if (act == kFight)
    b.fightAt(0);
  else
    b.bossAct(kKing, 0, act);
  // The limit of 40 steps keeps a menu that never closes from hanging the test. Turn 0 is left out
  // because its choice was made above.
  for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
    b.step();
    if (b.inMenus() && battle().charturn > 0 && battle().charturn < 3) b.defend();
  }
}

TEST(KingTurns, TwelveToFifteenRepeatSevenEightTenAndNine) {
  std::vector<int> attacks;
  for (int turn = 1; turn <= 15; ++turn) attacks.push_back(kingAttackOfTurn(turn));
  // Up to turn 11 the attack has the turn's own number; then turn 12 gives 7, 13 gives 8, 14 gives
  // 10 and 15 gives 9.
  EXPECT_EQ(attacks, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 7, 8, 10, 9}));
  // Fifteen turns draw on eleven attacks, since the last four turns add none of their own.
  EXPECT_EQ(kingAttacks().size(), 11u);
}

// With the chains' reaches every draw sequence finds a point long before the
// cap, from wherever in the drag area the chain stands.
TEST(KingDragPoints, TheChainsReachesAlwaysFindAPointBeforeTheCap) {
  int most = 0;
  // One generator serves the 50 choices of a seed (2 reaches, 5 columns, 5 rows), so later choices
  // start from wherever the earlier draws left it. That makes 10,000 choices in all.
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random random(seed);
    for (double reach : {130.0, 140.0})
      for (double fx = 180; fx <= 460; fx += 70)
        for (double fy = 40; fy <= 280; fy += 60) {
          const DragPoint p = chooseDragPoint(random, 0, 0, fx, fy, reach);
          ASSERT_TRUE(p.found) << "seed " << seed << " from " << fx << "," << fy;
          const double d = engine::pointDistance(fx, fy, p.x, p.y);
          EXPECT_GE(d, kDragNearest);
          EXPECT_LE(d, reach);
          most = std::max(most, p.draws);
        }
  }
  EXPECT_LT(most, kDragPointTries / 4) << "the cap is far from the chains' own needs";
}

// A reach that no point can meet ends at the cap with the last draw.
TEST(KingDragPoints, AnImpossibleReachStopsAtTheCapWithTheLastDraw) {
  engine::Random random(7);
  // The last two arguments are a reach of 50 and a cap of 25 draws, in place of the cap the test
  // above runs with.
  const DragPoint p = chooseDragPoint(random, 0, 0, 320, 160, 50, 25);
  EXPECT_FALSE(p.found);
  EXPECT_EQ(p.draws, 25);
  // The same seed replays the chooser's draws: two random calls for x, then two for y, 25 times
  // over. A call added to the chooser or moved within it would shift the sequence and break the
  // comparison. The points span 180 to 460 across and 40 to 280 down, the area the test above
  // starts its chains from.
  engine::Random replay(7);
  double lx = 0, ly = 0;
  for (int i = 0; i < 25; ++i) {
    lx = 320 + replay.random(140) - replay.random(140);
    ly = 160 + replay.random(120) - replay.random(120);
  }
  EXPECT_EQ(p.x, lx);
  EXPECT_EQ(p.y, ly);
}

TEST(KingHandback, ShowsTheMarkerAndGivesItTheHurtPictureWhenBeaten) {
  // A new game for each ending, so the sprite and visibility set in the first pass cannot carry
  // over into the second.
  for (bool left : {true, false}) {
    BossGame b(kKingFight);
    b.start();
    auto* scene = b.game().world().create<obj_test_kingsequence>(0, 0);
    auto* marker = b.game().world().create<engine::Instance>(100, 100);
    const engine::SpriteIndex standing = b.game().sprites().find("spr_kingr");
    marker->sprite_index = standing;
    // Hidden beforehand, so that finding it visible later proves the hand-back showed it.
    marker->visible = false;
    scene->king = marker->id;
    EXPECT_TRUE(handKingBackToScene("obj_test_kingsequence", left));
    EXPECT_TRUE(marker->visible);
    // After leaving he keeps the standing sprite the marker began with; after a beating it is
    // swapped for the hurt one.
    EXPECT_EQ(marker->sprite_index, left ? standing : b.game().sprites().find(kKingHurtSprite)) << left;
  }
}

TEST(KingHandback, WithoutTheSequenceTheEndIsOnlyLogged) {
  BossGame b(kKingFight);
  b.start();
  // No sequence object was created in this game, so the call has to report false and leave a line
  // in the log instead of failing on a missing instance.
  EXPECT_FALSE(handKingBackToScene("obj_test_kingsequence", true));
  EXPECT_TRUE(b.logHas("is not here"));
}

TEST(KingBoss, AFightThatLastsEndsWithHisLeavingAfterTheFifteenthAttack) {
  BossGame b(kKingFight);
  b.start();
  std::vector<double> attacks, defences;
  double lastTurn = 0;
  // Records one entry per change of kturn, taking the attack and the defence in the same frame so
  // that both lists share their indices.
  b.onFrame = [&] {
    obj_king_boss* k = king(b);
    if (k && k->kturn != lastTurn) {
      lastTurn = k->kturn;
      attacks.push_back(k->attack);
      defences.push_back(global().monsterdf[0]);
    }
  };
  // Sixteen rounds for fifteen turns: the spare one lets the loop see the end of the battle and
  // break out before it chooses another action.
  for (int turn = 0; turn < 16 && !b.battleOver(); ++turn) {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || b.battleOver(); }, 6000)) << "turn " << turn;
    if (b.battleOver()) break;
    turnOf(b, kDefend);
  }
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 6000));
  EXPECT_EQ(attacks, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 7, 8, 10, 9}));
  EXPECT_EQ(defences.back(), -20);
  // Index 10 is the eleventh turn, where the defence stands at 0. By the fifteenth it has dropped
  // to -20.
  EXPECT_EQ(defences[10], 0);
  EXPECT_EQ(global().flag[kKingLeft], 1);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 4);
  EXPECT_EQ(global().invc, 1);
}

TEST(KingBoss, BeatenDownHeLeavesAtHisNextDrawingWithoutTheMark) {
  BossGame b(kKingFight);
  b.start();
  b.toMenus();
  // With one point left, a single hit is enough to beat him.
  global().monsterhp[0] = 1;
  // This only chooses FIGHT and lets the others defend; strikeOnTheSpot below lands the blow.
  turnOf(b, kFight);
  ASSERT_TRUE(b.strikeOnTheSpot());
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 4000));
  EXPECT_EQ(global().flag[kKingLeft], 0);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 4) << "no kill counted";
}

TEST(KingBoss, ThePleaIsFreeOnceThenCostsAndWeakensOnlyTheNextAttack) {
  BossGame b(kKingFight);
  // Cleared before the battle starts, so that the first plea is the free one; using it sets the
  // flag to 1.
  global().tempflag[5] = 0;
  b.start();
  b.toMenus();
  EXPECT_EQ(battle().actcost[0][1], 0);
  turnOf(b, kPlea);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 6000));
  EXPECT_EQ(global().tempflag[5], 1);
  EXPECT_EQ(battle().actcost[0][1], 62);
  EXPECT_EQ(battle().actname[0][1], scr_zq_get_lang_string("enemy_acts_25_1_later"));
  // Enough tension for both further pleas, which cost 62 each, 124 together.
  global().tension = 250;
  std::vector<double> factors;
  // Set after the free plea, so the samples come from the two paid turns. They are taken in the
  // talk phase, while the factor is in force.
  b.onFrame = [&] {
    if (obj_king_boss* k = king(b); k && engine::req(global().mnfight, mnfight::kTalk))
      factors.push_back(k->tempattack);
  };
  turnOf(b, kPlea);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 6000));
  turnOf(b, kPlea);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 6000));
  ASSERT_FALSE(factors.empty());
  // If the second plea multiplied a factor left over from the first, 0.8 times 0.8 would show up
  // here as 0.64.
  EXPECT_EQ(*std::min_element(factors.begin(), factors.end()), 0.8) << "never 0.64";
  EXPECT_EQ(king(b)->tempattack, 1) << "back to 1 after each attack";
}

TEST(KingBoss, ASecondBattleInTheSameRunStartsWithTheActsUnlocked) {
  BossGame b(kKingFight);
  // Set before start, as an earlier battle in the same run would leave it. The act then has its
  // price of 150 when the menus first open.
  global().tempflag[6] = 1;
  b.start();
  b.toMenus();
  EXPECT_EQ(battle().actcost[0][kCallZared], 150);
}

TEST(KingBoss, TheRoarOnceUnlockedMakesZaredCastAtTheKingThisTurn) {
  BossGame b(kKingFight);
  global().tempflag[6] = 1;
  b.start();
  b.toMenus();
  global().tension = 250;
  turnOf(b, kCallZared);
  // turnOf picks no spell for anyone, so spell 5 in slot 1 must come from the act itself.
  ASSERT_TRUE(b.stepUntil([] { return engine::req(battle().charspecial[1], 5); }, 600)) << "no spell was set";
  EXPECT_EQ(global().charaction[1], 2);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 6000));
  // Nobody chose FIGHT this turn, so a loss of health below 2800 can be put down to the spell.
  EXPECT_LT(global().monsterhp[0], 2800) << "her red spell hit him";
}

// Each of the eleven attacks, held Enter in a debug run: its object appears.
TEST(KingPreview, HoldingEnterPlaysEachAttackInTurn) {
  BossGame b(kKingFight);
  b.start();
  b.toMenus();
  global().debug = 1;
  auto* body = b.game().world().create<obj_king_body>(0, 0);
  b.hold(engine::vk::kEnter);
  std::vector<double> shown;
  double last = 0;
  // Runs on until attackno is 12, one past the eleven attacks, so that the choice after the full
  // round is recorded too. The frame limit ends the loop if the preview stalls.
  for (int frame = 0; frame < 8000 && body->attackno < 12; ++frame) {
    b.step();
    if (body->attackno != last) {
      last = body->attackno;
      const KingAttack& a = kingAttack(static_cast<int>(body->attack));
      // Stays false for a maker that none of the three checks knows, so a new kind of maker fails
      // here until it gets a check of its own.
      bool made = false;
      if (a.maker == KingMaker::kSpawner) made = b.game().world().exists<obj_dbulletcontroller>();
      if (a.maker == KingMaker::kChainThrower) made = b.game().world().exists<obj_chainking>();
      if (a.maker == KingMaker::kBouncer) made = b.game().world().exists<obj_growtangle_bouncer>();
      EXPECT_TRUE(made) << "attack " << body->attack;
      shown.push_back(body->attack);
    }
  }
  ASSERT_GE(shown.size(), 12u);
  EXPECT_EQ(std::vector<double>(shown.begin(), shown.begin() + 11),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // The twelfth preview comes after the full round and must again be one of the later attacks,
  // number 7 or above.
  EXPECT_GE(shown[11], 7);
}

TEST(KingPreview, WithoutDebugModeNothingHappens) {
  BossGame b(kKingFight);
  b.start();
  global().debug = 0;
  auto* body = b.game().world().create<obj_king_body>(0, 0);
  b.hold(engine::vk::kEnter);
  b.step(30);
  EXPECT_EQ(body->attackno, 0);
}

// A box without walls never stops the soul: it holds it inside, so a box
// that moves carries the soul along at its edge.
TEST(KingChainBox, HoldsTheSoulInsideAndCarriesItAlong) {
  BossGame b(kKingFight);
  b.start();
  b.toMenus();
  auto* box = b.game().world().create<obj_nonsolid_growtangle>(300, 200);
  // Gives the box time to finish growing; the next line makes sure it is open before the soul is
  // placed.
  b.step(16);
  ASSERT_EQ(box->growcon, growcon::kOpen);
  // Well to the left of the box at 300, so holding the soul inside must move it to the left edge.
  auto* soul = b.game().world().create<obj_heart>(100, 200);
  b.step();
  const double left = box->x - box->spriteWidth() / 2;
  // The soul is held 5 pixels in from the box's left side.
  EXPECT_EQ(soul->x, left + 5);
  // Moving the box 40 to the right would leave the soul outside again, so it has to travel the
  // same 40.
  box->x += 40;
  b.step();
  EXPECT_EQ(soul->x, left + 40 + 5);
}

TEST(KingSkyChain, AimsWhereTheSoulWasAndLinksStopHurtingAfterThirtyFrames) {
  BossGame b(kKingFight);
  b.start();
  b.toMenus();
  auto* soul = b.game().world().create<obj_heart>(300, 200);
  auto* chain = b.game().world().create<obj_skychain>(320, -60);
  // The chain aims at 308, 208, which is the soul's position of 300, 200 plus 8 each way.
  const double aimed = engine::pointDirection(320, -60, 308, 208);
  EXPECT_NEAR(chain->direction(), aimed, 1e-9);
  // Moved after the chain has taken its aim, so a chain that followed the soul would turn and fail
  // the check below.
  soul->x += 60;
  b.step(3);
  ASSERT_TRUE(chain->alive());
  EXPECT_NEAR(chain->direction(), aimed, 1e-9) << "the heading never changes";
  auto* link = b.game().world().first<obj_fadechain>();
  ASSERT_NE(link, nullptr);
  // Keeps the link's timer from the last frame in which it was still active. Counting from 0, a
  // value of 29 means thirty frames.
  double lastHurting = 0;
  for (int frame = 0; frame < 40 && link->alive() && engine::req(link->active, 1); ++frame) {
    lastHurting = link->timer;
    b.step();
  }
  EXPECT_EQ(lastHurting, 29) << "it hurts until its 30th frame";
  EXPECT_EQ(link->active, 0);
}

TEST(KingBouncer, ACornerBumpReversesBothSpeedsAndShakesOnce) {
  BossGame b(kKingFight);
  b.start();
  b.toMenus();
  auto* box = b.game().world().create<obj_growtangle>(320, 170);
  auto* bouncer = b.game().world().create<obj_growtangle_bouncer>(320, 170);
  bouncer->stage = 3;  // holding its speed
  // Ten pixels from both the left and the top wall and heading for each, so one step has to handle
  // two bumps.
  bouncer->x = bouncer->wallleft + 10;
  bouncer->y = bouncer->walltop + 10;
  bouncer->setHspeed(-3);
  bouncer->setVspeed(-3);
  b.step();
  EXPECT_GT(bouncer->hspeed(), 0);
  EXPECT_GT(bouncer->vspeed(), 0);
  int shakes = 0;
  b.game().world().with<obj_shake>([&](obj_shake&) { ++shakes; });
  // Two walls are hit in the same step, yet one shake is made, not one per wall.
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(box->x, bouncer->x) << "the box rides on the bouncer";
  EXPECT_EQ(box->megakeep, 1);
}

// Each kind speeds up by 0.2 a frame from 0.1 and holds at its top speed,
// never above it.
TEST(KingBouncer, SpeedsUpToItsTopSpeedAndHoldsThere) {
  struct Case {
    double type, top;
  };
  // None of these tops is a whole number of steps from 0.1. For type 5 the speed goes 0.1, 0.3 and
  // on to 3.9, and the next step would give 4.1, so it must be cut to 4. Type 3 would pass from
  // 4.3 to 4.5, and type 0 from 4.5 to 4.7.
  for (const Case c : {Case{5, 4}, Case{3, 4.4}, Case{0, 4.6}}) {
    BossGame b(kKingFight);
    b.start();
    b.toMenus();
    b.game().world().create<obj_growtangle>(320, 170);
    auto* bouncer = b.game().world().create<obj_growtangle_bouncer>(320, 170);
    // Set before the first step, so the whole run-up is made as this type.
    bouncer->type = c.type;
    double fastest = 0;
    for (int f = 0; f < 120 && !engine::req(bouncer->stage, 3); ++f) {
      b.step();
      // Watches the peak as well as the final speed, since an overshoot corrected a frame later
      // would not show at the end.
      fastest = std::max(fastest, bouncer->speed());
    }
    EXPECT_EQ(bouncer->stage, 3) << "type " << c.type << " holding";
    EXPECT_NEAR(bouncer->speed(), c.top, 1e-9) << "type " << c.type;
    EXPECT_LE(fastest, c.top + 1e-9) << "type " << c.type;
  }
}

}  // namespace
}  // namespace boss_test
}  // namespace korvanith
