// The checkers boss of the card castle (encounter 27): its acts and crown,
// its milk, the cycle of its leaps and the leap's timing.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "battle/battle_state.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/soul/bullet_box.hpp"
#include "bosses/checkers/checkers_bosses.hpp"
#include "bosses/checkers/throw_minigame.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "rooms/readables/readables.hpp"
#include "tests/case_names.hpp"
#include "tests/game/bosses/boss_fixture.hpp"

namespace korvanith::boss_test {
namespace {

constexpr const char* kCheckers = "obj_checkers_enemy";
// Act numbers as bossAct takes them. From 3 on they depend on the encounter: 3 is the throw in the
// castle and the joint bow in the field.
constexpr int kCheck = 1, kBow = 2;

// The whole turn of the party: Dava's act, Zared and Ziriru defend.
void actThenDefend(BossGame& b, int act) {
  // The menus must already be open here, so callers run toMenus() first. The loop below ends as
  // soon as myfight leaves kMenus, and the limit of 40 tries keeps a stuck menu from hanging the
  // test.
  b.bossAct(kCheckers, 0, act);
  // The menus take no button in the frames a choice is made: each member
  // left defends once its own menu is open.
  for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
    b.step();
    // charturn 0 is Dava, whose act has just been chosen, so defend() is kept to members 1 and 2.
    if (b.inMenus() && battle().charturn > 0 && battle().charturn < 3) b.defend();
  }
}

// Gives null once the boss has left the world, so a test that runs past the end of the battle has
// to check the result.
obj_checkers_enemy* boss(BossGame& b) { return b.game().world().first<obj_checkers_enemy>(); }
// The fall object is looked up by its registered name, not by a C++ type, which is why its fields
// are later read through numberField.
engine::ObjectId fallObject() { return engine::ObjectRegistry::get().find("obj_checker_animtest"); }

TEST(CheckersLeapCycle, RunsZeroThreeOneTwoOverTheLeapTurns) {
  // attacktype 0 to 5 taken modulo 4 gives 0, 1, 2, 3, 0, 1, and the expected modes are 0, 3, 1,
  // 2, 0, 3. The last two entries show the cycle starting over.
  std::vector<double> modes;
  for (double attacktype = 0; attacktype < 6; ++attacktype)
    modes.push_back(obj_checkers_enemy::leapModeOf(std::fmod(attacktype, 4)));
  EXPECT_EQ(modes, (std::vector<double>{0, 3, 1, 2, 0, 3}));
}

TEST(CheckersBoss, SixBowsKnockTheCrownOffAndWinWithoutAKill) {
  BossGame b(kCastleCheckers);
  b.start();
  std::vector<double> leapModes;
  engine::InstanceId lastLeap = engine::kNoone;
  b.onFrame = [&] {
    // A leap lives for many frames, so it is recorded by its id: a new id adds one mode to the
    // list, and further frames of the same leap add nothing.
    if (obj_checkers_leap* l = b.game().world().first<obj_checkers_leap>(); l && l->id != lastLeap) {
      lastLeap = l->id;
      leapModes.push_back(l->leapmode);
    }
  };
  // Holds the crown as last seen with the boss still there. Five bows of 18 make 90. The sixth
  // would pass 100 and ends the fight, so the boss is gone when the loop looks and 90 stays here.
  double crownBefore = 0;
  for (int turn = 0; turn < 10 && !b.battleOver(); ++turn) {
    b.toMenus();
    actThenDefend(b, kBow);
    // Either end is accepted because the winning bow does not lead back to the menus.
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || b.battleOver(); }, 4000)) << "turn " << turn;
    if (obj_checkers_enemy* c = boss(b)) {
      EXPECT_EQ(c->crown, crownBefore + 18) << "turn " << turn;
      crownBefore = c->crown;
    }
  }
  EXPECT_TRUE(b.battleOver());
  EXPECT_EQ(crownBefore, 90) << "five bows left it on, the sixth took it off";
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 4) << "no kill, no spare";
  // A leap turn follows each bow that leaves the crown on. The fifth of them has attacktype 4,
  // which wraps round to mode 0.
  EXPECT_EQ(leapModes, (std::vector<double>{0, 3, 1, 2, 0})) << "five leap turns before the sixth bow";
}

