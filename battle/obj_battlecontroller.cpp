/*
 * Runs a battle from set-up to victory. onCreate clears the shared battle tables and then fills
 * them with enemies and heroes. Each step handles victory, the command menus, requested sounds,
 * the bullet phase and a stall check, steered by the global myfight and mnfight. onDraw does more
 * than draw: it moves the panel up or down, and the end of the battle waits for the panel to be
 * down. When the bullet phase ends, an alarm leads to the next turn.
 */
#include "battle/obj_battlecontroller.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_panel.hpp"
#include "battle/battle_state.hpp"
#include "battle/battle_trace.hpp"
#include "battle/display/battle_boxes.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/display/obj_tensionbar.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/menus/command_menu.hpp"
#include "battle/menus/menu_draw.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/turn_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/language/localization.hpp"
#include "frame/scenes/scene_counter.hpp"
#include "frame/state/flags.hpp"
#include "party/heal/heal.hpp"
#include "party/inventory/caches.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_battlecontroller);

namespace {

constexpr double kBattleSongGain = 0.7;
constexpr double kPanelStyle = 4;
constexpr double kHeroDepthBase = 200, kHeroDepthStep = 20;
constexpr double kBulletPhaseReturn = 15;  // frames from the end of the bullet phase to the next turn
constexpr double kVictoryTextWait = 10, kSkippedVictoryStart = -20;
constexpr double kZirerVictoryStep = 30;
constexpr double kPanelLineColour = 4325442;  // a dark purple grey
constexpr double kStallFrames = 300;          // 10 seconds
constexpr double kControllerDepth = 5;
// The zirer ambush's scene, a story object found by name.
constexpr const char* kZirerScene = "obj_hethrafightevent";

// Hero number 0 marks an empty party slot.
bool occupied(std::size_t slot) { return !engine::req(global().char_[slot], 0); }

// Turns a slot into an index for the hero tables. A number outside them gives 0, the same index an
// empty slot has, so the stat tables can be read without a further check.
std::size_t heroOf(std::size_t slot) {
  const double h = global().char_[slot];
  return h >= 0 && h < kHeroCount ? static_cast<std::size_t>(h) : 0;
}

// The scene is found by name, so the battle also works when no such object is registered; the
// result is then null.
engine::Instance* zirerScene(engine::Game& game) {
  const engine::ObjectId id = engine::ObjectRegistry::get().find(kZirerScene);
  return id == engine::kNoObject ? nullptr : game.world().first(id);
}

}  // namespace

// Null when no game is running or no battle is on, so callers must test the result.
obj_battlecontroller* battleController() {
  if (!engine::Game::hasCurrent()) return nullptr;
  return engine::Game::current().world().first<obj_battlecontroller>();
}

// Fills every copy in a cell's row with the item really held there, so all members start from the
// same inventory.
void obj_battlecontroller::copyItemsToAll(std::size_t cells) {
  for (std::size_t cell = 0; cell < cells && cell < kInventoryCells; ++cell) tempitem[cell].fill(global().item[cell]);
}

