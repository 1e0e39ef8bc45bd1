/*
 * Runs one attack pattern per step, chosen by `type` from a regular and an optional table, and
 * keeps the values its bullets inherit. Creation measures the enemies and the box once; after that
 * each step raises `btimer` and calls the pattern functions, which spawn, reset the count and may
 * change `type` or destroy the dispatcher. Destruction clears what the finale left behind.
 */
#include "battle/patterns/obj_dbulletcontroller.hpp"

#include <string>

#include "battle/display/monster_departure.hpp"
#include "battle/patterns/patterns.hpp"
#include "battle/soul/bullet_box.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dbulletcontroller);

namespace {
constexpr double kRatioOfTwo = 1.6, kRatioOfThree = 2.3;
constexpr double kNoBoxTop = 150, kNoBoxBottom = 280;
}  // namespace

// Defaults for the values inherited from BulletValues; whoever creates the dispatcher can
// overwrite them afterwards.
obj_dbulletcontroller::obj_dbulletcontroller() {
  damage = 100;
  target = 0;
  grazepoints = 1;
  timepoints = 1;
  inv = 60;
}

void obj_dbulletcontroller::onCreate() {
  visible = false;
  const double enemies = scr_monsterpop();
  ratio = enemies >= 3 ? kRatioOfThree : enemies >= 2 ? kRatioOfTwo : 1;
  // The box is still growing now, so the span is a little short of the full box.
  miny = kNoBoxTop;
  maxy = kNoBoxBottom;
  if (const obj_growtangle* box = game().world().first<obj_growtangle>()) {
    const engine::Rect bounds = game().collision().bounds(*box);
    // Empty bounds leave the fixed span of 150 to 280 in place, as does having no box.
    if (!bounds.empty()) {
      miny = bounds.top;
      maxy = bounds.bottom;
    }
  }
}

void obj_dbulletcontroller::onStep() {
  btimer += 1;
  const PatternStep regular = regularPattern(type);
  const PatternStep optional = virerPattern(type);
  if (!regular && !optional) {
    // An enemy asked for a pattern there is none of: say so once, not every frame.
    const std::string number = engine::asString(engine::Value(type));
    // The key contains the number, so each unknown type is logged once.
    engine::logOnce("pattern " + number, "battle: there is no attack pattern " + number + "; nothing is made");
    return;
  }
  if (regular) regular(*this);
  // A regular pattern may have destroyed the dispatcher, as carrotThrower does, so nothing more
  // may run on it then.
  if (!alive() || !engine::req(virer, 1) || !optional) return;
  // The step above may have turned the dispatcher into another pattern.
  if (PatternStep step = virerPattern(type)) step(*this);
}

void obj_dbulletcontroller::onDestroy() {
  for (engine::InstanceId cover : {blackcover, whitecover})
    if (engine::Instance* c = game().world().find(cover)) c->destroy();
  snd_stop(rumble);
}

// Makes these fields reachable by name; the finale's counters and `lastcolumn` are not among them.
void obj_dbulletcontroller::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, damage);
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, grazepoints);
  ENGINE_FIELD(v, timepoints);
  ENGINE_FIELD(v, inv);
  ENGINE_FIELD(v, btimer);
  ENGINE_FIELD(v, ratio);
  ENGINE_FIELD(v, side);
  ENGINE_FIELD(v, difficulty);
  ENGINE_FIELD(v, made);
  ENGINE_FIELD(v, special);
  ENGINE_FIELD(v, virer);
  ENGINE_FIELD(v, miny);
  ENGINE_FIELD(v, maxy);
}

}  // namespace korvanith