TEST(CheckersBoss, TheFirstThreeBowsBringTheExchangeAndTheFourthDoesNot) {
  BossGame b(kCastleCheckers);
  b.start();
  for (int turn = 0; turn < 4; ++turn) {
    b.toMenus();
    actThenDefend(b, kBow);
    // Stops in the bow's text state, while its pages are still in the buffer, because the next
    // lines read msg and fc.
    ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(boss(b)->actcon, 21); }, 2000));
    // Either sign counts as the exchange: a \E code in the first page or a nonzero fc. The wording
    // itself is not compared.
    const bool exchange = global().msg[0].find("\\E") != std::string::npos || global().fc != 0;
    EXPECT_EQ(exchange, turn < 3) << "bow " << turn + 1;
    // Reads the rest of the bow and the enemy's turn, so the next pass starts from open menus.
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 4000));
  }
}

TEST(CheckersBoss, TheCheckInTheCastleTellsWhatTheFieldTaught) {
  for (double known : {0.0, 1.0}) {
    BossGame b(kCastleCheckers);
    // Set before start(), and for the 0 case too, so that both passes state the flag they depend
    // on.
    global().flag[246] = known;
    b.start();
    b.toMenus();
    actThenDefend(b, kCheck);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(boss(b)->actcon, 1); }, 2000));
    // Flag 0 expects check_new_0 and flag 1 expects check_known_0. The expected page is fetched by
    // its key, so rewording the text does not break the test.
    const std::string key = known > 0 ? "check_known_0" : "check_new_0";
    EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_checkers_enemy_" + key));
  }
}

TEST(CheckersBoss, AtSixHundredHpItDrinksInsteadOfLeapingAndHealsSevenHundred) {
  BossGame b(kCastleCheckers);
  b.start();
  b.toMenus();
  // The HP is lowered while the menus are open, so the boss already has 600 when its own turn
  // comes.
  global().monsterhp[0] = 600;
  actThenDefend(b, kCheck);
  // Caught in the middle of the drinking turn. Once the menus are back, the absence of a box and a
  // leap would prove nothing.
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(boss(b)->scon, 2); }, 3000));
  EXPECT_FALSE(b.game().world().exists<obj_growtangle>()) << "no box on a drinking turn";
  EXPECT_FALSE(b.game().world().exists<obj_checkers_leap>());
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 4000));
  // 600 plus the 700 of the milk.
  EXPECT_EQ(global().monsterhp[0], 1300);
  EXPECT_EQ(global().monsterat[0], 8.5);
  EXPECT_EQ(boss(b)->attacktype, 0) << "a milk turn does not advance the leaps";
}

