/*
 * Steps through the King's attacks without the fight's turns: in debug mode, Enter launches the
 * next one through the same launchKingAttack() the boss uses, marked as a preview. The field
 * `active` is the gate, 1 while a new attack may start and 0 from the launch on. Attacks made by a
 * spawner also start a timer here, which clears the battle objects when it runs out and opens the
 * gate again. The drawing adds the attack counter and, while a chain thrower exists, its position.
 */
#include <string>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/obj_heart.hpp"
#include "bosses/king/king_attacks.hpp"
#include "bosses/king/king_bosses.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/input/input.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_king_body);

namespace {

constexpr double kAtX = 470, kAtY = 70;
constexpr double kAnimSpeed = 0.334;
// Launches 1 to 11 play the attacks in order; from the twelfth on, one of 7 to 11 is drawn at
// random.
constexpr int kInOrder = 11;
// Red is in the low byte, so 0x00FFFF is full red plus full green.
constexpr uint32_t kDarkGreen = 0x008000, kYellow = 0x00FFFF;

double spawnerTimeOf(int attack) {
  switch (attack) {
    case 3:
      return 200;
    case 7:
      return 220;
    default:
      return 190;
  }
}

}  // namespace

void obj_king_body::onCreate() {
  x = game().room().view.x + kAtX;
  y = game().room().view.y + kAtY;
  sprite_index = game().sprites().find("spr_chainking_idle");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = kAnimSpeed;
}

void obj_king_body::onStep() {
  engine::World& world = game().world();
  const engine::Input* input = game().input();
  const bool enter = input && input->keyDown(engine::vk::kEnter);
  if (enter && engine::req(active, 1) && scr_debug()) {
    attackno += 1;
    active = 0;
    attack = attackno <= kInOrder ? attackno : game().random().choose({7.0, 8.0, 9.0, 10.0, 11.0});
    // A bouncing box's soul outlives its attack: the next attack makes its own.
    world.with<obj_heart>([](obj_heart& soul) { soul.destroy(); });
    const KingAttack& a = kingAttack(static_cast<int>(attack));
    KingLaunch how;
    how.viewX = game().room().view.x;
    how.viewY = game().room().view.y;
    how.makerX = x;
    how.makerY = y;
    how.preview = true;
    launchKingAttack(a, how);
    if (a.maker == KingMaker::kChainThrower) visible = false;
    if (a.maker == KingMaker::kSpawner) {
      timeruse = 1;
      faketimer = 0;
      faketimermax = spawnerTimeOf(static_cast<int>(attack));
    }
    if (engine::Trace* t = engine::activeTrace()) t->emit("king_preview", {{"attackno", attackno}, {"attack", attack}});
  }
  // This block runs after the launch, so the launching step already counts as 1: a limit of 190 is
  // reached 189 steps later.
  if (engine::req(timeruse, 1)) {
    faketimer += 1;
    if (faketimer >= faketimermax) {
      world.with<obj_bulletparent>([](obj_bulletparent& b) { b.destroy(); });
      world.with<obj_dbulletcontroller>([](obj_dbulletcontroller& s) { s.destroy(); });
      // The box is switched to its shrinking state instead of being destroyed like the bullets,
      // controllers and soul around it.
      world.with<obj_growtangle>([](obj_growtangle& box) { box.growcon = growcon::kShrinking; });
      world.with<obj_heart>([](obj_heart& soul) { soul.destroy(); });
      timeruse = 0;
      active = 1;
    }
  }
}

void obj_king_body::onDraw() {
  drawSelf();
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  gfx->setColour(kDarkGreen);
  gfx->drawText(0, 0, std::to_string(static_cast<int>(attackno)));
  if (const obj_chainking* thrower = game().world().first<obj_chainking>()) {
    gfx->setColour(kYellow);
    gfx->drawText(0, 40, std::to_string(thrower->x));
    gfx->drawText(0, 60, std::to_string(thrower->y));
  }
  // The colour stays set on the graphics object, so white is put back for whatever draws next.
  gfx->setColour(engine::kWhite);
}

void obj_king_body::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, attackno);
  ENGINE_FIELD(v, attack);
  ENGINE_FIELD(v, active);
  ENGINE_FIELD(v, timeruse);
  ENGINE_FIELD(v, faketimer);
}

}  // namespace korvanith
