/*
 * Runs a fight that plays itself: each turn is a forced act with Zared's line, then a pattern of
 * bullets. `turns` selects both the line and the pattern, and onStep() keeps the act forced,
 * passes from talk to bullets and makes the soul once per turn. The eighth line sets `actcon` to 2
 * instead of 1, and when its text has closed theEnd() covers the screen and passes control to the
 * prison scene. Drawing keeps its own `hurtlevel`, which only rises.
 */
#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/mercy/departure_anims.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "bosses/dadodi/dadodi_bosses.hpp"
#include "dialogue/box/obj_smallface.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/language/localization.hpp"
#include "frame/scenes/scene_counter.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dadodiboss2);

namespace {

constexpr double kZaredStyle = 53, kZaredLastStyle = 54;
constexpr double kRightBubble = 7;
constexpr double kBubbleRight = 100;
constexpr double kDefenceLoss = 5;
constexpr double kHold = 150, kPhase = 140, kLongPhase = 180;
constexpr double kAttackPerStrength = 5, kGentlePerStrength = 3;
constexpr double kZaredWeakHp = 70;
constexpr double kSoulAgainAt = 10;
constexpr double kActEnd = 2, kActHeld = 3;
constexpr double kCoverMargin = -20, kCoverScale = 900, kCoverDepth = -10000;
constexpr double kSceneHandOver = 52, kSceneWait = 80;
constexpr int kSceneAlarm = 4;
constexpr double kHurtSome = 0.65, kHurtMuch = 0.2;
constexpr double kZared = 2;
// Zared alone and automatic must end the fight through her eighth line,
// which the prison scene waits for: her blows grow as his defence falls and
// a strong Zared would beat his 2400 HP first, so his HP stays at 1 or more.
constexpr double kHpFloor = 1;
constexpr const char* kPrisonScene = "obj_dadodibattle2_event";

// Returns the first match, or null when she is not in the world; callers must test it.
obj_heroparent* zaredBody() {
  obj_heroparent* found = nullptr;
  engine::Game::current().world().with<obj_herozared>([&](obj_herozared& z) {
    if (!found) found = &z;
  });
  return found;
}

void zaredStance(const char* idle, const char* attack) {
  engine::Game& game = engine::Game::current();
  game.world().with<obj_herozared>([&](obj_herozared& z) {
    z.idlesprite = game.sprites().find(idle);
    z.attacksprite = game.sprites().find(attack);
  });
}

}  // namespace

void obj_dadodiboss2::onCreate() {
  obj_bossparent::onCreate();
  candodge = 0;
  hpfloor = kHpFloor;
  sprite_index = idlesprite = game().sprites().find("spr_dadodi_battle");
  hurtsprite = game().sprites().find("spr_dadodi_battle_hurt");
  sparedsprite = idlesprite;
}

void obj_dadodiboss2::walkFields(engine::GlobalsVisitor& v) {
  obj_bossparent::walkFields(v);
  ENGINE_FIELD(v, firstskip);
  ENGINE_FIELD(v, hmake);
  ENGINE_FIELD(v, hurtlevel);
  ENGINE_FIELD(v, blackcover);
}

void obj_dadodiboss2::onUser(int index) {
  if (index == enemyevent::kSetUp)
    setUpBoss(spriteWidth() / 2, spriteHeight() / 2);
  else
    obj_bossparent::onUser(index);
}

// Runs on each battle step until performAct() clears `firstskip`. It closes the texts and faces
// already opened, leaves no hero choosing and moves the battle straight to the act phase.
void obj_dadodiboss2::skipOpeningMenu() {
  GameState& g = global();
  BattleState& b = battle();
  b.acting[0] = 1;
  acting = 1;
  closeBattleTexts();
  game().world().with<obj_smallface>([](obj_smallface& f) { f.destroy(); });
  b.charturn = kNoSlot;
  g.myfight = myfight::kAct;
}

// Called on each battle step, so the act is chosen again every turn without a menu. The outcome is
// marked here as well, not at the start of the talk.
void obj_dadodiboss2::forceAct() {
  battle().acting[0] = 1;
  acting = 1;
  markOutcome();
}