// The three hops: 20 frames of crouch, then each hop lands on the box's
// floor (its top at the box's bottom less its height); 10 frames of crouch
// between them; the fourth leap is harmless and lands where it began.
TEST(CheckersLeap, ThreeHopsToTheFloorThenAHarmlessOneHome) {
  BossGame b(kCastleCheckers);
  b.start();
  b.toMenus();
  actThenDefend(b, kCheck);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.game().world().exists<obj_checkers_leap>(); }, 3000));
  obj_checkers_leap* l = b.game().world().first<obj_checkers_leap>();
  ASSERT_EQ(l->leapmode, 0);
  const double startx = l->x, starty = l->y;
  // The leap object is destroyed when it ends, so it is looked up by id on each frame. A failed
  // lookup is what marks the end.
  const engine::InstanceId id = l->id;
  std::vector<long> leaps, landings;
  std::vector<double> activeAtLeap;
  double lastcon = l->jumpcon;
  const long made = static_cast<long>(b.game().frame()) - 1;  // it was made in the frame just stepped
  long ended = -1;
  // Each pass steps one frame and compares jumpcon with its last value. The 600 frames are a cap
  // in case the leap does not end.
  for (int f = 0; f < 600 && ended < 0; ++f) {
    b.step();
    auto* now = static_cast<obj_checkers_leap*>(b.game().world().find(id));
    if (!now) {
      ended = static_cast<long>(b.game().frame()) - made;
      break;
    }
    if (now->jumpcon != lastcon) {
      // Leaving state 0, the crouch, is a take-off, and a change from another state is a landing.
      // Four leaps therefore have to give four entries in each list.
      if (engine::req(lastcon, 0)) {
        // Frames are counted with the one that made the leap as 1: frame() already stands one past
        // the frame just stepped, so the first step of this loop gives 2. Gaps between two entries
        // are not affected by this.
        leaps.push_back(static_cast<long>(b.game().frame()) - made);
        activeAtLeap.push_back(now->active);
      } else {
        landings.push_back(static_cast<long>(b.game().frame()) - made);
        const obj_growtangle* box = b.game().world().first<obj_growtangle>();
        // Just the three hops are held against the box, since the fourth landing is at home. The
        // box's y is its middle and the leap's y is its top: with a box at 170 that is 150 high
        // and a sprite 60 high, y must be 170 + 75 - 60 = 185.
        if (landings.size() <= 3 && box) {
          EXPECT_DOUBLE_EQ(now->y, box->y + box->spriteHeight() / 2 - now->spriteHeight()) << "hop " << landings.size();
        }
      }
      // State 3 follows the landing at home. The position must equal the start exactly, not just
      // come close to it.
      if (engine::req(now->jumpcon, 3)) {
        EXPECT_EQ(now->x, startx);
        EXPECT_EQ(now->y, starty);
      }
      lastcon = now->jumpcon;
    }
  }
  // An assertion and not an expectation, because the lines below index leaps[0] to leaps[3].
  ASSERT_EQ(leaps.size(), 4u);
  EXPECT_EQ(leaps[0], 20) << "the first crouch";
  // Leap i is paired with the landing before it: a landing at frame 45 asks for the next leap at
  // 55.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(leaps[i] - landings[i - 1], 10) << "crouch before leap " << i;
  // Read at the take-offs: the three hops can hurt, the leap home cannot.
  EXPECT_EQ(activeAtLeap, (std::vector<double>{1, 1, 1, 0}));
  ASSERT_EQ(landings.size(), 4u);
  EXPECT_EQ(ended - landings[3], 10) << "it ends 10 frames after the landing at home";
  EXPECT_TRUE(boss(b)->visible) << "the boss shows again";
}

