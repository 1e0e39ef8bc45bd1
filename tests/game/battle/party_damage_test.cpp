// Hits on the party: the loss after defence and DEFEND, the fall to minus
// half the maximum, the numbers and poses, the bounded re-aim of a hit on a
// member who is down, the whole party's hits, invulnerability, the
// permanent bullet's rhythm, the game over and the debug switch.
#include "battle/damage/party_damage.hpp"

#include "battle/damage/targeting.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "engine/state/globals.hpp"
#include "frame/state/flags.hpp"
#include "tests/case_names.hpp"
#include "tests/game/battle/soul_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::soul_test {
namespace {

// Dava, Zared and Ziriru in slots 0 to 2, each with a battle body, 200 HP
// and no defence, nobody defending, nobody invulnerable.
class Party : public SoulGame {
 public:
  // The room is a parameter because where a lost fight leads depends on it: the default ends in
  // room_gameover, the forest duo's room in the forest. SoulGame is built first, so the world is
  // there when the bodies are created in it.
  explicit Party(const std::string& room = "room_battletest") : SoulGame(room) {
    GameState& g = global();
    g.char_ = {1, 2, 3};
    for (std::size_t s = 0; s < kPartySlots; ++s) {
      // HP and its maximum are indexed by the member's number in char_, the other arrays by slot.
      // With char_ at {1, 2, 3}, slot 0 is member 1, so the two indices differ by one.
      const std::size_t h = s + 1;
      g.hp[h] = g.maxhp[h] = 200;
      g.battledf[s] = 0;
      g.charcantarget[s] = 1;
      g.charmove[s] = 1;
      g.chardead[s] = 0;
      g.charaction[s] = command::kNone;
    }
    bodies[0] = world().create<obj_herodava>(100, 100);
    bodies[1] = world().create<obj_herozared>(100, 200);
    bodies[2] = world().create<obj_heroziriru>(100, 300);
    // Battle state keeps instance ids as real numbers, hence the cast.
    for (std::size_t s = 0; s < kPartySlots; ++s) battle().charinstance[s] = static_cast<double>(bodies[s]->id);
    // Below 0 is the state in which a hit lands; 0 itself still blocks one, as the first test
    // after the table shows.
    g.inv = -1;
  }
  // Adding one is right only while slot s holds member s + 1. The tests that change char_ keep
  // member 1 in slot 0, so they can still ask for slot 0.
  double hp(std::size_t slot) const { return global().hp[slot + 1]; }
  // Clears the invulnerability left by an earlier hit, so that hits can follow each other without
  // stepping the game. scr_damage takes its target by reference and may rewrite it; the copy hides
  // that from the caller, so tests about the re-aim call scr_damage themselves.
  void hit(double damage, double target) {
    global().inv = -1;
    double t = target;
    scr_damage(damage, t);
  }
  // The order is the one the world visits them in; the test of two successive numbers relies on
  // the older one coming first.
  std::vector<obj_dmgwriter*> numbers() {
    std::vector<obj_dmgwriter*> out;
    world().with<obj_dmgwriter>([&](obj_dmgwriter& n) { out.push_back(&n); });
    return out;
  }
  std::array<obj_heroparent*, 3> bodies{};
};

// One hit on slot 0: the state before it, then the HP and standing expected after it. The defence
// is that member's own, and maxhp matters when the hit is a fall.
struct LossCase {
  const char* name;
  double damage, defence;
  bool defending;
  double hpBefore, maxhp;
  double hpAfter;
  bool down;
};

// GoogleTest finds this by its name and prints the case's words instead of the raw bytes of the
// struct.
void PrintTo(const LossCase& c, std::ostream* out) { *out << c.name; }

class HitOnAMember : public ::testing::TestWithParam<LossCase> {};

TEST_P(HitOnAMember, CostsWhatTheRuleSays) {
  const LossCase& c = GetParam();
  Party p;
  GameState& g = global();
  g.battledf[0] = c.defence;
  g.hp[1] = c.hpBefore;
  g.maxhp[1] = c.maxhp;
  if (c.defending) g.charaction[0] = command::kDefend;
  // The helper puts inv at -1 first, so the value checked below can only have been set by this
  // hit.
  p.hit(c.damage, 0);
  EXPECT_EQ(p.hp(0), c.hpAfter);
  EXPECT_EQ(g.chardead[0], c.down ? 1 : 0);
  EXPECT_EQ(g.charcantarget[0], c.down ? 0 : 1);
  EXPECT_EQ(g.inv, g.invc * 40);
  EXPECT_EQ(p.bodies[0]->hurt, 1);
  EXPECT_EQ(p.bodies[0]->hurttimer, 0);
  ASSERT_EQ(p.numbers().size(), 1u);
  obj_dmgwriter* number = p.numbers()[0];
  EXPECT_EQ(number->type, c.down ? 4 : -1) << "the down word, or the loss in white";
  EXPECT_EQ(number->x, p.bodies[0]->x);
  EXPECT_EQ(number->y, p.bodies[0]->y + p.bodies[0]->myheight - 24);
  EXPECT_TRUE(p.world().exists<obj_shake>());
}

// The numbers fit damage less three times the defence, with at least 1 lost. 100 - 3 x 2 = 94
// leaves 106; defending, 94 x 2 / 3 = 62.67 becomes 63 and leaves 137; 10 - 3 x 5 is negative, so
// 1 is lost. 30 - 50 would be -20, but a fall puts HP at -110 / 2 = -55.
INSTANTIATE_TEST_SUITE_P(
    Rule, HitOnAMember,
    ::testing::Values(LossCase{"100 against defence 2 costs 94", 100, 2, false, 200, 200, 106, false},
                      LossCase{"defending costs two thirds rounded up", 100, 2, true, 200, 200, 137, false},
                      LossCase{"a hit below three times the defence still costs 1", 10, 5, false, 200, 200, 199, false},
                      LossCase{"a fall ends at minus half the maximum", 50, 0, false, 30, 110, -55, true},
                      LossCase{"exactly to 0 is a fall", 30, 0, false, 30, 90, -45, true}),
    test_names::byName);

TEST(PartyDamage, NothingLandsWhileThePartyIsInvulnerable) {
  Party p;
  // The functions are called directly here, because the hit helper would reset inv to -1 and let
  // the damage through.
  global().inv = 0;
  double t = 0;
  scr_damage(100, t);
  scr_damage_all(100, t);
  EXPECT_EQ(p.hp(0), 200);
  EXPECT_TRUE(p.numbers().empty());
}

TEST(PartyDamage, AHitOnAMemberWhoIsDownGoesToAnotherWhoStands) {
  Party p;
  // 200 - 500 is below 0, so slot 0 goes to minus half its maximum, -100, whatever the excess.
  p.hit(500, 0);
  ASSERT_EQ(global().chardead[0], 1);
  battle().targeted = {0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    global().inv = -1;
    // Set afresh in each pass: the call before has moved it to a standing member, and a hit aimed
    // there would not test the re-aim.
    double target = 0;
    scr_damage(10, target);
    EXPECT_NE(target, 0) << "the caller's target follows the re-aim";
    EXPECT_EQ(battle().targeted[static_cast<std::size_t>(target)], 1);
  }
  EXPECT_EQ(p.hp(0), -100) << "the fallen member is left alone";
  // Which of the two takes each hit is left to chance, so the sum is checked: six hits of 10 with
  // no defence.
  EXPECT_EQ(p.hp(1) + p.hp(2), 400 - 60);
  EXPECT_EQ(p.bodies[1]->image_blend, 0xFFFFFF);
}

TEST(PartyDamage, WithNobodyToTakeItAHitOnAMemberWhoIsDownIsSkipped) {
  Party p;
  p.hit(500, 0);
  // Zared and Ziriru stand but cannot be aimed at.
  global().charcantarget[1] = global().charcantarget[2] = 0;
  // The hit of 500 left the party invulnerable. Without this reset the next hit would be blocked
  // for that reason and the test would pass without reaching the skip.
  global().inv = -1;
  double target = 0;
  scr_damage(10, target);
  EXPECT_EQ(target, 0);
  EXPECT_EQ(p.hp(1), 200);
  EXPECT_EQ(p.hp(2), 200);
  EXPECT_EQ(global().inv, -1) << "a skipped hit leaves no invulnerability";
}

TEST(PartyDamage, ATargetThatIsNoSlotIsLoggedAndGoesToAMemberWhoStands) {
  Party p;
  // The slots are 0 to 2, so 7 names nobody. The sum is checked because any of the three may be
  // chosen.
  p.hit(10, 7);
  EXPECT_EQ(p.hp(0) + p.hp(1) + p.hp(2), 600 - 10);
  EXPECT_EQ(p.logged("no party slot"), 1);
}

TEST(PartyDamage, TheWholePartyBulletHitsEachStandingMemberByItsOwnDefence) {
  Party p;
  GameState& g = global();
  // Different defences show that each member's own is used: 80 - 3 x 1 = 77, 80 - 3 x 2 = 74 and
  // 80 - 0 = 80.
  g.battledf = {1, 2, 0};
  double target = kWholeParty;
  scr_damage_all(80, target);
  EXPECT_EQ(p.hp(0), 200 - 77);
  EXPECT_EQ(p.hp(1), 200 - 74);
  EXPECT_EQ(p.hp(2), 200 - 80);
  EXPECT_EQ(p.numbers().size(), 3u) << "three numbers in the same frame";
  EXPECT_EQ(target, kWholeParty) << "the target is put back";
  EXPECT_EQ(g.inv, g.invc * 40);
}

TEST(PartyDamage, AWholePartyHitThroughScrDamageSkipsDefenceAndHalvesForTheDefender) {
  Party p;
  GameState& g = global();
  // Counted, a defence of 5 would cut 45 to 30; the expected 155 shows the full 45 lost. The
  // defender loses 22.5 rounded up to 23, leaving 177. The third has 20 - 45, a fall, and so ends
  // at -100.
  g.battledf = {5, 5, 5};
  g.charaction[1] = command::kDefend;
  g.hp[3] = 20;
  p.hit(45, kWholeParty);
  EXPECT_EQ(p.hp(0), 155);
  EXPECT_EQ(p.hp(1), 177);
  EXPECT_EQ(p.hp(2), -100) << "fell: minus half its maximum";
  EXPECT_TRUE(p.numbers().empty());
}

TEST(PartyDamage, ANewHitSendsTheNumbersAlreadyShowingAway) {
  Party p;
  p.hit(10, 0);
  // Puts a frame between the hits. Numbers made in the same frame, as by a whole party hit, are
  // meant to show together.
  p.step();
  p.hit(10, 1);
  const auto numbers = p.numbers();
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0]->killactive, 1);
  EXPECT_EQ(numbers[1]->killactive, 0);
}