// Act 1 is the one forceAct() sets up; any other is refused before state changes. `actcon` and the
// text style are given their usual values first, and the last line then overrides both.
void obj_dadodiboss2::performAct(int act) {
  GameState& g = global();
  if (act != 1) {
    refuseAct(1);
    return;
  }
  firstskip = 0;
  actcon = 1;
  g.typer = kZaredStyle;
  switch (static_cast<int>(turns)) {
    case 0:
      g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss2_act_0_0");
      break;
    case 1:
      g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss2_act_1_0");
      break;
    case 2:
      g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss2_act_2_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dadodiboss2_act_2_1");
      break;
    case 3:
      g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss2_act_3_0");
      break;
    case 4:
      g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss2_act_4_0");
      break;
    case 5:
      g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss2_act_5_0");
      // The unarmed pictures last one turn: the next act puts the armed ones back.
      zaredStance("spr_zaredb_idle_unarmed", "spr_zaredb_attack_unarmed");
      break;
    case 6:
      g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss2_act_6_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dadodiboss2_act_6_1");
      g.msg[2] = scr_zq_get_lang_string("obj_dadodiboss2_act_6_2");
      zaredStance("spr_zaredb_idle", "spr_zaredb_attack");
      break;
    // Turn 7, the eighth line, and any later one. `actcon` 2 is what onStep() waits on to end the
    // fight.
    default:
      g.typer = kZaredLastStyle;
      g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss2_act_7_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dadodiboss2_act_7_1");
      g.msg[2] = scr_zq_get_lang_string("obj_dadodiboss2_act_7_2");
      actcon = kActEnd;
      break;
  }
  // Applied on every act, the last included, so eight lines lower it by 40 in all.
  g.monsterdf[slot()] -= kDefenceLoss;
  const obj_heroparent* zared = zaredBody();
  // Without her in the world, the bubble opens at his own place instead.
  scr_enemyblcon(zared ? zared->x + kBubbleRight : x, zared ? zared->y : y, kRightBubble);
  // Her lines are read through; cancel does not hurry them.
  game().world().with<obj_writer>([](obj_writer& w) { w.skippable = 0; });
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_act", {{"boss", objectName()}, {"act", act}, {"turn", turns}, {"df", g.monsterdf[slot()]}});
}

// Everything playing is freed and stopped before the noise starts; in the other order the noise
// would be cut off as well.
void obj_dadodiboss2::theEnd() {
  snd_free_all();
  snd_stop_all();
  snd_play("snd_noise");
  engine::Game& g = game();
  obj_marker* cover =
      scr_dark_marker(g.room().view.x + kCoverMargin, g.room().view.y + kCoverMargin, g.sprites().find("spr_pxwhite"));
  cover->image_blend = 0;
  cover->image_xscale = cover->image_yscale = kCoverScale;
  cover->depth = kCoverDepth;
  blackcover = cover->id;
  // Moves on from 2 at once, so onStep() cannot call this again on the next step.
  actcon = kActHeld;
  acttimer = 0;
  engine::Instance* scene = firstSceneInstance(kPrisonScene);
  // The scene gets the cover's id, its counter is set to 52 and its alarm 4 to 80, so it can carry
  // on from there. If the scene is absent only the log line is written and the cover stays.
  if (scene) {
    setSceneField(kPrisonScene, "black", static_cast<double>(cover->id));
    if (SceneCounter* counter = sceneCounterOf(scene)) counter->con = kSceneHandOver;
    scene->alarm[kSceneAlarm] = kSceneWait;
  } else {
    engine::logLine(std::string("bosses: the prison fight is over but ") + kPrisonScene +
                    " is not here to take it on; the battle stays behind the black cover");
  }
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_handover",
            {{"boss", objectName()}, {"scene", kPrisonScene}, {"con", kSceneHandOver}, {"taken", scene != nullptr}});
}

