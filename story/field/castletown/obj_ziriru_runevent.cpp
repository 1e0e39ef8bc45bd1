/*
 * Shows a running hint once, unless the player has already run enough. onEndStep counts running
 * steps in runamt and then plays the table, which either opens message 130 or goes straight to
 * setting the done flag.
 */
#include "story/field/castletown/obj_ziriru_runevent.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_ziriru_runevent;

constexpr double kZiriruHero = 3;
constexpr double kRunFrames = 30;
constexpr double kHintBelow = 760;
// Must stay above 99, the number the table ends on, since only a lower con is played.
constexpr double kOff = 999;

}  // namespace

void obj_ziriru_runevent::onCreate() {
  const GameState& g = global();
  if (sprite_index != engine::kNoSprite) image_speed = 0.2;
  con = 0;
  runamt = 0;
  // The hint needs hero 3 in the second party slot and a flag not yet set.
  if (!engine::req(g.char_[1], kZiriruHero) || engine::req(g.flag[flags::kRunningHintDone], 1)) con = kOff;
}

const scene::Scene& obj_ziriru_runevent::hint() {
  using namespace scene;
  static const Scene kHint{{
      {0, {}, until([](Context& c) { return ranEnough(c) || hintDue(c); }), pick([](Context& c) {
         // Either test can end the wait, so this asks again which it was; 30 running steps win
         // even below y 760.
         return ranEnough(c) ? to(98) : to(1);
       })},
      {1,
       {holdPlayer(),
        [](Context&) {
          GameState& g = global();
          g.fc = 2;
          g.fe = 0;
          g.typer = 31;
        },
        message(130)},
       to(2)},
      {2, {}, noBox(), {freePlayer()}, to(98)},
      {98, {setFlag(flags::kRunningHintDone, 1)}, to(99)},
  }};
  return kHint;
}

bool obj_ziriru_runevent::ranEnough(scene::Context& c) { return c.as<Self>().runamt >= kRunFrames; }

bool obj_ziriru_runevent::hintDue(scene::Context& c) {
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  return p && p->y > kHintBelow && engine::req(global().interact, 0);
}

void obj_ziriru_runevent::onEndStep() {
  const obj_mainchara* p = game().world().first<obj_mainchara>();
  if (!p) return;
  // Running steps add up across pauses, and counting before the table is played lets the 30th
  // count at once.
  if (engine::req(p->runmove, 1)) runamt += 1;
  if (engine::rlt(con, kOff)) playScene(hint());
}

void obj_ziriru_runevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, runamt);
}

ENGINE_REGISTER_OBJECT(obj_ziriru_runevent);

}  // namespace korvanith