// Four hits fit in 130 frames at a spacing of 41, as three gaps take 123 and a fourth would need
// 164. They cost 40 of 200 HP, so slot 0 stays up and no re-aim can spoil the count.
TEST(PartyDamage, APermanentBulletRestingOnTheSoulHitsEvery41Frames) {
  Party p;
  obj_heart* soul = p.soul();
  auto* b = p.world().create<obj_regularbullet_permanent>(soul->x, soul->y);
  b->damage = 10;
  b->target = 0;
  std::vector<long> hits;
  double last = p.hp(0);
  for (int f = 0; f < 130; ++f) {
    p.step();
    // The frame is noted when HP has dropped since the step before, so the test sees hits by their
    // effect and needs no hook in the bullet.
    if (p.hp(0) < last) hits.push_back(static_cast<long>(p.game().frame()));
    last = p.hp(0);
  }
  ASSERT_EQ(hits.size(), 4u);
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i] - hits[i - 1], 41) << i;
  EXPECT_TRUE(b->alive());
}

TEST(PartyDamage, APlainBulletHitsOnceAndGoes) {
  Party p;
  obj_heart* soul = p.soul();
  auto* b = p.bullet(soul->x, soul->y);
  b->damage = 10;
  // Kept because the bullet is gone after the step and its pointer must not be used then.
  const engine::InstanceId id = b->id;
  p.step();
  EXPECT_EQ(p.hp(0), 190);
  EXPECT_FALSE(p.alive(id));
}

