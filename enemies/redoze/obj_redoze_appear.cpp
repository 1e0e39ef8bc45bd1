/*
 * Runs an ambusher as a chain of states held in con, from noticing the player to starting a
 * battle. onStep moves the chain on and, where a state must last some frames, sets one alarm whose
 * onAlarm adds 1 to con. In the last state chase() steers each frame, and a touch goes through
 * onCollision to springTheBattle(), which sets up the encounter and destroys the ambusher.
 * springTheBattle() also raises flag[502], which sets the speed of later chases and the size of
 * later battles.
 */
#include "enemies/redoze/obj_redoze_appear.hpp"

#include <algorithm>

#include "battle/obj_battlecontroller.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/encounters/encounter_trace.hpp"
#include "overworld/encounters/obj_testoverworldenemy.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_redoze_appear);

namespace {

constexpr int kStepAlarm = 4;
// onAlarm only adds 1, so the pairs 1 and 2, 3 and 4, 6 and 7 must stay neighbours. 3 has no name:
// it is the wait between the freeze and the jump.
constexpr double kWaiting = 0, kWaking = 1, kFreezing = 2, kJumping = 4, kInAir = 5, kLanded = 6, kChasing = 7;
constexpr double kInert = 99;
constexpr double kStillFrom = 150;  // `plot` from which the ambushers stay put
constexpr double kWakeReach = 60, kWakeAnimation = 0.334, kWakeFrames = 15, kFrozenFrame = 5, kFreezeFrames = 15;
constexpr double kJumpSpeed = -8, kJumpGravity = 1.5, kJumpDrop = 100, kEyeLag = 5, kEyeLagShare = 0.7;
constexpr double kLandFrames = 5;
constexpr double kEyeReach = 8, kChaseAnimation = 0.25, kAcceleration = 2;
constexpr double kFirstSpeed = 13, kSecondSpeed = 11, kLaterSpeed = 9;
constexpr double kDown = 270, kEyeX = 28, kEyeY = 32;
constexpr double kTwoRedozes = 13, kThreeRedozes = 14;
// How many redoze ambushes have reached the player, in any room.
constexpr std::size_t kAmbushes = 502;
constexpr const char* kCheckerField = "room_field_checkers5";  // always three, and slow

}  // namespace

void obj_redoze_appear::onCreate() {
  sprite_index = game().sprites().find("spr_redoze_hide");
  image_speed = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  draw_eye = 0;
  // No state in onStep matches 99, so the hide sprite and the stopped animation set above stay.
  // fadecon is tested apart from con, so an inert ambusher still vanishes when another one springs
  // a battle.
  if (global().plot >= kStillFrom) con = kInert;
  listenCollision<obj_mainchara>();
}

void obj_redoze_appear::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, eye_angle);
  ENGINE_FIELD(v, eye_radius);
  ENGINE_FIELD(v, draw_eye);
  ENGINE_FIELD(v, maxspeed);
  ENGINE_FIELD(v, myencounter);
  ENGINE_FIELD(v, fadecon);
}

void obj_redoze_appear::onAlarm(int index) {
  if (index == kStepAlarm) con += 1;
}

void obj_redoze_appear::onStep() {
  if (engine::req(fadecon, 1) && game().world().exists<obj_battlecontroller>()) {
    destroy();
    return;
  }
  const obj_mainchara* player = game().world().first<obj_mainchara>();
  if (engine::req(con, kWaiting) && player && std::fabs(player->x - x) <= kWakeReach) {
    image_speed = kWakeAnimation;
    con = kWaking;
    alarm[kStepAlarm] = kWakeFrames;
    traceEncounter("ambush_wake", {{"id", id}});
  }
  // Runs for one frame: con goes to 3 at once, which no branch tests, so the alarm is set once and
  // not pushed back every frame.
  if (engine::req(con, kFreezing)) {
    image_index = kFrozenFrame;
    image_speed = 0;
    con = 3;
    alarm[kStepAlarm] = kFreezeFrames;
  }
  if (engine::req(con, kJumping)) {
    draw_eye = 1;
    eye_factor = 0;
    sprite_index = game().sprites().find("spr_redoze_jump");
    setVspeed(kJumpSpeed);
    gravity = kJumpGravity;
    maxy = y + kJumpDrop;
    con = kInAir;
  }
  if (engine::req(con, kInAir)) {
    // The eye lags the body: up while it rises, down while it falls.
    eye_factor = std::min(kEyeLag, eye_factor + 1);
    // The jump's own frame comes through here too, with eye_factor 1 and vspeed -8: the radius is
    // -8 * 1 / 5 * 0.7 = -1.12. Along 270 degrees, which is down, a negative radius moves the eye
    // up.
    eye_angle = kDown;
    eye_radius = vspeed() * eye_factor / kEyeLag * kEyeLagShare;
    // It stops on the first frame at or past maxy and is not moved back to it, so the drop can be
    // a little over 100 pixels.
    if (y >= maxy) {
      sprite_index = game().sprites().find("spr_redoze_body");
      setSpeed(0);
      gravity = 0;
      con = kLanded;
      alarm[kStepAlarm] = kLandFrames;
    }
  }
  if (engine::req(con, kLanded)) eye_radius /= 2;
  if (engine::req(con, kChasing)) chase();
  eyex = engine::lengthdirX(eye_radius, eye_angle);
  eyey = engine::lengthdirY(eye_radius, eye_angle);
}

