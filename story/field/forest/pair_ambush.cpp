// The pair's ambush of obj_zaredanddadodi_event: Dava and Ziriru walk in, the robot lights up and is
// blown up, Zared takes her stance, Dadodi rides a lap, and the battle is
// built here (steps 0 to 31). From the second try on it all goes faster.
#include <algorithm>

#include "battle/obj_battlecontroller.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/forest/obj_zaredanddadodi_event.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using namespace scene;
using Self = obj_zaredanddadodi_event;

// kPairsEncounter and kKeepsTheScene are handed to battleHere in startBattle.
constexpr double kPairsEncounter = 31;
constexpr double kKeepsTheScene = 3;
constexpr double kRobotX = 740, kRobotY = 160;  // from the view's corner before the pan
// From 0 it takes 25 calls of lightTheRobot to reach the cap of 1. That holds on a retry too,
// where only valuetimer counts faster.
constexpr double kRobotBrightening = 0.04;
// These are frames of the explosion's picture, not counts of boomtimer.
constexpr double kRobotGone = 5, kBlastGone = 16;
constexpr double kBlastDepth = -400, kBlastScale = 3, kBlastBelow = 40;
constexpr double kStanceShift = 80;
constexpr double kAnswerAfter = 30;
constexpr double kRightAnswer = 1;
constexpr double kMarkerSpeed = 0.2;

// Gives null when the id in the first slot finds no follower, so each caller tests it and the
// scene goes on without Ziriru's part.
obj_caterpillarchara* firstFollower(engine::Game& g) {
  return g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
}

}  // namespace

double obj_zaredanddadodi_event::tries() { return global().flag[flags::kDuoTries]; }
bool obj_zaredanddadodi_event::retry(Context&) { return engine::rge(tries(), 1); }

// walkIn sets interact to 1, so this cannot come true a second time while the scene holds the
// player.
bool obj_zaredanddadodi_event::partyPassing(Context& c) {
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  return p && engine::req(global().interact, 0) && p->x >= c.self.x;
}

// Puts markers in place of the player and the first follower and lets those walk, while the real
// ones stay hidden where they stood. startBattle later reads k and r to bring the real ones to
// where the markers ended up.
void obj_zaredanddadodi_event::walkIn() {
  engine::Game& g = game();
  GameState& gs = global();
  // The view's corner is kept because the robot's place is counted from it: with the corner at x
  // 1000 the robot stands at 1740. blast uses the same sum after the view may have moved.
  xx = g.room().view.x;
  yy = g.room().view.y;
  gs.interact = 1;
  gs.facing = kFacingRight;
  const bool again = engine::rge(tries(), 1);
  const double speed = again ? 4 : 2;
  auto* player = g.world().first<obj_mainchara>();
  if (obj_caterpillarchara* f = firstFollower(g)) {
    obj_marker* m = scr_dark_marker(f->x, f->y, g.sprites().get("spr_zirirur"));
    m->setHspeed(speed);
    m->image_speed = kMarkerSpeed;
    r = m->id;
  } else {
    engine::logLine("obj_zaredanddadodi_event: no follower walks with Dava; Ziriru's part of the scene is left out");
  }
  // All followers are hidden, not just the one that got a marker, and this happens even when no
  // marker could be made.
  g.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.visible = false; });
  if (player) {
    obj_marker* m = scr_dark_marker(player->x, player->y, g.sprites().get("spr_davar_dark"));
    m->setHspeed(speed);
    m->image_speed = kMarkerSpeed;
    k = m->id;
    player->visible = false;
    player->cutscene = 1;
  }
  // If no robot can be made the id keeps its old value. The later steps look it up each time and
  // do without it when nothing is found.
  if (engine::Instance* robot = createSceneObject("obj_zuvivomachine", xx + kRobotX, yy + kRobotY)) {
    setInstanceField(*robot, "value", 0);
    setInstanceField(*robot, "animate", 0);
    setInstanceField(*robot, "bad", 1);
    zuvivomachine = robot->id;
  }
}

// Meant to be called again and again. valuetimer grows by 2 on a retry and by 1 on the first try,
// which shortens any wait measured by it.
void obj_zaredanddadodi_event::lightTheRobot() {
  valuetimer += engine::rge(tries(), 1) ? 2 : 1;
  if (engine::Instance* robot = game().world().find(zuvivomachine)) {
    // A value that cannot be read counts as 0, so the result is then 0.04. The min keeps the last
    // step from going past 1.
    const double value = sceneField("obj_zuvivomachine", "value").value_or(0);
    setInstanceField(*robot, "value", std::min(1.0, value + kRobotBrightening));
  }
}

void obj_zaredanddadodi_event::pairWalksIn() {
  engine::Game& g = game();
  const GameState& gs = global();
  // Both start 200 to the right of their battle places and walk left at 5 a step, so they reach
  // those x positions after 40 steps. Nothing here stops them.
  obj_marker* dad =
      scr_dark_marker(gs.monstermakex[1] + 200, gs.monstermakey[1] - 50, g.sprites().get("spr_dadodi_lt"));
  obj_marker* zar = scr_dark_marker(gs.monstermakex[0] + 200, gs.monstermakey[0], g.sprites().get("spr_zaredl_dark"));
  for (obj_marker* m : {dad, zar}) {
    scr_depth(*m);
    m->setHspeed(-5);
    m->image_speed = 0.1;
  }
  l = dad->id;
  s = zar->id;
}

