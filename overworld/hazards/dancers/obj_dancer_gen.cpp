/*
 * Runs the dancers' rooms in two halves: the step decides from the player's position whether
 * battle mode is on, and the draw lets `battlealpha` follow that mode and darkens the room to
 * match. The light fairies are fed in the step, from the value the last draw left.
 */
#include <string>
#include <vector>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/hazards/dancers/obj_scissordancer.hpp"
#include "overworld/hazards/field_bodies.hpp"
#include "overworld/hazards/field_darkness.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr double kCap = 0.5;
constexpr double kFadedLayer = 777777;
constexpr double kDance = 5;  // the first dancers' room: every row glides at 5

// Dancer i stands at x + dx * i, y + dy * i. The first row, five from (320, 160) with dy 80, so
// fills y 160, 240, 320, 400 and 480, all gliding up.
struct Row {
  int count;
  double x, y, dx, dy;  // the first dancer, and the step to the next
  double hspeed, vspeed;
};

// The dancers of the first dancers' room.
const Row kRows[] = {
    {5, 320, 160, 0, 80, 0, -kDance}, {4, 520, 450, 80, 0, -kDance, 0}, {2, 500, 170, 0, -80, 0, kDance},
    {4, 960, 440, 0, -80, 0, kDance}, {4, 960, 40, 0, -80, 0, kDance},  {1, 280, 830, 0, 0, 0, -kDance},
    {1, 580, 820, 0, 0, kDance, 0},   {1, 590, 1050, 0, 0, 0, kDance},  {1, 290, 1060, 0, 0, -kDance, 0},
};

}  // namespace

std::vector<obj_dancer_gen::Area> obj_dancer_gen::areasOf(const std::string& room) {
  if (room == "room_cc_4f") return {{260, 1120, 40, 820}};
  return {{120, 760, 100, 580}, {880, 1360, 360, 880}, {200, 760, 720, 1360}};
}

void obj_dancer_gen::onCreate() {
  const std::string& room = game().roomName();
  depth = kDarknessDepth;
  setFieldBodies();
  if (room == "room_forest_dancers1" || room == "room_cc_4f") {
    tiledepth = kFadedLayer;
    // The layer starts hidden here because darkenerFrame writes its alpha only in frames where the
    // darkness changes.
    setTileLayerAlpha(tiledepth, 0);
  }
  if (room == "room_forest_dancers1") makeDancers();
}

void obj_dancer_gen::makeDancers() {
  for (const Row& r : kRows)
    for (int i = 0; i < r.count; ++i) {
      auto* d = game().world().create<obj_scissordancer>(r.x + r.dx * i, r.y + r.dy * i);
      // Both speeds are written, zeros included, to replace the upward glide of 6 that the dancer
      // gives itself in onCreate.
      d->setHspeed(r.hspeed);
      d->setVspeed(r.vspeed);
    }
}

void obj_dancer_gen::onStep() {
  setFairyFactor(battlealpha);
  obj_mainchara* p = fieldPlayer();
  if (!p) return;
  // Cleared first, so that leaving the last area switches battle mode off.
  p->battlemode = 0;
  for (const Area& a : areasOf(game().roomName()))
    if (p->x > a.left && p->x < a.right && p->y > a.top && p->y < a.bottom) p->battlemode = 1;
}

void obj_dancer_gen::onDraw() { darkenerFrame(battlealpha, kCap, tiledepth); }

void obj_dancer_gen::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, battlealpha);
  ENGINE_FIELD(v, tiledepth);
}

ENGINE_REGISTER_OBJECT(obj_dancer_gen);

}  // namespace korvanith