// Must run before createEnemies and createHeroes, as it wipes the slots, names, stats and instance
// ids that they and the enemies' set-up fill in.
void obj_battlecontroller::resetBattleGlobals() {
  GameState& g = global();
  BattleState& b = battle();
  b.charturn = 0;
  g.bmenuno = 0;
  for (auto& row : g.bmenucoord) row.fill(0);
  g.tension = 0;
  b.tensionselect = 0;
  // Comes after the tension is cleared, so that every member's copy starts at 0 too.
  b.temptension.fill(g.tension);
  b.spelldelay = 10;
  b.acting.fill(0);
  g.fighting = 1;
  g.darkzone = 1;
  g.typer = kPanelStyle;
  b.battletyper = kPanelStyle;
  g.fc = 0;
  g.fe = 0;
  g.myfight = myfight::kMenus;
  g.mnfight = mnfight::kPartySide;
  scr_spellinfo_all();
  copyItemsToAll(kInventoryCells);

  for (std::size_t s = 0; s < kPartySlots; ++s) {
    g.charcond[s] = 0;
    b.automiss[s] = 0;
    const bool here = occupied(s);
    // Empty slots can neither act nor be targeted. createHeroes later takes both away from an
    // occupied slot whose hero has no body.
    g.charmove[s] = here ? 1 : 0;
    g.charcantarget[s] = here ? 1 : 0;
    g.chardead[s] = 0;
  }
  // Clears the whole run of flags from the last outcome up to the fates of the three enemy slots,
  // so nothing from an earlier battle is read as this one's result.
  for (std::size_t f = flags::kLastBattleOutcome; f <= flags::kEnemyFateBase + 2; ++f) g.flag[f] = 0;
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    g.monster[s] = 0;
    b.monsterx[s] = b.monstery[s] = 0;
    g.monstername[s] = " ";
    g.monsterat[s] = g.monsterdf[s] = g.monsterhp[s] = g.monstermaxhp[s] = 0;
    b.monsterinstance[s] = engine::kNoone;
    b.monstergold[s] = b.monsterexp[s] = 0;
    g.sparepoint[s] = 0;
    b.hittarget[s] = 0;
    b.mercymod[s] = b.mercymax[s] = 0;
    b.monstercomment[s] = " ";
    b.monsterstatus[s] = 0;
    for (std::size_t k = 0; k < kActCount; ++k) {
      b.canact[s][k] = 0;
      b.actname[s][k] = " ";
      b.actactor[s][k] = 1;
      b.actdesc[s][k] = " ";
      b.actcost[s][k] = 0;
    }
  }
  // The battle's totals, which victoryStep pays out.
  b.monstergold[kTotalSlot] = 0;
  b.monsterexp[kTotalSlot] = 0;
}

void obj_battlecontroller::createEnemies() {
  GameState& g = global();
  BattleState& b = battle();
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    if (g.monstertype[s] <= 0) continue;
    const double object = g.monsterinstancetype[s];
    // The number comes from the encounter's data. It must lie inside the registry and name a kind
    // of obj_monsterparent, because the cast further down relies on exactly that.
    const bool known =
        object >= 0 && object < engine::ObjectRegistry::get().count() &&
        engine::ObjectRegistry::get().isA(static_cast<engine::ObjectId>(object), engine::objectId<obj_monsterparent>());
    if (!known) {
      engine::logLine("battle: enemy slot " + std::to_string(s) + " of encounter " +
                      std::to_string(static_cast<int>(g.encounterno)) +
                      " names no enemy object of the game; the slot stays empty");
      continue;
    }
    g.monster[s] = 1;
    engine::Instance* made =
        game().world().create(static_cast<engine::ObjectId>(object), g.monstermakex[s], g.monstermakey[s]);
    // The instance id and the enemy's slot number are both set before the set-up event, so the
    // event can already use them.
    b.monsterinstance[s] = static_cast<double>(made->id);
    auto& enemy = static_cast<obj_monsterparent&>(*made);
    enemy.myself = static_cast<double>(s);
    enemy.eventUser(enemyevent::kSetUp);
  }
}

