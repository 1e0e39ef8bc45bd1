/*
 * Spins an arm of diamonds round an eye and lets one redoze run the room's darkness. The first
 * step makes the diamonds at the eye, the following ones grow the radius unit `eyer` until the arm
 * is open, and from then on it sweeps; the diamonds are placed afresh in each step from `rot`,
 * `eyer` and `siner`. A redoze created while there is no other becomes the leader, which sets
 * battle mode for all of them and draws the darkness that follows it.
 */
#include "overworld/hazards/redoze/obj_darkredoze_ow.hpp"

#include <cmath>
#include <string>

#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/hazards/field_bodies.hpp"
#include "overworld/hazards/field_darkness.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr double kFadedLayer = 222222;
constexpr double kEyeOffset = 30;     // the eye's centre, right of and below the origin
constexpr double kOpenedRadius = 10;  // the radius unit grows while at most this
constexpr double kDiamondDamage = 16, kDiamondDepth = 200, kDiamondXScale = 0.7;
constexpr double kWholeParty = 3;
constexpr double kAnimateSpeed = 0.1;
constexpr double kCap = 0.5;
constexpr uint32_t kRed = 0x0000FF;

struct RoomSettings {
  double rotspeed, bmax, yrange;
  bool fades;
};

RoomSettings settingsOf(const std::string& room) {
  if (room == "room_forest_area2") return {4, 8, 240, true};
  if (room == "room_forest_area5") return {2.5, 11, 280, true};
  if (room == "room_cc_2f") return {3, 8, 280, true};
  return {4, 8, 240, false};
}

// Redozes that turn the other way, starting half a turn round.
bool turnsBack(const std::string& room, double x, double y, double roomWidth) {
  if (room == "room_forest_area2") return x >= roomWidth / 2;
  if (room == "room_cc_2f") return (x >= 800 && y <= 800) || (x <= 800 && y >= 800);
  return false;
}

}  // namespace

void obj_darkredoze_ow::onCreate() {
  engine::Game& g = game();
  setFieldBodies();
  boss = g.world().count<obj_darkredoze_ow>() == 1 ? 1 : 0;
  const RoomSettings s = settingsOf(g.roomName());
  rotspeed = s.rotspeed;
  bmax = s.bmax;
  yrange = s.yrange;
  if (turnsBack(g.roomName(), x, y, g.room().width)) {
    rotspeed = -rotspeed;
    rot = 180;
  }
  sprite_index = g.sprites().get("spr_darkredoze");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  // On the ground with the darkness, which the leader draws first.
  depth = kDarknessDepth;
  if (engine::truthy(boss)) {
    // A greater depth is drawn earlier: at 800001 the leader's rectangle lies under the redozes at
    // 800000.
    depth += 1;
    if (s.fades) {
      tiledepth = kFadedLayer;
      setTileLayerAlpha(tiledepth, 0);
    }
  }
}

double obj_darkredoze_ow::eyeX() const { return x + kEyeOffset; }
double obj_darkredoze_ow::eyeY() const { return y + kEyeOffset; }

// A `bmax` that rounds to 0 or less makes none, and onStep() then stays in the opening, as it
// waits for a filled list.
void obj_darkredoze_ow::makeDiamonds() {
  const int count = static_cast<int>(std::max(0.0, engine::round(bmax)));
  for (int i = 0; i < count; ++i) {
    auto* d = game().world().create<obj_overworldbulletparent>(eyeX(), eyeY(), kDiamondDepth);
    d->sprite_index = game().sprites().get("spr_diamondbullet");
    d->active = 1;
    d->target = kWholeParty;
    d->damage = kDiamondDamage;
    d->image_angle = rot - i;
    d->image_alpha = 0;
    d->image_xscale = kDiamondXScale;
    bullet.push_back(static_cast<double>(d->id));
  }
}

void obj_darkredoze_ow::placeDiamonds() {
  siner += engine::rgt(rotspeed, 0) ? 1 : -1;
  const double sway = std::sin(siner / 10);
  for (std::size_t i = 0; i < bullet.size(); ++i) {
    engine::Instance* d = game().world().find(static_cast<engine::InstanceId>(bullet[i]));
    // A destroyed diamond keeps its slot in the list, so the others hold their places in the arm
    // and no new ones are made.
    if (!d) continue;
    const double n = static_cast<double>(i);
    // Diamond n lags by twice the sway times n and sits 2 + 2n units out: with `eyer` at 11, the
    // eight of a `bmax` of 8 reach from 22 to 176 px, the outermost swaying up to 14 degrees
    // either way.
    const double dir = rot - sway * 2 * n;
    d->x = eyeX() + engine::lengthdirX(eyer * (2 + 2 * n), dir);
    d->y = eyeY() + engine::lengthdirY(eyer * (2 + 2 * n), dir);
    d->image_angle = rot - sway * 4 * n;
    // Alpha climbs by 0.1 a step during the opening, then shimmers between 0.6 and 1.
    d->image_alpha = engine::req(step, 0) ? eyer / 10 : 0.8 + 0.2 * std::sin((4 * n + siner) / 5);
  }
}

void obj_darkredoze_ow::switchBattleMode() {
  obj_mainchara* p = fieldPlayer();
  if (!p) return;
  bool inside = false;
  // The boxes are all tested before the mode is written; if each redoze wrote its own answer, the
  // last one to step would undo the others.
  game().world().with<obj_darkredoze_ow>([&](obj_darkredoze_ow& r) {
    if (std::fabs(p->x - r.x) < r.xrange && std::fabs(p->y - r.y) < r.yrange) inside = true;
  });
  p->battlemode = inside ? 1 : 0;
}

void obj_darkredoze_ow::onStep() {
  rot += rotspeed;
  if (engine::truthy(boss)) switchBattleMode();
  if (engine::req(step, 0)) {
    if (bullet.empty()) {
      makeDiamonds();
    } else if (engine::rle(eyer, kOpenedRadius)) {
      eyer += 1;
      // The opening takes eleven steps of growth: at 10 the unit still grows, and 11 ends it.
      if (engine::rgt(eyer, kOpenedRadius)) {
        step = 1;
        image_speed = kAnimateSpeed;
      }
    }
  }
  if (!bullet.empty()) placeDiamonds();
}

void obj_darkredoze_ow::onDraw() {
  if (engine::truthy(boss)) darkenerFrame(battlealpha, kCap, tiledepth, max_battlealpha);
  drawSelf();
  // The eye picture sits one unit from the centre along `rot`, half as far out as the first
  // diamond, so it points along the arm.
  game().drawSpriteExt(game().sprites().get("spr_darkredoze_eye"), 0, eyeX() + engine::lengthdirX(eyer, rot),
                       eyeY() + engine::lengthdirY(eyer, rot), image_xscale, image_yscale, 0, kRed, image_alpha);
}

void obj_darkredoze_ow::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, boss);
  ENGINE_FIELD(v, rot);
  ENGINE_FIELD(v, rotspeed);
  ENGINE_FIELD(v, bmax);
  ENGINE_FIELD(v, xrange);
  ENGINE_FIELD(v, yrange);
  ENGINE_FIELD(v, eyer);
  ENGINE_FIELD(v, step);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, battlealpha);
  ENGINE_FIELD(v, max_battlealpha);
  ENGINE_FIELD(v, tiledepth);
  ENGINE_FIELD(v, bullet);
}

ENGINE_REGISTER_OBJECT(obj_darkredoze_ow);

}  // namespace korvanith
