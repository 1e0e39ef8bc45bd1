/*
 * Takes the party from the overworld into battle in timed stages held in `fightcon`. Creation
 * hides the leader and followers and sends a marker for each sliding towards its battle position.
 * Each step counts up, leaves afterimages during the slide, strikes the poses at step 10 and hands
 * over to the battle controller at step 24. The marker ids in `c`, ordered by party slot, link the
 * stages and are looked up afresh each time, so a marker that is gone is skipped.
 */
#include "overworld/encounters/obj_encounterbasic.hpp"

#include "battle/display/effects.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/tables/encounter_table.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/encounters/encounter_trace.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_encounterbasic);

namespace {

constexpr double kSliding = 1, kPosed = 2;
constexpr double kSlideSteps = 10, kPoseStep = 10, kControllerStep = 24;
constexpr double kSongFadeFrames = 20;
constexpr double kMarkerDepth = 200, kMarkerDepthStep = 20;
constexpr double kAfterimageAlpha = 0.5;
constexpr double kPoseSpeed = 0.5;
constexpr double kIntroGainFirst = 0.7, kIntroGainSecond = 0.8;
constexpr double kDava = 1, kZared = 2, kZiriru = 3;

bool battleSong() { return engine::req(global().flag[flags::kBattleSong], 1); }

}  // namespace

void obj_encounterbasic::onCreate() {
  GameState& g = global();
  engine::World& world = game().world();
  // Any value but 0 also freezes the chase enemies and makes them ignore contact with the player.
  g.interact = 2;
  if (battleSong()) snd_volume(g.currentsong[1], 0, kSongFadeFrames);
  scr_encountersetup(g.encounterno);
  obj_mainchara* leader = world.first<obj_mainchara>();
  if (leader) {
    leader->visible = false;
    makeMarker(0, leader->x, leader->y, game().sprites().get("spr_davar_dark"));
  }
  const engine::SpriteIndex zaredRight = game().sprites().get("spr_zaredr");
  for (std::size_t k = 0; k < kFollowerCount; ++k) {
    auto* f = world.find<obj_caterpillarchara>(caterpillarGlobals().cinstance[k]);
    // A missing follower leaves its slot empty and does not move the others up, so slot k + 1
    // still matches its battle position.
    if (!f) continue;
    f->visible = false;
    // Zared braces herself against the slide.
    const engine::SpriteIndex look = f->rsprite == zaredRight ? game().sprites().get("spr_zaredr_wall") : f->rsprite;
    makeMarker(k + 1, f->x, f->y, look);
    count += 1;
  }
  fightcon = kSliding;
  traceEncounter("slide", {{"encounter", g.encounterno}, {"followers", count}});
}

void obj_encounterbasic::makeMarker(std::size_t slot, double fromX, double fromY, engine::SpriteIndex sprite) {
  const GameState& g = global();
  obj_marker* m = scr_dark_marker(fromX, fromY, sprite);
  // Slots 0, 1 and 2 get depths 200, 180 and 160.
  m->depth = kMarkerDepth - kMarkerDepthStep * static_cast<double>(slot);
  const double tx = g.heromakex[slot], ty = g.heromakey[slot];
  // Speed is a tenth of the distance, so all markers arrive together after ten steps however far
  // they have to go: 200 pixels are covered at 20 a step.
  m->motionSet(engine::pointDirection(m->x, m->y, tx, ty), engine::pointDistance(m->x, m->y, tx, ty) / kSlideSteps);
  c[slot] = m->id;
}

void obj_encounterbasic::onStep() {
  counttimer += 1;
  if (engine::req(fightcon, kSliding)) {
    if (battleSong()) snd_pause(global().currentsong[1]);
    // Leaves a half-transparent image of each marker on steps 1 to 9; step 10 belongs to the pose.
    if (counttimer < kSlideSteps) {
      for (engine::InstanceId marker : c)
        if (engine::Instance* m = game().world().find(marker)) makeAfterimage(*m)->image_alpha = kAfterimageAlpha;
    }
    if (engine::req(counttimer, kPoseStep)) strikePoses();
  } else if (engine::req(fightcon, kPosed) && counttimer >= kControllerStep) {
    startBattle();
  }
}

void obj_encounterbasic::strikePoses() {
  const GameState& g = global();
  snd_volume(snd_play("snd_battle_intro_clash"), kIntroGainFirst, 0);
  snd_volume(snd_play("snd_battle_intro_draw"), kIntroGainSecond, 0);
  for (std::size_t slot = 0; slot < c.size(); ++slot) {
    engine::Instance* m = game().world().find(c[slot]);
    if (!m) continue;
    // Nothing else halts the slide, so without this the marker would run on past its place.
    m->setSpeed(0);
    m->image_index = 0;
    // A hero matching none of the three numbers keeps the slide sprite but still animates.
    const double hero = g.char_[slot];
    if (engine::req(hero, kDava)) m->sprite_index = game().sprites().get("spr_davab_attack");
    if (engine::req(hero, kZared)) {
      // A weapon number of 0 picks the unarmed pose.
      m->sprite_index = engine::req(g.charweapon[static_cast<std::size_t>(kZared)], 0)
                            ? game().sprites().get("spr_zaredb_attack_unarmed")
                            : game().sprites().get("spr_zaredb_attack");
    }
    if (engine::req(hero, kZiriru)) m->sprite_index = game().sprites().get("spr_zirirub_battleintro");
    m->image_speed = kPoseSpeed;
  }
  fightcon = kPosed;
  traceEncounter("pose");
}

void obj_encounterbasic::startBattle() {
  for (engine::InstanceId marker : c)
    if (engine::Instance* m = game().world().find(marker)) m->destroy();
  // Matches neither stage tested in onStep(), so a further step could not start a second battle.
  fightcon = 3;
  traceEncounter("controller", {{"encounter", global().encounterno}});
  game().world().create<obj_battlecontroller>(0, 0);
  destroy();
}

void obj_encounterbasic::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, c);
  ENGINE_FIELD(v, count);
  ENGINE_FIELD(v, fightcon);
  ENGINE_FIELD(v, counttimer);
}

}  // namespace korvanith
