/*
 * Darkens the forest as the player crosses trigger lines, and puts up a wall that can come with a
 * tree. Each step a trigger passes the position of a touching player to `crossTest`, which keeps
 * the last side in `last_touched`, and a touch that counts goes on to `qualify`. That method
 * reaches beyond its own trigger: it arms the others and raises a value on the redozes. The
 * blocker does its work at creation, where a story flag decides whether wall and tree remain.
 */
#include "overworld/puzzles/area5/obj_forest_area5_puzzle.hpp"

#include <algorithm>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/effects/effects_blocktree.hpp"
#include "overworld/named_objects.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/puzzle_common.hpp"
#include "overworld/walls.hpp"

namespace korvanith {
namespace {

constexpr double kLowerPlacement = 500;  // placed at or below: a vertical line
constexpr double kLineOffset = 200;
constexpr double kTreeLeft = 40, kTreeUp = 120;
constexpr const char* kDarkWay = "room_forest_area5";
constexpr const char* kRedoze = "obj_darkredoze_ow";

}  // namespace

void obj_forest_area5_puzzle::onCreate() {
  sprite_index = game().sprites().get("spr_solidblock");
  visible = false;
  // The placement fixes the kind of line once: a trigger at y 300 watches the horizontal line y
  // 500, and one at x 300, y 600 the vertical line x 500.
  type = y < kLowerPlacement ? 0 : 1;
  last_touched = area5::kDisarmed;
}

// A touch counts when the side differs from the remembered one, so staying on one side counts
// once. With the line at 500 and `kAbove` remembered, y 520 returns true and stores `kBelow`; y
// 530 in the next step returns false.
bool obj_forest_area5_puzzle::crossTest(double playerX, double playerY) {
  if (engine::req(type, 0)) {
    const double line = y + kLineOffset;
    if (playerY >= line && !engine::req(last_touched, area5::kBelow)) {
      last_touched = area5::kBelow;
      return true;
    }
    if (playerY <= line && !engine::req(last_touched, area5::kAbove)) {
      last_touched = area5::kAbove;
      return true;
    }
    return false;
  }
  // A vertical line has to be armed by another trigger first. A horizontal one has no such test,
  // so it can start the chain.
  if (engine::req(last_touched, area5::kDisarmed)) return false;
  const double line = x + kLineOffset;
  if (playerX >= line && !engine::req(last_touched, area5::kRight)) {
    last_touched = area5::kRight;
    return true;
  }
  if (playerX <= line && !engine::req(last_touched, area5::kLeft)) {
    last_touched = area5::kLeft;
    return true;
  }
  return false;
}

void obj_forest_area5_puzzle::onStep() {
  obj_mainchara* player = game().world().first<obj_mainchara>();
  if (!player) return;
  // This comes before the overlap test, so triggers far from the player are disarmed as well.
  if (engine::req(player->battlealpha, 0)) last_touched = area5::kDisarmed;
  if (!game().collision().overlaps(*this, x, y, *player)) return;
  if (crossTest(player->x, player->y)) qualify();
}

void obj_forest_area5_puzzle::qualify() {
  game().world().with<obj_forest_area5_puzzle>([](obj_forest_area5_puzzle& t) {
    // The trigger just crossed already holds a side, so it is left alone and does not count again
    // for the same side.
    if (engine::req(t.last_touched, area5::kDisarmed)) t.last_touched = area5::kArmed;
  });
  // A missing value counts as the darkest, so without one there is neither a sound nor a change.
  // The same return keeps later crossings silent once the limit is reached.
  const double now = sceneField(kRedoze, "max_battlealpha").value_or(area5::kDarkestAlpha);
  if (!engine::rlt(now, area5::kDarkestAlpha)) return;
  snd_play(kPuzzleFlapSound);
  withNamed(kRedoze, [](engine::Instance& r) {
    const double was = namedField(r, "max_battlealpha").value_or(1);
    // The cap cuts the last rise short: 1.85 plus 0.12 would be 1.97 and becomes 1.9.
    setNamedField(r, "max_battlealpha", std::min(area5::kDarkestAlpha, was + area5::kDarkerBy));
  });
}

void obj_forest_area5_puzzle::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, last_touched);
}

void obj_tempblock_room::onCreate() {
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_solidblock");
  visible = false;
  auto* wall = g.world().create<obj_soliddark>(x, y);
  wall->image_xscale = image_xscale;
  wall->image_yscale = image_yscale;
  block = wall->id;
  // In other rooms the wall stands alone, and `talkto` and `tree` stay `kNoone`.
  if (g.roomName() == kDarkWay) {
    if (engine::Instance* readable = createNamed("obj_readable_room1", x, y)) {
      readable->image_xscale = image_xscale;
      readable->image_yscale = image_yscale;
      talkto = readable->id;
    }
    auto* t = g.world().create<obj_blocktree_bg>(x - kTreeLeft, y - kTreeUp);
    scr_depth(*t);
    tree = t->id;
  }
  if (engine::truthy(global().flag[flags::kFallenTree])) {
    // Wall and tree were made above in any case and are taken away here; both ids are then cleared
    // so that they do not name destroyed instances.
    for (engine::InstanceId gone : {tree, block})
      if (engine::Instance* i = g.world().find(gone)) i->destroy();
    tree = block = engine::kNoone;
  }
}

void obj_tempblock_room::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, block);
  ENGINE_FIELD(v, talkto);
  ENGINE_FIELD(v, tree);
}

ENGINE_REGISTER_OBJECT(obj_forest_area5_puzzle);
ENGINE_REGISTER_OBJECT(obj_tempblock_room);

}  // namespace korvanith
