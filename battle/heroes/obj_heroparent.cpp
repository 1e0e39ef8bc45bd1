#include "battle/heroes/obj_heroparent.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/heroes/spell_effects.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_heroparent);
ENGINE_REGISTER_OBJECT(obj_herodava);
ENGINE_REGISTER_OBJECT(obj_herozared);
ENGINE_REGISTER_OBJECT(obj_heroziriru);

namespace {

constexpr double kEffectFrame = 15;  // frames into a cast or item when its effect applies

void dress(obj_heroparent& hero, const char* sprite) {
  hero.sprite_index = hero.game().sprites().find(sprite);
  hero.image_speed = 0;
  hero.image_xscale = hero.image_yscale = 2;
  hero.mywidth = hero.spriteWidth();
  hero.myheight = hero.spriteHeight();
}

}  // namespace

void obj_heroparent::onCreate() { state = herostate::kIdle; }

void obj_herodava::onCreate() {
  obj_heroparent::onCreate();
  dress(*this, "spr_davab_idle");
}

void obj_herozared::onCreate() {
  obj_heroparent::onCreate();
  dress(*this, "spr_zaredb_attack");
}

void obj_heroziriru::onCreate() {
  obj_heroparent::onCreate();
  dress(*this, "spr_zirirub_idle");
}

void obj_heroparent::onStep() {
  if (!engine::req(state, herostate::kCast) && !engine::req(state, herostate::kItem)) return;
  statetimer += 1;
  if (!engine::req(statetimer, kEffectFrame)) return;
  const auto slot = static_cast<std::size_t>(engine::clamp(myself, 0, 2));
  if (scr_monsterpop() > 0) scr_spell(battle().charspecial[slot], myself);
  state = herostate::kIdle;
  statetimer = 0;
}

void setAllHeroStates(double s) {
  engine::Game::current().world().with<obj_heroparent>([s](obj_heroparent& hero) {
    hero.state = s;
    hero.statetimer = 0;
    hero.hurt = 0;
  });
}

}  // namespace korvanith