// The second leap turn is the four kicks: the boss stands still, fires four
// pieces a kick, and every piece grows while the mode runs.
TEST(CheckersLeap, FourKicksInPlaceEachFiringFourGrowingPieces) {
  BossGame b(kCastleCheckers);
  b.start();
  b.toMenus();
  actThenDefend(b, kCheck);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.game().world().exists<obj_checkers_leap>(); }, 3000));
  // The first leap turn is played to its end before the next act. Without this wait the second
  // search for a leap could find the first one.
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 3000));
  actThenDefend(b, kCheck);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.game().world().exists<obj_checkers_leap>(); }, 3000));
  obj_checkers_leap* l = b.game().world().first<obj_checkers_leap>();
  // The second leap turn has attacktype 1, which the cycle maps to mode 3.
  ASSERT_EQ(l->leapmode, 3);
  const engine::InstanceId id = l->id;
  const double x = l->x, y = l->y;
  std::vector<engine::InstanceId> pieces;
  bool grew = true;
  for (int f = 0; f < 600 && b.game().world().find(id); ++f) {
    // Scales from before the step, to compare with those after it. A piece fired during the step
    // has no entry here and is first judged one frame later.
    std::map<engine::InstanceId, double> before;
    for (engine::InstanceId p : pieces)
      if (auto* piece = b.game().world().find(p)) before[p] = piece->image_xscale;
    b.step();
    if (auto* now = b.game().world().find(id)) {
      EXPECT_EQ(now->x, x);
      EXPECT_EQ(now->y, y);
    }
    // Pieces are collected by id over the whole mode, so those that have already gone still count
    // towards the 16.
    b.game().world().with<obj_regularbullet>([&](obj_regularbullet& r) {
      if (std::find(pieces.begin(), pieces.end(), r.id) == pieces.end()) pieces.push_back(r.id);
    });
    // Growth is promised just while the mode runs, so the frame in which it ends is left out of
    // the comparison.
    if (!b.game().world().find(id)) break;
    // One piece that fails to grow in one frame turns grew false for good. Pieces destroyed in the
    // step are skipped.
    for (const auto& [p, scale] : before)
      if (auto* piece = b.game().world().find(p)) grew = grew && piece->image_xscale > scale;
  }
  EXPECT_EQ(pieces.size(), 16u) << "four kicks of four pieces";
  EXPECT_TRUE(grew);
}

}  // namespace
}  // namespace korvanith::boss_test

