/*
 * Runs the aftermath of a lost battle off one counter: each onStep adds one to `timer` and
 * compares it with fixed values by equality, so a jump of the counter must not pass over a cue.
 * The one jump is in shatter(), from 90 to 105, and no cue lies between. quickRetry() runs last,
 * on the counter as shatter() left it, and can load the temporary save before the room change at
 * 150. The soul stays hidden until step 30, while the picture is up.
 */
#include "story/light/gameover/obj_gameover_init.hpp"

#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "save/save_file/save_file.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_gameover_init);

namespace {

constexpr double kFreeTheMusic = 1, kShowTheSoul = 30, kLetThePictureGo = 31, kCrack = 50, kShatter = 90;
constexpr double kFadeOut = 140, kLeave = 150;
constexpr double kRetryFrom = 80, kPressesToRetry = 4;
constexpr double kSkippedOnRetry = 15;  // the shatter jumps ahead after a retry in this run
constexpr double kCrackShift = 2;
constexpr double kShardSpeed = 7, kShardGravity = 0.2, kShardAnimation = 0.2;
constexpr double kTrophyGameOver = 13;
constexpr const char* kGameOverScreen = "PLACE_FAILURE";

struct Offset {
  double x, y;
};
// shatter() stores one id in `sh` for each entry, and `sh` has six slots, so the two must grow
// together. The offsets count from the shifted x: with `heartx` at 100 the crack moves the soul to
// 98, and the shards start between 96 and 110.
constexpr Offset kShards[] = {{-2, 0}, {0, 3}, {2, 6}, {8, 0}, {10, 3}, {12, 6}};

}  // namespace

void obj_gameover_init::onCreate() {
  image_speed = 0;
  visible = false;
  sprite_index = game().sprites().find("spr_heart");
  const double picture = global().screenshot;
  if (game().sprites().valid(static_cast<engine::SpriteIndex>(picture)))
    bg = scr_marker(0, 0, static_cast<engine::SpriteIndex>(picture))->id;
  timer = 0;
  Z_COUNT = 0;
  global().interact = 0;
}

void obj_gameover_init::shatter() {
  snd_play("snd_soul_shatter");
  visible = false;
  const engine::SpriteIndex shards = game().sprites().find("spr_heartshards");
  std::size_t k = 0;
  for (const Offset& o : kShards) {
    obj_marker* shard = scr_marker(x + o.x, y + o.y, shards);
    shard->setDirection(game().random().random(360));
    shard->setSpeed(kShardSpeed);
    shard->gravity = kShardGravity;
    shard->gravity_direction = 270;
    shard->image_speed = kShardAnimation;
    sh[k++] = shard->id;
  }
  // The shards themselves still appear at 90. This moves the counter to 105, so the fade at 140
  // and the room change at 150 come 15 steps sooner.
  if (global().tempflag[tempflags::kGameOverRetries] >= 1) timer += kSkippedOnRetry;
}

void obj_gameover_init::quickRetry() {
  // The window is steps 80 to 149; presses outside it are not counted.
  if (timer < kRetryFrom || timer >= kLeave) return;
  if (button1_p()) Z_COUNT += 1;
  if (Z_COUNT < kPressesToRetry) return;
  // One reload: a count that stays at four must not load again while the
  // room change it starts is on its way.
  if (retrying) return;
  retrying = true;
  if (Z_COUNT == kPressesToRetry) reportTrophy(kTrophyGameOver);
  scr_tempload();
}

void obj_gameover_init::onStep() {
  timer += 1;
  GameState& g = global();
  if (timer == kFreeTheMusic) snd_free_all();
  if (timer == kShowTheSoul) {
    if (engine::Instance* picture = game().world().find(bg)) picture->destroy();
    visible = true;
    x = g.heartx;
    y = g.hearty;
  }
  // The picture's sprite stays in the registry until the next game over
  // replaces it; the game lets go of it here.
  if (timer == kLetThePictureGo) g.screenshot = -1;
  if (timer == kCrack) {
    snd_play("snd_soul_crack");
    sprite_index = game().sprites().find("spr_heartbreak");
    x -= kCrackShift;
  }
  if (timer == kShatter) shatter();
  if (timer == kFadeOut) game().world().create<obj_fadeout>(0, 0);
  if (timer == kLeave) game().gotoRoom(kGameOverScreen);
  quickRetry();
}

void obj_gameover_init::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, Z_COUNT);
}

}  // namespace korvanith
