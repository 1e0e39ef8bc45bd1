/*
 * Passes a field bullet's user event 5 to one function shared by all bullets, so the damage code
 * can stay in a higher layer.
 */
#include "overworld/field_kinds.hpp"

#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {
namespace {

constexpr int kHitEvent = 5;
// The constant null is in place before any start-up code runs, so a function installed during
// start-up is not overwritten.
FieldBulletHit installedHit = nullptr;

}  // namespace

// A later call replaces the earlier function, and null turns hits off again.
void installFieldBulletHit(FieldBulletHit hit) { installedHit = hit; }

void obj_overworldbulletparent::onUser(int index) {
  if (index == kHitEvent && installedHit) installedHit(*this);
}

void obj_overworldheart::onCreate() { sprite_index = game().sprites().get("spr_heart"); }

void obj_overworldbulletparent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, active);
  ENGINE_FIELD(v, damage);
  ENGINE_FIELD(v, target);
}

ENGINE_REGISTER_OBJECT(obj_backgrounderparent);
ENGINE_REGISTER_OBJECT(obj_overworldbulletparent);
ENGINE_REGISTER_OBJECT(obj_overworldheart);

}  // namespace korvanith
