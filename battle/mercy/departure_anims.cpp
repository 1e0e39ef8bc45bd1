#include "battle/mercy/departure_anims.hpp"

#include "battle/enemy_contract.hpp"
#include "battle/mercy/particles.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "overworld/actor_scripts.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_spareanim);
ENGINE_REGISTER_OBJECT(obj_defeatanim);

namespace {

// The spare animation, by its frame t.
constexpr double kWhitenUntil = 5, kStarsFrom = 1, kStarsUntil = 5, kStarsPerFrame = 2;
// Opacity starts at 2, so a star looks solid for its first ten fades of 0.1 and is gone after
// about twenty.
constexpr double kStarScale = 2, kStarAnimation = 0.25, kStarAlpha = 2, kStarThrow = 3, kStarPull = 0.5;
constexpr double kStarTurn = 10, kStarFade = 0.1, kStarsFadeUntil = 30;
constexpr double kSlideFrom = 6, kSlideUntil = 26, kFadeoutFrom = 9, kFadeoutLast = 30;
// The run-away, by its frames g and t.
constexpr double kStreakFrom = 15, kStreakLast = 15, kStreakCopies = 80, kStreakStep = 4;
constexpr double kSweatOffset = 6, kSweatFirstUntil = 5, kSweatAgainFrom = 9, kSweatAgainUntil = 13;

// Fog replaces the sprite's own colours with flat white. It must be switched off again here, or
// whatever is drawn next would come out white too. The clamp lets callers pass fades that run
// below 0.
void drawWhite(engine::Graphics& gfx, const engine::Instance& self, double atX, double alpha) {
  gfx.setFog(true, engine::kWhite);
  gfx.drawSpriteExt(self.sprite_index, self.image_index, atX, self.y, self.image_xscale, self.image_yscale, 0,
                    engine::kWhite, engine::clamp(alpha, 0, 1));
  gfx.setFog(false, engine::kWhite);
}

template <typename Anim>
Anim* copyOf(obj_monsterparent& self, engine::SpriteIndex sprite) {
  auto* anim = self.game().world().create<Anim>(self.x, self.y, self.depth);
  anim->sprite_index = sprite;
  anim->image_index = 0;
  anim->image_speed = 0;
  anim->image_xscale = self.image_xscale;
  anim->image_yscale = self.image_yscale;
  return anim;
}

}  // namespace

obj_spareanim* scr_spareanim(obj_monsterparent& self) { return copyOf<obj_spareanim>(self, self.sparedsprite); }

// The copy is made before the enemy is destroyed because it reads the enemy's fields.
// scr_spareanim, by contrast, leaves the enemy in place.
obj_defeatanim* scr_defeatrun(obj_monsterparent& self) {
  obj_defeatanim* anim = copyOf<obj_defeatanim>(self, self.hurtsprite);
  self.destroy();
  return anim;
}

// Stopping the sound first makes a second spare restart it instead of layering two copies.
void obj_spareanim::onCreate() {
  image_speed = 0;
  snd_stop("snd_spare");
  snd_play("snd_spare");
}

void obj_spareanim::stepStars() {
  engine::World& world = game().world();
  if (t >= kStarsFrom && t <= kStarsUntil) {
    engine::Random& rng = game().random();
    for (int i = 0; i < kStarsPerFrame; ++i) {
      auto* star = world.create<obj_marker>(x + rng.random(spriteWidth()), y + rng.random(spriteHeight()), depth - 1);
      star->sprite_index = game().sprites().get("spr_sparestar_anim");
      star->image_speed = kStarAnimation;
      star->image_xscale = star->image_yscale = kStarScale;
      star->image_alpha = kStarAlpha;
      star->setHspeed(-kStarThrow);
      star->gravity = kStarPull;
      star->gravity_direction = 0;
      stars.push_back(star->id);
    }
  }
  // Frame 5 both makes the last two stars and starts the fade. From 5 to 30 there are 26 fades,
  // more than the twenty or so a star needs.
  if (t >= kStarsUntil && t <= kStarsFadeUntil) turnAndFade(stars, kStarTurn, kStarFade);
}

void obj_spareanim::onDraw() {
  if (engine::Graphics* gfx = game().graphics(); gfx && game().sprites().valid(sprite_index)) {
    if (t < kWhitenUntil)
      gfx->drawSpriteExt(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, engine::kWhite, 1);
    // The white overlay grows from 0 at t 0 to full at t 5. That is one frame longer than the
    // sprite beneath is drawn, so at t 5 there is just a white shape.
    if (t < kWhitenUntil + 1) drawWhite(*gfx, *this, x, t / kWhitenUntil);
    if (t >= kSlideFrom && t <= kSlideUntil) {
      // With a from 0 to 20 the copies move 4 and 8 pixels a frame. The near one fades out at a
      // 17.5, the far one at a 12; past that the clamp holds them at 0.
      drawWhite(*gfx, *this, x + 4 * a, 0.7 - a / 25);
      drawWhite(*gfx, *this, x + 8 * a, 0.4 - a / 30);
    }
  }
  stepStars();
  if (t >= kSlideFrom && t <= kSlideUntil) a += 1;
  // The count goes from 1 at t 9 to 30 at t 38, so the instance outlives both the slide and the
  // stars.
  if (t >= kFadeoutFrom) fadeout += 1;
  t += 1;
  if (fadeout >= kFadeoutLast) destroy();
}

void obj_spareanim::onDestroy() { removeAll(stars); }

void obj_spareanim::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, t);
  ENGINE_FIELD(v, a);
  ENGINE_FIELD(v, fadeout);
}

void obj_defeatanim::onCreate() {
  image_speed = 0;
  snd_play("snd_defeatrun");
}

void obj_defeatanim::onDraw() {
  if (engine::Graphics* gfx = game().graphics(); gfx && game().sprites().valid(sprite_index)) {
    if (engine::req(t, 0))
      gfx->drawSpriteExt(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, engine::kWhite, 1);
    if (g <= kSweatFirstUntil || (g >= kSweatAgainFrom && g <= kSweatAgainUntil))
      gfx->drawSpriteExt(game().sprites().get("spr_defeatsweat"), 0, x - kSweatOffset, y - kSweatOffset, image_xscale,
                         image_yscale, 0, engine::kWhite, 1);
    // 81 overlapping copies reach 320 pixels to the right, the farther ones more opaque. At t 1
    // the opacity runs from 0.275 at the enemy to 0.675 at the far end; by t 7 even the last copy
    // is at 0.
    if (t >= 1)
      for (double i = 0; i <= kStreakCopies; i += 1)
        gfx->drawSpriteExt(sprite_index, image_index, x + kStreakStep * i, y, image_xscale, image_yscale, 0,
                           engine::kWhite, engine::clamp(0.4 - t / 8 + i / 200, 0, 1));
  }
  g += 1;
  // g reaches 15 in the fifteenth draw and t becomes 1 in that same call, so the standing pose is
  // drawn 15 times. t reaches 15 when g is 29, which ends it.
  if (g >= kStreakFrom) t += 1;
  if (t >= kStreakLast) destroy();
}

void obj_defeatanim::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, g);
  ENGINE_FIELD(v, t);
}

}  // namespace korvanith