// Turns 0 to 2 use types 20, 21 and 20 with a phase of 180; from turn 3 on it is type 24 with 140.
// `turn` is taken before attackMade(), so the choice does not depend on what that call does to the
// count.
void obj_dadodiboss2::attack() {
  GameState& g = global();
  BattleState& b = battle();
  b.turntimer = kPhase;
  auto* spawner = game().world().create<obj_dbulletcontroller>(x, y);
  spawner->target = mytarget;
  const double at = g.monsterat[slot()];
  // Eases the first three attacks when Zared has 70 HP or less: a strength of 10 then gives 30
  // damage instead of 50. Later attacks ignore it.
  const double gentle =
      g.hp[static_cast<std::size_t>(kZared)] <= kZaredWeakHp ? kGentlePerStrength : kAttackPerStrength;
  const int turn = static_cast<int>(turns);
  if (turn <= 2) {
    spawner->type = turn == 1 ? 21 : 20;
    spawner->damage = at * gentle;
    b.turntimer = kLongPhase;
  } else {
    spawner->type = 24;
    spawner->damage = at * kAttackPerStrength;
    // Difficulty goes 6, 8, 10 on turns 3 to 5, then jumps to 30.
    spawner->difficulty = turn >= 6 ? 30 : turns * 2;
  }
  attackMade();
  b.battlemsg[0] = scr_zq_get_lang_string("obj_dadodiboss2_turn");
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_attack", {{"boss", objectName()},
                            {"turn", turns},
                            {"pattern", spawner->type},
                            {"damage", spawner->damage},
                            {"target", mytarget}});
}

void obj_dadodiboss2::onStep() {
  GameState& g = global();
  BattleState& b = battle();
  if (inBattle()) {
    if (engine::req(firstskip, 1)) skipOpeningMenu();
    forceAct();
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 0)) {
      // He says nothing: the bullets come at once.
      actcon = 0;
      scr_randomtarget(*this);
      if (!game().world().exists<obj_darkener>()) game().world().create<obj_darkener>(0, 0);
      talked = 1;
      talktimer = 0;
    }
    // `talked` may have been set just above, so this can run in the same step. The phase is tested
    // again after scr_blconskip(), and the soul is made only once the bullets have begun.
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 1)) {
      rtimer = 0;
      scr_blconskip(*this, -1);
      if (engine::req(g.mnfight, mnfight::kBullets)) {
        // Two guards: no second soul while one is moving, and none after it has gone in the same
        // turn. `hmake` is released below when 10 or less is left on the turn timer.
        if (!game().world().exists<obj_moveheart>() && !engine::req(hmake, 1)) {
          scr_moveheart();
          hmake = 1;
        }
        openBulletPhase();
      }
    }
    if (engine::req(g.mnfight, mnfight::kBullets)) {
      if (b.turntimer <= kSoulAgainAt) hmake = 0;
      if (engine::req(attacked, 0) && attackDue(kHold)) attack();
    }
  }
  runActPhase();
  // Tested after runActPhase(), so an act begun in this step has already opened its text. While
  // any writer is left the lines are still being read and the end waits.
  if (engine::req(actcon, kActEnd) && !anyWriter()) theEnd();
}

void obj_dadodiboss2::onDraw() {
  const GameState& g = global();
  const std::size_t s = slot();
  if (engine::req(state, enemystate::kHurt)) {
    shakesine = 0;
    siner = 0;
    // Hurt outside the battle means he is leaving, so the defeat run is drawn and nothing else.
    if (!inBattle()) {
      scr_defeatrun(*this);
      return;
    }
    // With 2400 HP the first level comes at 1560 and the second at 480. Taking the maximum keeps a
    // later, smaller hit from lowering the level, so he never looks better again.
    if (g.monsterhp[s] <= g.monstermaxhp[s] * kHurtSome) hurtlevel = std::max(hurtlevel, 1.0);
    if (g.monsterhp[s] <= g.monstermaxhp[s] * kHurtMuch) hurtlevel = 2;
    if (drawHurt(hurtsprite, 0, 2)) {
      endHighlight();
      return;
    }
  }
  shakesine += 1;
  siner += 1;
  // A tremble that grows with how hurt he is, to the left while the sine is negative.
  const double reach = std::sin(shakesine / 6) * hurtlevel / 1.5;
  // The random factor is below 1, so level 2 moves him less than 1.34 pixels either way and level
  // 0 not at all. The highlight below is drawn at the plain `x`, without the tremble.
  const double tremble = reach * game().random().random(1);
  drawFrame(idlesprite, hurtlevel, x + tremble, y);
  drawHighlightOf(idlesprite, hurtlevel, x, y);
  endHighlight();
}

}  // namespace korvanith