TEST(PartyDamage, TheHurtSoundPlaysInTheSoulsNextStep) {
  Party p;
  obj_heart* soul = p.soul();
  p.hit(10, 0);
  EXPECT_EQ(soul->dmgnoise, 1);
  // Opened after the hit and before the step, so a sound found in the trace was played by the step
  // and not by scr_damage.
  p.openTrace();
  p.step();
  EXPECT_EQ(soul->dmgnoise, 0);
  EXPECT_FALSE(trace_test::traced(p.trace(), "sound", "snd_hurt").empty());
}

TEST(PartyDamage, WhenNobodyStandsTheGameIsOver) {
  Party p;
  // Empties slots 1 and 2, so that the fall of slot 0 alone leaves nobody standing. The room
  // change is then seen after a single step.
  global().char_ = {1, 0, 0};
  p.openTrace();
  p.hit(1000, 0);
  p.step();
  EXPECT_EQ(p.game().roomName(), "room_gameover");
  const auto over = trace_test::traced(p.trace(), "game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["to"], "room_gameover");
}

TEST(PartyDamage, LosingTheForestDuoFightGoesOnInTheForest) {
  Party p("room_forest_fightzared");
  global().char_ = {1, 0, 0};
  // Any value but 0 would do: it makes the reset to 0 visible.
  global().entrance = 5;
  p.hit(1000, 0);
  p.step();
  EXPECT_EQ(p.game().roomName(), "room_forest_savepoint3");
  EXPECT_EQ(global().tempflag[tempflags::kLostTheForestDuo], 1);
  EXPECT_EQ(global().entrance, 0);
}

TEST(PartyDamage, ScrDeadClearsTheMembersCommand) {
  Party p;
  GameState& g = global();
  // A command and a special are given first, so that clearing them shows. The fixture has already
  // set charmove and charcantarget to 1.
  g.charaction[1] = command::kFight;
  battle().charspecial[1] = 3;
  scr_dead(1);
  EXPECT_EQ(g.charmove[1], 0);
  EXPECT_EQ(g.charcantarget[1], 0);
  EXPECT_EQ(g.chardead[1], 1);
  EXPECT_EQ(g.charaction[1], command::kNone);
  EXPECT_EQ(battle().charspecial[1], 0);
  scr_dead(5);  // no slot: nothing
}

TEST(PartyDamage, GodModeExistsInDebugBuildsOnly) {
  Party p;
  std::string error;
  // Setting the switch by name, as text, lets this test compile in both builds, since no symbol
  // that a release build lacks is mentioned.
  const bool set = engine::setGlobalByName("plimt_god_mode=true", error);
#ifdef KORVANITH_DEBUG_BUILD
  ASSERT_TRUE(set) << error;
  p.hit(50, 0);
  EXPECT_EQ(p.hp(0), 200);
#else
  EXPECT_FALSE(set) << "a release build has no such global";
  EXPECT_FALSE(engine::dumpAllGlobals().contains("plimt_god_mode"));
  p.hit(50, 0);
  EXPECT_EQ(p.hp(0), 150);
#endif
}

TEST(Targeting, EachSlotThatCanBeAimedAtIsEquallyLikelyAndNoneGivesTheWholeParty) {
  Party p;
  GameState& g = global();
  g.charcantarget = {1, 0, 1};
  std::array<int, 3> drawn{};
  // The result can index the array because two slots can be aimed at; the whole party's value
  // comes back only when none can. Each count should be near 1500 with a standard deviation of
  // about 27, so a margin of 120 leaves chance failures very rare.
  for (int i = 0; i < 3000; ++i) drawn[static_cast<std::size_t>(scr_randomtarget_slot())] += 1;
  EXPECT_EQ(drawn[1], 0);
  EXPECT_NEAR(drawn[0], 1500, 120);
  EXPECT_NEAR(drawn[2], 1500, 120);
  g.charcantarget = {0, 0, 0};
  battle().targeted = {0, 0, 0};
  EXPECT_EQ(scr_randomtarget_slot(), kWholeParty);
  EXPECT_EQ(battle().targeted, (Reals<3>{0, 0, 0}));
}

}  // namespace
}  // namespace korvanith::soul_test
