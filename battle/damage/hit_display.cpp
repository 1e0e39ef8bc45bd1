/*
 * Turns a hit into what is seen on a body, which is looked up by instance id at each call, so a
 * body that has gone is skipped. Battle heroes are written through their own fields and other
 * bodies through fields found by name. Both kinds of number are placed by one helper, which
 * differs only in whether it stacks them.
 */
#include "battle/damage/hit_display.hpp"

#include "battle/display/obj_dmgwriter.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "overworld/named_objects.hpp"

namespace korvanith {
namespace {

constexpr double kNumberAbove = 24, kStackStep = 20;

engine::Instance* bodyOf(double body) {
  return engine::Game::current().world().find(static_cast<engine::InstanceId>(body));
}

// A number writer over the body, raised by 20 for each of `stacked` numbers.
obj_dmgwriter* numberOver(double body, bool stacked) {
  engine::Instance* b = bodyOf(body);
  if (!b) return nullptr;
  double height = 0, tu = 0;
  if (auto* hero = dynamic_cast<obj_heroparent*>(b)) {
    height = hero->myheight;
    tu = hero->tu;
  } else {
    // A body without one of these fields counts it as 0, so its number is still placed.
    height = namedField(*b, "myheight").value_or(0);
    tu = namedField(*b, "tu").value_or(0);
  }
  // A smaller y is higher up, so the rise is subtracted. For a body at y 200 with height 50 and
  // `tu` 2, a stacked number goes to 200 + 50 - 64 = 186 and an unstacked one to 226.
  const double above = kNumberAbove + (stacked ? kStackStep * tu : 0);
  return b->game().world().create<obj_dmgwriter>(b->x, b->y + height - above);
}

}  // namespace

void showHurtPose(double body) {
  engine::Instance* b = bodyOf(body);
  if (!b) return;
  if (auto* hero = dynamic_cast<obj_heroparent*>(b)) {
    hero->hurt = 1;
    hero->hurttimer = 0;
    return;
  }
  setNamedField(*b, "hurt", 1);
  setNamedField(*b, "hurttimer", 0);
}

void showAtFullBrightness(double body) {
  engine::Instance* b = bodyOf(body);
  if (!b) return;
  b->image_blend = engine::kWhite;
  // Only battle heroes have `darkify` cleared here; another body gets just the white blend.
  if (auto* hero = dynamic_cast<obj_heroparent*>(b)) hero->darkify = 0;
}

void fadeShownNumbers() {
  engine::Game::current().world().with<obj_dmgwriter>([](obj_dmgwriter& number) {
    // A number whose `delaytimer` is still below 1 is left alone.
    if (number.delaytimer >= 1) number.killactive = 1;
  });
}

engine::Instance* makeHitNumber(double body, double amount, bool down) {
  obj_dmgwriter* number = numberOver(body, false);
  if (!number) return nullptr;
  number->damage = amount;
  number->type = down ? numbertype::kDown : numbertype::kHeroHurt;
  return number;
}

obj_dmgwriter* scr_dmgwriter_selfchar(double body) { return numberOver(body, true); }

}  // namespace korvanith