void obj_zaredanddadodi_event::blast() {
  engine::Game& g = game();
  snd_play("snd_bomb_burst");
  snd_play("snd_laugh_dadodi");
  // The robot's first place serves as a fallback, so there is still a blast on screen when the
  // robot itself is not found.
  double bx = xx + kRobotX, by = yy + kRobotY;
  if (const engine::Instance* robot = g.world().find(zuvivomachine)) {
    bx = robot->x;
    by = robot->y;
  }
  obj_marker* b = scr_dark_marker(bx, by + kBlastBelow, g.sprites().get("spr_robot_explosion"));
  b->depth = kBlastDepth;
  b->image_xscale = b->image_yscale = kBlastScale;
  b->image_speed = 0.5;
  boom = b->id;
  boomtimer = 0;
}

// Follows the blast by the frame its picture has reached. boomtimer is counted before the early
// return, so it runs on after the blast is gone and can still time later steps.
void obj_zaredanddadodi_event::blastGoesOn() {
  engine::World& w = game().world();
  boomtimer += 1;
  engine::Instance* b = w.find(boom);
  if (!b) return;
  // The robot goes at frame 5, well before the blast ends at 16, so the picture covers its
  // vanishing. The test stays true on later calls, and the lookup keeps it from acting on a robot
  // already gone.
  if (b->image_index >= kRobotGone)
    if (engine::Instance* robot = w.find(zuvivomachine)) robot->destroy();
  if (b->image_index >= kBlastGone) {
    b->destroy();
    boom = engine::kNoone;
  }
}

// Her attack pose is drawn mirrored, so it moves her place to keep it.
void obj_zaredanddadodi_event::stance() {
  snd_play("snd_swing");
  if (engine::Instance* z = game().world().find(s)) {
    z->sprite_index = game().sprites().get("spr_zaredb_attack");
    z->image_index = 0;
    z->image_speed = 0;
    z->image_xscale = -kDarkWorldScale;
    // putAwayTheStance takes the same 80 off again: x 500 becomes 580 and then 500. Calling one
    // without the other, or either twice, leaves her displaced.
    z->x += kStanceShift;
  }
}

void obj_zaredanddadodi_event::putAwayTheStance() {
  if (engine::Instance* z = game().world().find(s)) {
    z->sprite_index = game().sprites().get("spr_zared_enemy");
    z->image_xscale = kDarkWorldScale;
    z->x -= kStanceShift;
  }
  // Set even when her marker is missing. remlx notes Dadodi's x at this moment and keeps its old
  // value if his marker is not found.
  lcon = 1;
  if (const engine::Instance* d = game().world().find(l)) remlx = d->x;
}

// Counts only while a choice box exists. From the 30th call on, a box still without an answer gets
// answer 1, and one the player has answered is left alone.
void obj_zaredanddadodi_event::answerForThePlayer() {
  auto* box = game().world().first<obj_choicer_neo>();
  if (!box) return;
  choosetimer += 1;
  if (engine::rge(choosetimer, kAnswerAfter) && engine::req(box->choiced, 0)) {
    // Both fields are filled in before the event runs, so that it finds the answer in place.
    box->canchoose = 1;
    box->mychoice = kRightAnswer;
    box->eventUser(0);
  }
}

void obj_zaredanddadodi_event::startBattle() {
  engine::Game& g = game();
  GameState& gs = global();
  // Raised before the battle is built, so this try counts however it ends: 0 becomes 1, and
  // retry() holds from here on.
  gs.flag[flags::kDuoTries] += 1;
  auto* player = g.world().first<obj_mainchara>();
  // The real player has not moved since walkIn hid it, so it must be brought to its marker before
  // the battle starts.
  if (const engine::Instance* m = g.world().find(k); m && player) {
    player->x = m->x;
    player->y = m->y;
  }
  if (obj_caterpillarchara* f = firstFollower(g)) {
    if (const engine::Instance* m = g.world().find(r)) {
      f->x = m->x;
      f->y = m->y;
      scr_caterpillar_interpolate(*f);
    }
  } else {
    engine::logLine("obj_zaredanddadodi_event: no follower to stand where Ziriru stood; the battle starts without one");
  }
  scr_caterpillar_facing(kFacingRight);
  gs.facing = kFacingRight;
  // The markers are hidden and not destroyed, so their ids still find them after the battle.
  for (engine::InstanceId marker : {s, l, k, r})
    if (engine::Instance* m = g.world().find(marker)) m->visible = false;
  if (engine::Instance* z = g.world().find(s)) z->depth = 100;
  snd_play("snd_battle_intro_clash");
  // battleHere gives back a scene step. It is run at once with a context made for this object, so
  // that the controller can be looked up straight afterwards.
  Context c{*this, con};
  battleHere(Battle{kPairsEncounter, kKeepsTheScene, true, "dadodifight.ogg"})(c);
  // A win shows no victory text and pays nothing: the story goes on at once.
  if (obj_battlecontroller* controller = g.world().first<obj_battlecontroller>()) controller->skipvictory = 1;
}

}  // namespace korvanith