namespace korvanith::boss_test {
namespace {

constexpr int kMenuKey = 'C';
constexpr int kThrow = 3;

// Up to the throw's aiming, through the first throw's talk and lift.
obj_throwziriru* toTheThrow(BossGame& b) {
  b.start();
  b.toMenus();
  // No other member is given a choice here: the throw starts from Dava's act alone, so
  // actThenDefend is not used.
  b.bossAct(kCheckers, 0, kThrow);
  // Null on a timeout, so the caller's assertion stops the test before the pointer is used.
  if (!b.confirmTextsUntil([&] { return b.game().world().exists<obj_throwziriru>(); }, 3000)) return nullptr;
  return b.game().world().first<obj_throwziriru>();
}

// Presses the menu button once the angle is `angle` (going up), and again
// once the power is `power` (going up) and the preview is shown; then
// reads the texts until the act is over. Gives the crown.
double throwAt(BossGame& b, double angle, double power) {
  obj_throwziriru* t = b.game().world().first<obj_throwziriru>();
  // -1 is a crown value that no case expects, so a missing thrower shows up as a failed
  // comparison.
  if (!t) return -1;
  // The angle swings both ways, and the test on anglespeed takes it on the way up. The wait stops
  // at the first frame at or past the wanted angle, so the locked value may lie slightly above it.
  b.stepUntil([&] { return t->angle >= angle && t->anglespeed > 0; }, 400);
  b.tap(kMenuKey);
  // Waits for the preview as well as the power, because a second press soon after the lock does
  // not throw yet.
  b.stepUntil([&] { return t->throwalpha >= 0.9 && t->mypower >= power && t->powerdir > 0; }, 400);
  b.tap(kMenuKey);
  // Both objects have to be gone: the thrower and the thrown Ziriru are separate, and the absence
  // of one does not mean that the act is over.
  b.confirmTextsUntil(
      [&] { return !b.game().world().exists<obj_ziriruthrown>() && !b.game().world().exists<obj_throwziriru>(); },
      2000);
  return boss(b)->crown;
}

// One row of the table: the aim to lock, and the result it must give.
struct ThrowCase {
  const char* name;
  double angle, power;
  double crown;   // the crown after the throw
  bool missLine;  // the miss line is shown
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ThrowCase. It makes a failure show the row's name instead of the raw bytes.
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

// The crown rises by 35 for a hit on the crown, by 20 for the body and by 0 for a miss. The rows
// bound each other: power 28 hits at angle 20 and flies over at 28, while angle 28 still hits with
// power 24.
constexpr ThrowCase kThrowCases[] = {
    {"high_and_strong_hits_the_crown", 20, 28, 35, false},
    {"steep_hits_the_crown_and_leaves_by_the_top", 28, 24, 35, false},
    {"level_hits_the_body", 10, 20, 20, false},
    {"low_and_weak_falls_short", -10, 16, 0, true},
    {"steep_and_strong_flies_over", 28, 28, 0, true},
};

class CheckersThrow : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(CheckersThrow, ScoresWhatZiriruTouchesFirstAndComesHomeFromTheLeft) {
  const ThrowCase& c = GetParam();
  BossGame b(kCastleCheckers);
  ASSERT_TRUE(toTheThrow(b));
  const std::string miss = scr_zq_get_lang_string("obj_checkers_enemy_throw_miss");
  // Both are latches set by the hook below. missShown turns true on the first sight of the line,
  // and cameFromTheLeft turns false on the first frame that breaks the rule.
  bool missShown = false, cameFromTheLeft = true;
  b.onFrame = [&] {
    // Checked on each frame because the buffer holds the line just until another text replaces it.
    if (global().msg[0] == miss) missShown = true;
    if (obj_ziriruthrown* z = b.game().world().first<obj_ziriruthrown>(); z && engine::req(z->con, 10))
      cameFromTheLeft = cameFromTheLeft && z->hspeed() > 0 && z->x < 640;
  };
  // throwAt also reads the texts that follow the throw, so the hook has to be in place before this
  // call.
  EXPECT_EQ(throwAt(b, c.angle, c.power), c.crown);
  EXPECT_EQ(missShown, c.missLine);
  EXPECT_TRUE(cameFromTheLeft);
  // After the act the heroes and the boss must be drawn again, and the target must be gone.
  EXPECT_TRUE(b.game().world().first<obj_heroziriru>()->visible);
  EXPECT_TRUE(b.game().world().first<obj_herozared>()->visible);
  EXPECT_TRUE(boss(b)->visible);
  EXPECT_FALSE(b.game().world().exists<obj_throwtarget>());
  b.onFrame = nullptr;
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 4000)) << "the turn goes on after the throw";
}

INSTANTIATE_TEST_SUITE_P(Throws, CheckersThrow, ::testing::ValuesIn(kThrowCases), test_names::byName);

TEST(CheckersThrowTiming, TheSecondPressThrowsFromTheEighthFrameAfterTheLock) {
  BossGame b(kCastleCheckers);
  obj_throwziriru* t = toTheThrow(b);
  ASSERT_TRUE(t);
  b.step(3);
  // -1 means not seen yet. The hook writes each of them once, so they keep the first frame of the
  // lock and of the throw.
  long lockFrame = -1, throwFrame = -1;
  b.onFrame = [&] {
    const long now = static_cast<long>(b.game().frame()) - 1;  // the frame just stepped
    if (lockFrame < 0 && engine::req(t->throwready, 1)) lockFrame = now;
    if (throwFrame < 0 && b.game().world().exists<obj_ziriruthrown>()) throwFrame = now;
  };
  b.tap(kMenuKey);
  ASSERT_GE(lockFrame, 0) << "the first press locks the angle";
  EXPECT_FALSE(b.game().world().exists<obj_ziriruthrown>()) << "and does not throw";
  const double locked = t->angle;
  // Presses on every other frame from the second after the lock.
  for (int f = 2; f < 20 && throwFrame < 0; f += 2) {
    while (static_cast<long>(b.game().frame()) < lockFrame + f) b.step();
    // frame() is the number of the frame about to be stepped, so the press falls exactly f frames
    // after the lock. Those at 2, 4 and 6 must do nothing, and the one at 8 throws.
    b.tap(kMenuKey);
  }
  // Presses after the lock must not move the angle either.
  EXPECT_EQ(t->angle, locked);
  EXPECT_EQ(throwFrame - lockFrame, 8) << "no throw in the seven frames after the lock";
  b.onFrame = nullptr;
}

TEST(CheckersThrowTalk, TheFirstThrowTalksAndLiftsOnceLaterOnesGoStraightToTheAim) {
  BossGame b(kCastleCheckers);
  ASSERT_TRUE(toTheThrow(b));
  EXPECT_EQ(boss(b)->thrown, 2);
  EXPECT_EQ(boss(b)->actcon, 90);
  // A throw at the body leaves the crown on, so the fight goes on to a second throw.
  throwAt(b, 10, 20);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 4000));
  b.bossAct(kCheckers, 0, kThrow);
  // stepUntil, not the confirmTextsUntil of the first throw: the thrower has to appear without a
  // text being confirmed on the way.
  ASSERT_TRUE(b.stepUntil([&] { return b.game().world().exists<obj_throwziriru>(); }, 400));
  EXPECT_EQ(boss(b)->actcon, 90);
}

