// The forest duo fight (encounter 31): Dadodi's HP floor in the damage path,
// his ear block, Zared's lullaby, her waking, her knock-out and return, the
// PACIFY shield, and what the forest scene reads back.
#include <set>
#include <string>
#include <vector>

#include "battle/battle_state.hpp"
#include "battle/heroes/enemy_damage.hpp"
#include "battle/heroes/fight_rules.hpp"
#include "battle/mercy/mercy_rules.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "bosses/dadodi/dadodi_bosses.hpp"
#include "bosses/forest/forest_duo.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "story/field/forest/obj_zaredanddadodi_event.hpp"
#include "story/field/story_road.hpp"
#include "tests/case_names.hpp"
#include "tests/game/bosses/boss_fixture.hpp"

namespace korvanith::boss_test {
namespace {

constexpr double kForestDuo = 31;
constexpr const char* kDadodi3 = "obj_dadodiboss3";
constexpr const char* kZaredFoe = "obj_zaredenemy";
// Slots into monsterhp, monster, monsterstatus and the other per-enemy arrays. The fate flags use
// the same slots as offsets.
constexpr double kZaredSlot = 0, kDadodiSlot = 1;
// The same three numbers serve both foes. Number 3 is the lullaby when it is used on Zared.
constexpr int kCheck = 1, kTalk = 2, kWithZiriru = 3;

// Null while she is knocked out, so tests that pass through that time check the pointer first.
obj_zaredenemy* zared(BossGame& b) { return b.game().world().first<obj_zaredenemy>(); }
obj_dadodiboss3* dadodi(BossGame& b) { return b.game().world().first<obj_dadodiboss3>(); }

// Dava's act on one of the pair; Ziriru defends once his menu is open.
void actThenDefend(BossGame& b, const char* boss, double enemy, int act) {
  // Opens the menus itself, so it can follow an enemy turn directly.
  b.toMenus();
  b.bossAct(boss, enemy, act);
  for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
    b.step();
    // The party is two here: charturn 0 is Dava, who has just chosen, and 1 is Ziriru.
    if (b.inMenus() && engine::req(battle().charturn, 1)) b.defend();
  }
}
// Both defend: a turn where nothing happens on the party's side.
void bothDefend(BossGame& b) {
  b.toMenus();
  b.defend();
  for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
    b.step();
    if (b.inMenus() && engine::req(battle().charturn, 1)) b.defend();
  }
}
bool nextMenus(BossGame& b) {
  // Also true when the battle has ended, so a loop that may finish the fight has to ask
  // battleOver() as well.
  return b.confirmTextsUntil([&] { return b.inMenus() || b.battleOver(); }, 6000);
}
void toTalk(BossGame& b) {
  // An assertion in a helper leaves just the helper, and the calling test still runs on after a
  // failure here.
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kTalk); }, 3000));
  // One more frame, in which the enemies act on the talk phase. Callers read the counters, the
  // sleep state and the talk text right after this.
  b.step();
}

// ---- the HP floor, in the damage path

struct FloorCase {
  const char* name;
  double hpBefore, hit;
  double hpAfter;
  bool ends;
};
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

// The floor is 200, a quarter of 800. 250 - 50 lands on it and the fight goes on. 250 - 51 would
// be 199, so it is held at 200 and the fight ends. 800 - 5000 is held at the same 200.
const FloorCase kFloorCases[] = {
    {"down to exactly a quarter is not stopped", 250, 50, 200, false},
    {"one below a quarter is stopped", 250, 51, 200, true},
    {"one hit larger than all his HP", 800, 5000, 200, true},
};

class DadodiHpFloor : public ::testing::TestWithParam<FloorCase> {};

TEST_P(DadodiHpFloor, HoldsAtAQuarterAndMarksTheEndBeforeTheDefeatTest) {
  const FloorCase& c = GetParam();
  BossGame b(kForestDuo);
  b.start();
  b.toMenus();
  global().monsterhp[1] = c.hpBefore;
  // No frame is stepped between the hit and the checks, so the floor and the end marks have to
  // come from the damage call itself.
  scr_damage_enemy(kDadodiSlot, c.hit, 0);
  EXPECT_EQ(global().monsterhp[1], c.hpAfter);
  EXPECT_EQ(global().monster[1], 1) << "never beaten down";
  ASSERT_TRUE(dadodi(b));
  EXPECT_EQ(dadodi(b)->defeated, c.ends ? 1 : 0);
  EXPECT_EQ(zared(b)->defeated, c.ends ? 1 : 0) << "the end is set on every enemy";
}

