/*
 * Gives room decorations their sprites on creation and lets the moving ones run on counters of
 * their own. A step or draw handler advances the counter and feeds it to a sine or a frame number,
 * so a look progresses as often as its handler runs. The grass and wave draws take their formulas
 * from two free functions, called per cell and per pixel column. The painting and the wobbling
 * thing each set a flag at their first trigger and ignore later ones.
 */
#include "overworld/effects/effects_props.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

namespace {
void darkScale(engine::Instance& self) {
  self.image_xscale = kDarkWorldScale;
  self.image_yscale = kDarkWorldScale;
}
}  // namespace

void obj_castle_torch::onCreate() {
  darkScale(*this);
  image_speed = 0.2;
  engine::Game& g = game();
  const int castle = g.roomOrder().find("room_cc_1f");
  // A negative index would compare below every room, so without the first test a failed lookup
  // would turn every torch white.
  const bool white = castle >= 0 && g.roomIndex() >= castle;
  sprite_index = g.sprites().get(white ? "spr_castle_torch_white" : "spr_castle_torch");
}

void obj_castle_house::onCreate() {
  darkScale(*this);
  sprite_index = game().sprites().get("spr_castle_house");
  image_speed = 0;
  // The two tests add up: a house at y 600 in the right half moves on by 2 + 1 = 3 frames. With
  // image_speed 0 it then stays on that frame.
  if (y >= 560) image_index += 2;
  if (x >= game().room().width / 2) image_index += 1;
  scr_depth(*this);
}

void obj_bluhpainting::onCreate() {
  obj_interactablesolid::onCreate();
  darkScale(*this);
  sprite_index = game().sprites().get("spr_bluhpainting");
  image_index = 0;
  visible = true;
}

void obj_bluhpainting::onUser(int index) {
  // A set mark returns before the sound, so a second examination, or one after a scene has set the
  // mark, changes nothing.
  if (index != 0 || engine::truthy(bluh)) return;
  bluh = 1;
  snd_play("snd_bluh_mark");
  image_index = 1;
}

void obj_lightfairy::onCreate() {
  sprite_index = game().sprites().get("spr_lightfairy");
  image_speed = 0.1;
  engine::Random& r = game().random();
  // The random start puts fairies out of step with each other. Separate divisors for x and y keep
  // the two sways from running together, so the path is usually a loose curve instead of a
  // straight line.
  siner = r.random(6000);
  sinx = r.randomRange(18, 33);
  siny = r.randomRange(18, 33);
  period = r.randomRange(0.5, 1.5);
}

void obj_lightfairy::onStep() {
  x += std::sin(siner / sinx) * period;
  y += std::sin(siner / siny) * period;
  siner += 1;
}

void obj_lightfairy::onDraw() {
  // The sine is negative for half of its cycle of about 163 steps, so with a positive factor a
  // fairy glows for some 82 steps and is then not drawn for as long. A factor of 0 hides it
  // throughout.
  const double alpha = std::sin(siner / 26) * factor;
  if (!(alpha > 0)) return;
  // Swings between 2 and 4 times the sprite's size.
  const double scale = 3 + std::sin(siner / 12);
  game().drawSpriteExt(sprite_index, siner / 10, x, y, scale, scale, 0, 0xFFFFFF, alpha);
}

void obj_purplegrass::onCreate() {
  sprite_index = game().sprites().get("spr_purplegrass");
  image_speed = 0;
}

double purpleGrassFrame(double f, double x, double y, int i, int j) {
  // One cell right or down is 0.125 frames ahead, the same as 40 pixels of patch position (40 /
  // 320), so the wave runs on without a seam between adjoining patches. With f 1, x 320, y 0 and
  // cell (1, 1) the frame is 1 + 1 + 0 + 0.25 = 2.25.
  return f + x / 320 + y / 320 + (i + j) * 0.125;
}

void obj_purplegrass::onDraw() {
  // The scale the room placed is the size of the patch; the cells draw unscaled.
  const int across = static_cast<int>(std::floor(std::fabs(image_xscale)));
  // The sign is dropped and fractions are cut off: a scale of -2.7 gives two cells, and one below
  // 1 gives none.
  const int down = static_cast<int>(std::floor(std::fabs(image_yscale)));
  f += 0.2;
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < down; ++j)
      game().drawSpriteExt(sprite_index, purpleGrassFrame(f, x, y, i, j), x + 40 * i, y + 40 * j, 1, 1, 0,
                           image_blend, image_alpha);
}

void obj_wave_fx::onCreate() { sprite_index = game().sprites().get("spr_wave_fx"); }

// The sway is at most 2 pixels either way. Because w and i are added, raising w by 1 gives a
// column the sway its right neighbour had, so the ripple travels left.
double waveColumnX(double x, double w, int i) { return x + i + 2 * std::sin((w + i) / 30); }

void obj_wave_fx::onDraw() {
  drawSelf();
  // Counts before the checks below, so the wave keeps its pace even when there is no graphics
  // object to draw with.
  w += 1;
  engine::Graphics* gfx = game().graphics();
  if (!gfx || !game().sprites().valid(sprite_index)) return;
  const engine::SpriteInfo& info = game().sprites().info(sprite_index);
  for (int i = 0; i < info.width; ++i)
    gfx->drawSpritePart(sprite_index, 0, i, 0, 1, info.height, waveColumnX(x, w, i), y, 1, 1, image_blend,
                        image_alpha);
}

void obj_wobblything::onCreate() {
  darkScale(*this);
  sprite_index = game().sprites().get("spr_wobblything");
  image_speed = 0;
  scr_depth(*this);
}

void obj_wobblything::onStep() {
  // Without this return the sound would start again on every step the player stays in range.
  if (engine::truthy(wobbling)) return;
  const obj_mainchara* player = game().world().first<obj_mainchara>();
  if (!player || !(player->x > x - 10 && player->x < x + 50)) return;
  wobbling = 1;
  const double voice = snd_play("snd_wobble");
  // The pitch varies from 0.8 to about 1.1, so several of these do not sound alike.
  snd_pitch(voice, 0.8 + game().random().random(0.3));
  image_speed = 0.2;
}

void obj_bluhpainting::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, bluh);
}

void obj_lightfairy::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, factor);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, sinx);
  ENGINE_FIELD(v, siny);
  ENGINE_FIELD(v, period);
}

void obj_purplegrass::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, f);
}

void obj_wave_fx::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, w);
}

void obj_wobblything::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, wobbling);
}

ENGINE_REGISTER_OBJECT(obj_castle_torch);
ENGINE_REGISTER_OBJECT(obj_castle_house);
ENGINE_REGISTER_OBJECT(obj_bluhpainting);
ENGINE_REGISTER_OBJECT(obj_lightfairy);
ENGINE_REGISTER_OBJECT(obj_purplegrass);
ENGINE_REGISTER_OBJECT(obj_wave_fx);
ENGINE_REGISTER_OBJECT(obj_wobblything);

}  // namespace korvanith