// The field's fight (encounter 12): Dava, Ziriru and Zared, who defend
// while Dava acts.
constexpr int kJointBow = 3, kCheer = 4;

std::string langText(const char* key) { return scr_zq_get_lang_string(key); }
// Whether the text in the buffer, up to its last page, holds `key`'s page.
bool shows(const char* key) {
  for (const std::string& page : global().msg) {
    // Compared before the end test below, so that the last page itself can match.
    if (page == langText(key)) return true;
    // The pages after the end mark are not part of the current text and may be left from an
    // earlier, longer one.
    if (page.ends_with("/%") || page == "%%") return false;
  }
  return false;
}

TEST(CheckersFieldFight, TheFirstBowBringsZirirusLessonAndTheSecondOnlyTheBowBack) {
  BossGame b(kFieldCheckers);
  b.start();
  for (int turn = 0; turn < 2; ++turn) {
    b.toMenus();
    actThenDefend(b, kBow);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(boss(b)->actcon, 21); }, 2000));
    EXPECT_EQ(shows("obj_checkers_enemy_lecture_1"), turn == 0) << "bow " << turn + 1;
    // The first page is compared as well, so the second bow must open with its own text and not
    // just lack the lesson.
    EXPECT_EQ(global().msg[0], langText(turn == 0 ? "obj_checkers_enemy_lecture_0" : "obj_checkers_enemy_bow_back"));
    // A bow is worth 15 in the field, against 18 in the castle: 15 after the first and 30 after
    // the second.
    EXPECT_EQ(boss(b)->crown, 15 * (turn + 1));
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 4000));
    EXPECT_TRUE(b.game().world().first<obj_heroziriru>()->visible);
  }
  // The lesson is counted once, although two bows were made.
  EXPECT_EQ(boss(b)->ziriru_lecture, 1);
}

TEST(CheckersFieldFight, FiveJointBowsTakeTheCrownOffWithTheirOwnLessonFirst) {
  BossGame b(kFieldCheckers);
  b.start();
  double crown = 0;
  for (int turn = 0; turn < 8 && !b.battleOver(); ++turn) {
    b.toMenus();
    actThenDefend(b, kJointBow);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(boss(b)->actcon, 31); }, 2000)) << "turn " << turn;
    EXPECT_EQ(shows("obj_checkers_enemy_joint_lecture_1"), turn == 0);
    EXPECT_FALSE(b.game().world().first<obj_heroziriru>()->visible) << "Ziriru bows as a marker";
    // Read in the middle of the act, because after the last bow the boss may no longer be there to
    // ask.
    crown = boss(b)->crown;
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || b.battleOver(); }, 6000));
  }
  EXPECT_TRUE(b.battleOver());
  EXPECT_EQ(crown, 100);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 4) << "no kill, no spare";
}