INSTANTIATE_TEST_SUITE_P(Hits, DadodiHpFloor, ::testing::ValuesIn(kFloorCases), test_names::byName);

TEST(DadodiHpFloor, AFloorInThePartysTurnStopsTheEnemyTurnAndPlaysTheClosingTalk) {
  BossGame b(kForestDuo);
  b.start();
  b.toMenus();
  b.step(2);
  scr_damage_enemy(kDadodiSlot, 5000, 0);
  // The first hit has already marked the end. The second shows that the floor still holds after
  // that.
  scr_damage_enemy(kDadodiSlot, 5000, 0);
  EXPECT_EQ(global().monsterhp[1], 200) << "a later hit of the same turn is held again";
  bothDefend(b);
  bool talked = false, closing = false;
  b.onFrame = [&] {
    if (zared(b) && engine::req(zared(b)->talked, 1)) talked = true;
    // Latched frame by frame, since the closing line is replaced long before the battle is over.
    if (global().msg[0] == scr_zq_get_lang_string("obj_dadodiboss3_closing_0")) closing = true;
  };
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 3000));
  EXPECT_FALSE(talked) << "neither enemy talks once the end has come";
  EXPECT_TRUE(closing) << "the normal closing talk";
  EXPECT_EQ(global().flag[flags::kForestEarBlock], 0);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase + 1], fate::kScripted);
}

// ---- the ear block

TEST(DadodiEarBlock, WithZaredAwakeTheFourthAndFifthUseAreCoveredAndTheSixthEnds) {
  BossGame b(kForestDuo);
  b.start();
  std::vector<double> counts, blocks;
  bool covered = false;
  b.onFrame = [&] {
    // The covering state has passed by the time the menus return, so it is caught here. The flag
    // is cleared before each use.
    if (obj_dadodiboss3* d = dadodi(b); d && engine::req(d->actcon, 21)) covered = true;
  };
  for (int use = 1; use <= 6 && !b.battleOver(); ++use) {
    covered = false;
    // Odd uses talk and even ones act with Ziriru, which shows that both acts feed the same
    // counter.
    actThenDefend(b, kDadodi3, kDadodiSlot, use % 2 ? kTalk : kWithZiriru);
    ASSERT_TRUE(nextMenus(b)) << "use " << use;
    // The sixth use ends the battle, so he is no longer there and both lists stop at five entries.
    if (obj_dadodiboss3* d = dadodi(b)) {
      counts.push_back(d->anythingcounter);
      blocks.push_back(d->ears_blocked);
      EXPECT_EQ(covered, use == 4 || use == 5) << "use " << use;
    }
  }
  // The fifth use leaves the counter at 4 and raises ears_blocked from 1 to 2 instead.
  EXPECT_EQ(counts, (std::vector<double>{1, 2, 3, 4, 4}));
  EXPECT_EQ(blocks, (std::vector<double>{0, 0, 0, 1, 2}));
  EXPECT_TRUE(b.battleOver());
  EXPECT_EQ(global().flag[flags::kForestEarBlock], 1);
}

TEST(DadodiEarBlock, WithZaredAsleepTheFourthUseEndsAtOnce) {
  BossGame b(kForestDuo);
  b.start();
  b.toMenus();
  // Three uses are set by hand, so the one below is the fourth, the same use that is covered while
  // Zared is awake.
  dadodi(b)->anythingcounter = 3;
  zared(b)->fallAsleep();
  bool covered = false, closing = false;
  b.onFrame = [&] {
    if (obj_dadodiboss3* d = dadodi(b); d && engine::req(d->actcon, 20)) covered = true;
    if (global().msg[0] == scr_zq_get_lang_string("obj_dadodiboss3_closing_ears_0")) closing = true;
  };
  actThenDefend(b, kDadodi3, kDadodiSlot, kTalk);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 3000));
  EXPECT_FALSE(covered);
  EXPECT_TRUE(closing) << "the ear-block version of the closing talk";
  EXPECT_EQ(global().flag[flags::kForestEarBlock], 1);
}

TEST(DadodiActs, TheThirdActTellsZaredSoHerNextTalkAnswersIt) {
  BossGame b(kForestDuo);
  b.start();
  actThenDefend(b, kDadodi3, kDadodiSlot, kWithZiriru);
  toTalk(b);
  // The act was used on Dadodi, but the count that rises is Zared's.
  EXPECT_EQ(zared(b)->anythingxcounter, 1);
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_dadodiboss3_talk_act_3_1"))
      << "Dadodi talks last, answering the act";
}

// ---- Zared's acts and sleep