void obj_battlecontroller::createHeroes() {
  GameState& g = global();
  BattleState& b = battle();
  b.charturn = 0;
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    b.acting[s] = 0;
    g.charaction[s] = command::kNone;
    b.charspecial[s] = 0;
    b.chartarget[s] = 0;
    g.faceaction[s] = face::kNone;
    b.targeted[s] = 0;
    const std::size_t h = heroOf(s);
    // Base value plus the bonuses of three item places: 10 with 2, 1 and 0 gives 13. It is worked
    // out once here, so a later change to the tables does not reach these copies by itself.
    b.battleat[s] = g.at[h] + g.itemat[h][0] + g.itemat[h][1] + g.itemat[h][2];
    g.battledf[s] = g.df[h] + g.itemdf[h][0] + g.itemdf[h][1] + g.itemdf[h][2];
    b.battlemag[s] = g.mag[h] + g.itemmag[h][0] + g.itemmag[h][1] + g.itemmag[h][2];
  }
  for (auto& row : g.bmenucoord) row.fill(0);
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    b.charinstance[s] = engine::kNoone;
    if (!occupied(s)) continue;
    const double hero = g.char_[s];
    // Slots 0, 1 and 2 get depths 200, 180 and 160, so a later slot is drawn in front of an
    // earlier one.
    const double depthOf = kHeroDepthBase - kHeroDepthStep * static_cast<double>(s);
    obj_heroparent* made = nullptr;
    if (engine::req(hero, 1))
      made = game().world().create<obj_herodava>(g.heromakex[s], g.heromakey[s], depthOf);
    else if (engine::req(hero, 2))
      made = game().world().create<obj_herozared>(g.heromakex[s], g.heromakey[s], depthOf);
    else if (engine::req(hero, 3))
      made = game().world().create<obj_heroziriru>(g.heromakex[s], g.heromakey[s], depthOf);
    if (!made) {
      engine::logLine("battle: party slot " + std::to_string(s) + " holds hero " + std::to_string(hero) +
                      ", who has no battle body; the slot sits the battle out");
      g.charmove[s] = g.charcantarget[s] = 0;
      continue;
    }
    made->myself = static_cast<double>(s);
    made->char_ = hero;
    // Counts the bodies made, not the occupied slots.
    chartotal += 1;
    // Hero numbers start at 1 and these two tables at 0. Hero 3 in slot 1 sets havechar[2] to 1
    // and charpos[2] to 1.
    const auto hi = static_cast<std::size_t>(hero) - 1;
    havechar[hi] = 1;
    charpos[hi] = static_cast<double>(s);
    b.charinstance[s] = static_cast<double>(made->id);
  }
}

void obj_battlecontroller::onCreate() {
  GameState& g = global();
  // Between the panel's text (3 while the main buttons show) and what a
  // list pushes behind the panel (10).
  depth = kControllerDepth;
  // Entry 0 is the song to play, and entry 1 keeps what the call returns for it.
  if (engine::req(g.flag[flags::kBattleSong], 1)) g.batmusic[1] = mus_loop_ext(g.batmusic[0], kBattleSongGain, 1);
  resetBattleGlobals();
  createEnemies();
  createHeroes();
  game().world().create<obj_tensionbar>(0, 0);
  hpcolor = {kColourHero1, kColourHero2, kColourHero3};
  bcolor = kPanelLineColour;
  traceBattleStart();
  // Remembers the phase that is traced here, so that onEndStep reports only later changes.
  tracedMyfight_ = g.myfight;
  tracedMnfight_ = g.mnfight;
  tracePhaseChange(g.myfight, g.mnfight);
}

// Compares once at the end of a step, so several phase changes within one step are traced as one,
// with the final values.
void obj_battlecontroller::onEndStep() {
  const GameState& g = global();
  if (engine::req(g.myfight, tracedMyfight_) && engine::req(g.mnfight, tracedMnfight_)) return;
  tracedMyfight_ = g.myfight;
  tracedMnfight_ = g.mnfight;
  tracePhaseChange(g.myfight, g.mnfight);
}

void obj_battlecontroller::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, victory);
  ENGINE_FIELD(v, victoried);
  ENGINE_FIELD(v, skipvictory);
  ENGINE_FIELD(v, victortimer);
  ENGINE_FIELD(v, intro);
  ENGINE_FIELD(v, bp);
  ENGINE_FIELD(v, noreturn);
  ENGINE_FIELD(v, reset);
  ENGINE_FIELD(v, chartotal);
  ENGINE_FIELD(v, onebuffer);
  ENGINE_FIELD(v, twobuffer);
  ENGINE_FIELD(v, mmy);
  ENGINE_FIELD(v, tempitem);
}