TEST(CheckersFieldFight, TheThirdCheerRaisesZaredsAttackOnceAndTheFourthStartsOver) {
  BossGame b(kFieldCheckers);
  b.start();
  // Zared is party member 2. The base value is taken before the first cheer so that the test does
  // not depend on her stats.
  const double before = battle().battleat[2];
  // The fourth entry repeats the first: the lines run in a cycle of three.
  const char* firstLines[] = {"obj_checkers_enemy_cheer_0_0", "obj_checkers_enemy_cheer_1_0",
                              "obj_checkers_enemy_cheer_2_0", "obj_checkers_enemy_cheer_0_0"};
  for (int use = 0; use < 4; ++use) {
    b.toMenus();
    actThenDefend(b, kCheer);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(boss(b)->actcon, 1); }, 2000));
    EXPECT_TRUE(shows(firstLines[use])) << "cheer " << use + 1;
    // With a base of 10 the four cheers must give 10, 10, 15, 15. The raise stays, and the fourth
    // cheer does not multiply it again.
    EXPECT_EQ(battle().battleat[2], use >= 2 ? before * 1.5 : before) << "cheer " << use + 1;
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 4000));
  }
  // The count runs on past three, though the lines start over.
  EXPECT_EQ(boss(b)->warned, 4);
}

TEST(CheckersFieldFight, TheFirstMilkComesAtAThousandHealsThreeHundredAndIsTalkedOver) {
  BossGame b(kFieldCheckers);
  b.start();
  b.toMenus();
  // The field's checker drinks at 1000 HP. The castle's test uses 600 for the same purpose.
  global().monsterhp[0] = 1000;
  actThenDefend(b, kCheck);
  // By this state the heal is done and the talk is in the buffer, so both can be checked at one
  // stop.
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(boss(b)->scon, 6); }, 4000));
  EXPECT_EQ(global().monsterhp[0], 1300);
  EXPECT_TRUE(shows("obj_checkers_enemy_milk_talk_1"));
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 4000));
  EXPECT_EQ(boss(b)->milk_counter, 1);
}

// The crown falls off at the end of the act that brings it to 100: the
// checker shrinks, hops and rolls out, and only then is the battle won; the
// castle's fall is quicker and leaves the crown there to be read.
TEST(CheckersCrownFall, RollsTheCheckerOutBeforeTheWinAndLeavesTheCastleACrownToRead) {
  // Kept outside the loop: the field runs first, and the castle's frame count is then compared
  // with it. The order of the encounters matters.
  int fieldFrames = 0;
  for (double encounter : {kFieldCheckers, kCastleCheckers}) {
    SCOPED_TRACE(encounter);
    BossGame b(encounter);
    b.start();
    b.toMenus();
    // From 99 a single bow passes 100 in both encounters, whether it is worth 15 or 18.
    boss(b)->crown = 99;
    actThenDefend(b, kBow);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.game().world().exists(fallObject()); }, 3000));
    engine::Instance* fall = b.game().world().first(fallObject());
    EXPECT_EQ(*engine::numberField(*fall, "type"), 1);
    EXPECT_EQ(*engine::numberField(*fall, "secondtime"), encounter == kCastleCheckers ? 1 : 0);
    int frames = 0;
    // Plain steps with no text confirmed, so the count is the length of the fall itself.
    for (; b.game().world().exists(fallObject()) && frames < 2000; ++frames) {
      ASSERT_TRUE(b.game().world().exists<obj_battlecontroller>()) << "the win waits for the roll";
      b.step();
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 1000));
    if (encounter == kFieldCheckers)
      fieldFrames = frames;
    else
      EXPECT_LT(frames, fieldFrames) << "the castle's fall is quicker";
    // The readable object is the crown left behind, expected in the castle and not in the field.
    EXPECT_EQ(b.game().world().exists<obj_readable_room1>(), encounter == kCastleCheckers);
    EXPECT_EQ(global().flag[flags::kEnemyFateBase], 4) << "no kill, no spare";
  }
}

}  // namespace
}  // namespace korvanith::boss_test