TEST(ZaredActs, TheCheckShowsTheHeroZaredsStatsNotTheFoes) {
  BossGame b(kForestDuo);
  b.start();
  // Index 2 is the hero Zared. Her AT of 14 and the 2 from her item make the 16 in the expected
  // text, and the HP shown is her maxhp of 120.
  global().at[2] = 14;
  global().itemat[2][0] = 2;
  global().maxhp[2] = 120;
  actThenDefend(b, kZaredFoe, kZaredSlot, kCheck);
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(zared(b)->actcon, 1); }, 300));
  EXPECT_NE(global().msg[0].find("AT 16 DF 0 HP 120"), std::string::npos) << global().msg[0];
}

TEST(ZaredActs, TalkCountsEveryUse) {
  BossGame b(kForestDuo);
  b.start();
  for (int use = 1; use <= 2; ++use) {
    actThenDefend(b, kZaredFoe, kZaredSlot, kTalk);
    toTalk(b);
    EXPECT_EQ(zared(b)->anythingcounter, use);
    ASSERT_TRUE(nextMenus(b));
  }
}

TEST(ZaredSleep, ALullabyInTurnTLastsTwoEnemyTurnsAndSheWakesAtTheThirdTalk) {
  BossGame b(kForestDuo);
  b.start();
  actThenDefend(b, kZaredFoe, kZaredSlot, kWithZiriru);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(zared(b)->sleeping, 1); }, 600));
  EXPECT_EQ(battle().monsterstatus[0], 1) << "TIRED, so PACIFY can be cast";
  std::vector<bool> bikes;
  for (int turn = 0; turn < 2; ++turn) {
    bool bike = false;
    // The flag is new in each pass, so the hook is set again to point at it.
    b.onFrame = [&] { bike = bike || b.game().world().exists<obj_dadodibike>(); };
    ASSERT_TRUE(nextMenus(b));
    bikes.push_back(bike);
    EXPECT_EQ(zared(b)->sleeping, 1) << "turn " << turn;
    // Each pass finishes one enemy turn and then defends into the next. The two passes cover the
    // turn of the lullaby and the one after, which leaves toTalk below at the third talk.
    bothDefend(b);
  }
  b.onFrame = nullptr;  // it saw the turn's own flag
  EXPECT_EQ(bikes, (std::vector<bool>{true, true})) << "Dadodi rides while she sleeps";
  toTalk(b);
  EXPECT_EQ(zared(b)->sleeping, 0);
  EXPECT_EQ(battle().monsterstatus[0], 0);
}

TEST(ZaredSleep, ASecondLullabyShowsTheSleepsOnLineAndStartsHerCountAgain) {
  BossGame b(kForestDuo);
  b.start();
  zared(b)->fallAsleep();
  // Set to 1 so that the return to 0 can be seen. Falling asleep alone might have left 0 there
  // already.
  zared(b)->sleepcounter = 1;
  actThenDefend(b, kZaredFoe, kZaredSlot, kWithZiriru);
  ASSERT_TRUE(b.confirmTextsUntil(
      [&] { return global().msg[0] == scr_zq_get_lang_string("obj_zaredenemy_act_3_sleeps_on"); }, 600));
  EXPECT_EQ(zared(b)->sleepcounter, 0);
}

TEST(ZaredSleep, AHitWakesHerAndClearsTiredAtOnce) {
  BossGame b(kForestDuo);
  b.start();
  b.toMenus();
  zared(b)->fallAsleep();
  scr_damage_enemy(kZaredSlot, 5, 0);
  // Her waking is checked after one frame, not straight after the hit.
  b.step();
  EXPECT_EQ(zared(b)->sleeping, 0);
  EXPECT_EQ(battle().monsterstatus[0], 0);
  EXPECT_EQ(zared(b)->thissprite, zared(b)->hurtsprite) << "the scene reads the sprite drawn now";
}

TEST(ZaredFight, AFightHitDealsThirtyPercentRoundedUp) {
  // The two calls differ in the last argument alone: with 19 the damage comes to 30, with 18 it
  // stays at 100.
  EXPECT_EQ(fightDamage(20, 100, 0, 19), 30);
  EXPECT_EQ(fightDamage(20, 100, 0, 18), 100);
}