// Straight at the player, faster each frame up to this ambush's limit; it
// stands while the player is held, and after a hold of two frames or more
// it starts again from rest.
void obj_redoze_appear::chase() {
  const GameState& g = global();
  if (!engine::req(g.interact, 0)) {
    remspeed = speed();
    setSpeed(0);
    image_speed = 0;
    stopped = 1;
    return;
  }
  if (engine::req(stopped, 1)) {
    setSpeed(remspeed);
    stopped = 0;
  }
  scr_depth(*this);
  eye_radius = std::min(kEyeReach, eye_radius + 2);
  image_speed = kChaseAnimation;
  if (const obj_mainchara* player = game().world().first<obj_mainchara>())
    eye_angle = engine::pointDirection(x + 32, y + 28, player->x + 20, player->y + 20);
  // Without a player in the room eye_angle keeps its last value and the chase runs on along it.
  setDirection(eye_angle);
  maxspeed = kFirstSpeed;
  if (engine::req(g.flag[kAmbushes], 1)) maxspeed = kSecondSpeed;
  if (g.flag[kAmbushes] >= 2) maxspeed = kLaterSpeed;
  if (game().roomName() == kCheckerField) maxspeed = kLaterSpeed;
  // The limit is tested before 2 is added: from rest the speed goes 2, 4 and so on to 12, then to
  // 14 under the first limit of 13.
  if (speed() < maxspeed) setSpeed(speed() + kAcceleration);
}

void obj_redoze_appear::onCollision(engine::Instance& other) {
  if (engine::req(con, kChasing) && engine::req(global().interact, 0) && other.isA<obj_mainchara>()) springTheBattle();
}

void obj_redoze_appear::springTheBattle() {
  GameState& g = global();
  const double ambushes = g.flag[kAmbushes];
  // Uses the count from before this ambush: 0 gives encounter 13, 1 gives 14, and from 2 on either
  // one at random. The checker field replaces the result afterwards.
  myencounter = engine::req(ambushes, 0)   ? kTwoRedozes
                : engine::req(ambushes, 1) ? kThreeRedozes
                                           : game().random().choose({kTwoRedozes, kThreeRedozes});
  if (game().roomName() == kCheckerField) myencounter = kThreeRedozes;
  g.flag[kAmbushes] += 1;
  traceEncounter("ambush", {{"id", id}, {"encounter", myencounter}});
  auto* caught = game().world().create<obj_testoverworldenemy>(x, y);
  const engine::SpriteIndex look = game().sprites().find("spr_redoze_caught");
  caught->sprite_index = caught->touchsprite = caught->slidesprite = look;
  caught->image_index = kFrozenFrame;
  caught->image_speed = 0;
  caught->eventUser(0);
  scr_depth(*caught);
  g.encounterno = myencounter;
  // Marks every ambusher, this one too. The others stay until their onStep finds a battle
  // controller; this one goes now and leaves its place to the caught enemy created above.
  game().world().with<obj_redoze_appear>([](obj_redoze_appear& a) { a.fadecon = 1; });
  destroy();
}

void obj_redoze_appear::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  gfx->drawSpriteExt(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
  if (engine::req(draw_eye, 1))
    gfx->drawSpriteExt(game().sprites().find("spr_darkredoze_eye"), 0, x + kEyeX + eyex, y + kEyeY + eyey,
                       kDarkWorldScale, kDarkWorldScale, 0, engine::kWhite, 1);
}

}  // namespace korvanith