// Runs once: it needs victoried at 0 and leaves it at 1 or 2. Healing and phase changes happen in
// every case, while skipvictory leaves out the rewards, the text and the victory pose.
void obj_battlecontroller::victoryStep() {
  GameState& g = global();
  BattleState& b = battle();
  for (std::size_t s = 0; s < kPartySlots; ++s) g.faceaction[s] = face::kNone;
  g.mnfight = mnfight::kVictory;
  g.myfight = myfight::kVictory;
  if (engine::Instance* w = game().world().find(battlewriter)) w->destroy();
  closePortraits();
  // Goes through every hero, in the party or not. Anyone below 1 HP comes back with an eighth of
  // the maximum: 90 gives 11.25, rounded to 11.
  for (std::size_t h = 0; h < kHeroCount; ++h)
    if (g.hp[h] < 1) g.hp[h] = engine::round(g.maxhp[h] / 8);
  if (!engine::req(skipvictory, 1)) {
    // The adjusted gold is written back to the total, so the amount paid, the amount in the text
    // and the traced amount agree.
    b.monstergold[kTotalSlot] = victoryGold(b.monstergold[kTotalSlot], g.tension, g.charweapon[1]);
    g.gold += b.monstergold[kTotalSlot];
    g.xp += b.monsterexp[kTotalSlot];
    b.battlemsg[0] = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_battlecontroller_victory"),
                                             {std::to_string(static_cast<long long>(b.monsterexp[kTotalSlot])),
                                              std::to_string(static_cast<long long>(b.monstergold[kTotalSlot]))});
    g.msg[0] = b.battlemsg[0];
    g.typer = b.battletyper;
    g.fc = 0;
    lastbattlewriter = scr_battletext()->id;
    setAllHeroStates(herostate::kVictory);
  }
  traceVictory(b.monstergold[kTotalSlot], b.monsterexp[kTotalSlot], !engine::req(skipvictory, 1));
  victoried = 1;
  // The countdown waits for 10, so a start at -20 makes a pause of 30 steps where a shown victory
  // needs at least 10.
  victortimer = engine::req(skipvictory, 1) ? kSkippedVictoryStart : 0;
  game().world().with<obj_tensionbar>([](obj_tensionbar& bar) { bar.leave(); });
  if (engine::Instance* scene = zirerScene(game())) {
    if (SceneCounter* counter = sceneCounterOf(scene))
      counter->con = kZirerVictoryStep;
    else
      engine::logLine(std::string("battle: ") + kZirerScene + " carries no scene counter; its victory step is skipped");
    // At 2 onStep no longer runs victoryCountdown, so the panel is not closed and scr_endcombat is
    // not called from there; the scene has been given its step instead. The victory text is
    // removed as well.
    victoried = 2;
    if (engine::Instance* w = game().world().find(lastbattlewriter)) w->destroy();
  }
}

// Two waits in a row. First the text must be gone and the timer at 10 or more; then intro 2 makes
// onDraw lower the panel, and once bp is down to 0 the combat ends.
void obj_battlecontroller::victoryCountdown() {
  victortimer += 1;
  if (!game().world().find(lastbattlewriter) && victortimer >= kVictoryTextWait) intro = 2;
  if (engine::req(intro, 2) && bp <= 0) scr_endcombat();
}

// Other code asks for a sound by setting a field. Clearing the field after playing means that
// several requests in one step give one sound.
void obj_battlecontroller::playSoundRequests() {
  auto play = [](double& request, const char* sound) {
    if (!engine::truthy(request)) return;
    snd_play(sound);
    request = 0;
  };
  play(movenoise, "snd_menumove");
  play(selnoise, "snd_select");
  play(grazenoise, "snd_graze");
  play(damagenoise, "snd_damage");
}

void obj_battlecontroller::endBulletPhase() {
  engine::World& world = game().world();
  world.with<obj_bulletparent>([](obj_bulletparent& i) { i.destroy(); });
  world.with<obj_bulletgenparent>([](obj_bulletgenparent& i) { i.destroy(); });
  world.with<obj_darkener>([](obj_darkener& d) { d.darken = 0; });
  // Each soul is replaced by a returning one at the same spot. The new one is made first, while
  // the old position can still be read.
  world.with<obj_heart>([&world](obj_heart& soul) {
    world.create<obj_returnheart>(soul.x, soul.y);
    soul.destroy();
  });
  // Marks the phase as ended, so bulletCountdown does not end it again on the following steps.
  reset = 1;
  // With noreturn at 1 no alarm is set, and whoever set it has to start the next turn.
  if (!engine::req(noreturn, 1)) alarm[static_cast<int>(kControllerAlarmNextTurn)] = kBulletPhaseReturn;
}

void obj_battlecontroller::bulletCountdown() {
  BattleState& b = battle();
  b.turntimer -= 1;
  // The timer keeps falling below 0 until the phase changes, so the test of reset is what limits
  // this to one call.
  if (b.turntimer <= 0 && engine::req(reset, 0)) endBulletPhase();
}