TEST(ZaredKnockOut, DadodiRidesTwoTurnsAloneAndBringsHerBackAtTheThird) {
  BossGame b(kForestDuo);
  b.start();
  b.toMenus();
  global().monsterhp[0] = 1;
  scr_damage_enemy(kZaredSlot, 5, 0);
  // The knock-out takes effect over the next frames, after which the lookup gives null.
  b.step(2);
  EXPECT_FALSE(zared(b)) << "knocked out, she is gone from the battle";
  for (int turn = 0; turn < 2; ++turn) {
    bothDefend(b);
    ASSERT_TRUE(nextMenus(b));
    EXPECT_FALSE(zared(b)) << "turn " << turn;
  }
  bothDefend(b);
  toTalk(b);
  ASSERT_TRUE(zared(b));
  // She returns with 40 of her 120, a third of her HP.
  EXPECT_EQ(global().monsterhp[0], 40);
  EXPECT_EQ(global().monstermaxhp[0], 120);
  EXPECT_EQ(zared(b)->attacktype, 0) << "a new Zared starts again with the bike ride";
  // This bike is the ride with Zared on it. While she is out, Dadodi rides the other one.
  ASSERT_TRUE(b.stepUntil([&] { return b.game().world().exists<obj_dadodibike_neo>(); }, 400));
}

// ---- the forest scene's markers, which the pair's enemies show and move

// In its room the fight's scene keeps Zared's and Dadodi's markers; every
// enemy of the pair that reads one finds it: Zared's knock-out shows hers
// lying there, Dadodi's race while she is out lifts it out of his way, her
// return hides it, and Dadodi's leaving shows his.
TEST(ForestDuoScene, EveryEnemyThatReadsTheScenesMarkersFindsThem) {
  BossGame b(kForestDuo);
  b.start();
  const double plot = global().plot;
  global().plot = story::kPairFought;  // the scene only waits, as on a later visit
  auto* scene = b.game().world().create<obj_zaredanddadodi_event>(0, 0);
  // The plot is changed just for the creation of the scene and put back at once, so the fight runs
  // with its own value.
  global().plot = plot;
  obj_marker* zaredMarker = scr_dark_marker(200, 240, b.game().sprites().get("spr_zaredr_dark"));
  obj_marker* dadodiMarker = scr_dark_marker(400, 240, b.game().sprites().get("spr_dadodi_lt"));
  // Hidden at first, so that a marker seen later must have been shown by one of the enemies.
  zaredMarker->visible = dadodiMarker->visible = false;
  // The scene keeps its markers as instance ids in s and l, and the enemies find them through
  // these fields.
  scene->s = zaredMarker->id;
  scene->l = dadodiMarker->id;

  b.toMenus();
  global().monsterhp[0] = 1;
  scr_damage_enemy(kZaredSlot, 5, 0);
  b.step(2);
  ASSERT_FALSE(zared(b));
  EXPECT_TRUE(zaredMarker->visible) << "she lies there";
  EXPECT_EQ(zaredMarker->sprite_index, b.game().sprites().get("spr_zared_enemy_defeat"));
  // A failed marker lookup is logged, so a clean log shows that the marker was found.
  EXPECT_FALSE(b.logHas("holds no marker"));

  bool raced = false;
  b.onFrame = [&] {
    // Both parts must hold in the same frame: the bike refers to her very marker, and it is the
    // one lifting it.
    if (const auto* bike = b.game().world().first<obj_dadodibike>())
      raced = raced || (bike->s == zaredMarker->id && engine::req(bike->s_moveup, 1));
  };
  for (int turn = 0; turn < 2; ++turn) {
    bothDefend(b);
    ASSERT_TRUE(nextMenus(b));
  }
  EXPECT_TRUE(raced) << "Dadodi's race moves her marker";
  bothDefend(b);
  toTalk(b);
  ASSERT_TRUE(zared(b));
  EXPECT_FALSE(zaredMarker->visible) << "back in the battle, her marker is hidden";

  // Down to his quarter: the fight ends and he leaves.
  ASSERT_TRUE(nextMenus(b));
  b.step(2);
  scr_damage_enemy(kDadodiSlot, 5000, 0);
  bothDefend(b);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 3000));
  EXPECT_TRUE(dadodiMarker->visible) << "he is seen leaving";
}

// ---- PACIFY on a sleeping Zared