// Writes one log line when the battle hangs. The values in progress should change as a battle
// moves on; waiting for the player, an open text, an armed alarm or a running bullet timer are
// normal pauses and restart the count.
void obj_battlecontroller::watchForStall() {
  const GameState& g = global();
  const std::array<double, 8> progress{g.myfight, g.mnfight, battle().charturn, reset,
                                       victoried, intro,     scr_monsterpop(),  g.bmenuno};
  const bool waitingOnPlayer = engine::req(g.myfight, myfight::kMenus) || anyWriter();
  const bool timed = alarm[static_cast<int>(kControllerAlarmNextTurn)] > 0 ||
                     (engine::req(g.mnfight, mnfight::kBullets) && engine::req(reset, 0));
  if (progress != lastProgress_ || waitingOnPlayer || timed) {
    lastProgress_ = progress;
    stallFrames_ = 0;
    // Once something moves again, a later stall is reported anew.
    stallReported_ = false;
    return;
  }
  stallFrames_ += 1;
  if (stallFrames_ >= kStallFrames && !stallReported_) {
    stallReported_ = true;
    engine::logLine("battle: no progress for 10 seconds (myfight " + std::to_string(g.myfight) + ", mnfight " +
                    std::to_string(g.mnfight) + ", noreturn " + std::to_string(noreturn) +
                    ", alarm 2 not armed); whoever set noreturn or holds the phase must start the next turn");
  }
}

void obj_battlecontroller::onStep() {
  const GameState& g = global();
  // victoried is 1 right after this unless the scene took over, so the countdown makes its first
  // count in the same step.
  if (engine::req(victory, 1) && engine::req(victoried, 0)) victoryStep();
  if (engine::req(victoried, 1)) {
    victoryCountdown();
    // Ending the combat may have destroyed this controller, so nothing further may run on it.
    if (!alive()) return;
  }
  if (engine::req(g.myfight, myfight::kMenus)) scr_battlemenus(*this);
  // Placed after the menus, so a sound they ask for is heard in the same step.
  playSoundRequests();
  // The input delays drop after the menus have run, which therefore see the value from before this
  // step's decrease. They are not stopped at 0 and go on into negative numbers.
  onebuffer -= 1;
  twobuffer -= 1;
  lbuffer -= 1;
  rbuffer -= 1;
  if (engine::req(g.mnfight, mnfight::kBullets)) bulletCountdown();
  watchForStall();
}

void obj_battlecontroller::onAlarm(int index) {
  if (index != static_cast<int>(kControllerAlarmNextTurn)) return;
  // Cleared before the turn moves on, so that the next bullet phase can be ended again.
  reset = 0;
  scr_mnendturn();
}

void obj_battlecontroller::drawPanel() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx || bp <= 0) return;
  // bp is the height the panel has risen from the bottom edge: with the view at 0 and bp 100, its
  // top is at 380. The sides reach 10 past x 0 and 640, so no gap shows there.
  const double top = yy + 480 - bp;
  gfx->setAlpha(1);
  gfx->setColour(0);
  gfx->drawRectangle(xx - 10, top, xx + 650, yy + 490, false);
  gfx->setColour(static_cast<uint32_t>(bcolor));
  gfx->drawRectangle(xx - 10, top, xx + 650, top + 1, false);
  gfx->drawRectangle(xx - 10, top + 34, xx + 650, top + 35, false);
}

void obj_battlecontroller::onDraw() {
  // Read again each frame before anything is drawn, as the panel is placed relative to the view.
  xx = game().room().view.x;
  yy = game().room().view.y;
  // intro 1 raises the panel and falls back to 0 once it is open; 2 lowers it. The steps are taken
  // here, so the panel moves once per draw.
  if (engine::req(intro, 1)) {
    bool open = false;
    panelOpenStep(bp, bpy, open);
    if (open) intro = 0;
  } else if (engine::req(intro, 2)) {
    panelCloseStep(bp, bpy);
  }
  // The panel is drawn first, since the boxes and the menu lie on top of it.
  drawPanel();
  drawBattleHeroBoxes(*this);
  drawBattleMenu(*this);
}

}  // namespace korvanith