TEST(ZaredPacify, DadodiShieldsHerAndTheSpellPhaseGoesOn) {
  BossGame b(kForestDuo);
  b.start();
  b.toMenus();
  zared(b)->fallAsleep();
  b.defend();
  // Ziriru: MAGIC, his second spell, at Zared.
  ASSERT_TRUE(b.stepUntil([&] { return b.inMenus() && engine::req(battle().charturn, 1); }, 100));
  b.pressButton(button::kActOrMagic);
  // Frames between the choices, because a menu does not take a button in the frame it opens.
  b.step(2);
  // Entries count from 0, so 1 is the second spell.
  b.pickEntry(1);
  b.step(2);
  b.pickTarget(0);
  bool flashed = false;
  // The flash is over before the talk phase is reached, so it is caught while it happens.
  b.onFrame = [&] { flashed = flashed || engine::req(zared(b)->pacifycon, 3); };
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().mnfight, mnfight::kTalk); }, 3000));
  EXPECT_TRUE(flashed);
  EXPECT_EQ(zared(b)->tirespare, 1);
  EXPECT_EQ(zared(b)->sleeping, 1) << "she stays asleep";
  EXPECT_EQ(global().monster[0], 1) << "and in the battle";
  b.step();
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_dadodiboss3_talk_shielded"));
}

// ---- the bike ride with Zared

TEST(ForestBikeRide, ZaredsFigureHurtsUntilHerFirstAxeAndEachAxeDriftsTowardTheSoul) {
  BossGame b(kForestDuo);
  b.start();
  bothDefend(b);
  // Ids of the axes already judged: an axe stays in the world for many frames but is checked on
  // its first one.
  std::set<engine::InstanceId> seen;
  int axes = 0;
  bool hurtAfterThrow = false, hurtBefore = false;
  b.onFrame = [&] {
    obj_dadodibike_neo* bike = b.game().world().first<obj_dadodibike_neo>();
    if (!bike) return;
    // The figure is held by id. The cast gives null when she is gone or is not a bullet, and the
    // checks below are then skipped.
    const auto* figure = dynamic_cast<obj_bulletparent*>(b.game().world().find(bike->s));
    // Runs before the axes of the same frame are counted, so the frame in which the first axe
    // appears still belongs to the time before the throw.
    if (figure && axes == 0 && engine::req(figure->active, 1)) hurtBefore = true;
    if (figure && axes > 0 && engine::req(figure->active, 1)) hurtAfterThrow = true;
    const obj_heart* soul = b.game().world().first<obj_heart>();
    b.game().world().with<obj_axebullet>([&](obj_axebullet& axe) {
      if (!seen.insert(axe.id).second || !soul) return;
      ++axes;
      // With the soul at y 200 and the axe at 205, 208 >= 205 makes the soul lower: the axe must
      // move down, with its gravity 5 to 15 degrees below level. Otherwise both are mirrored
      // upwards.
      const bool soulLower = soul->y + 8 >= axe.y;
      // Seen the frame after its throw: one frame of its own motion.
      EXPECT_EQ(axe.vspeed() > 0, soulLower) << "axe " << axes;
      if (soulLower) {
        EXPECT_TRUE(axe.gravity_direction >= -15 && axe.gravity_direction <= -5) << axe.gravity_direction;
      } else {
        EXPECT_TRUE(axe.gravity_direction >= 5 && axe.gravity_direction <= 15) << axe.gravity_direction;
      }
    });
  };
  ASSERT_TRUE(b.stepUntil([&] { return b.game().world().exists<obj_dadodibike_neo>(); }, 600));
  ASSERT_TRUE(b.confirmTextsUntil([&] { return !b.game().world().exists<obj_dadodibike_neo>(); }, 600));
  EXPECT_TRUE(hurtBefore);
  EXPECT_FALSE(hurtAfterThrow) << "once she throws she only rides along";
  // 60 / 8 is 7.5, so at least seven axes fit into the ride.
  EXPECT_GE(axes, 7) << "an axe every 8 frames for 60 frames";
}

// The falling spades: Dadodi whistles on his bike for their first 30
// frames, then rides on as before.
TEST(ForestFallingSpades, DadodiWhistlesForTheirFirstThirtyFrames) {
  constexpr double kFallingSpades = 20;
  BossGame b(kForestDuo);
  b.start();
  b.toMenus();
  obj_dadodiboss3* d = dadodi(b);
  ASSERT_NE(d, nullptr);
  // His usual sprite is noted before the spades exist, to compare with once the whistling is over.
  const engine::SpriteIndex riding = d->idlesprite;
  auto* spades = b.game().world().create<obj_dbulletcontroller>(500, 200);
  spades->type = kFallingSpades;
  b.step();
  EXPECT_EQ(d->idlesprite, b.game().sprites().find("spr_dadodibike_whistle"));
  // With the step above this makes 32 frames, just past the 30 of the whistle.
  b.step(31);
  EXPECT_EQ(d->idlesprite, riding);
  EXPECT_EQ(b.logged("has no field"), 0);
}

}  // namespace
}  // namespace korvanith::boss_test
