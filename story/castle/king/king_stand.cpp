// Dava taken and Zared's stand (steps 150 to 191), played afresh with new
// markers at the room's left end: the King lifts Dava, a strike knocks him
// back, Zared comes in and he closes on her in two bobbing advances. Several
// of his lines are other texts when the party has not killed.
#include <cmath>

#include "battle/mercy/effect_scripts.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/effects/effects_anim.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "story/castle/king/king_cast.hpp"

namespace korvanith {
namespace {

using namespace king_scene;

// Signs for the direction argument of bob(): -1 lowers the King's x, 1 raises it.
constexpr double kLeft = -1, kRight = 1;
constexpr double kStrikeDepth = -100;

bool noKill(scene::Context& c) { return engine::req(c.as<Self>().type, 1); }

// One of the King's lines, or its other text in the ending without a kill.
scene::Action kingSays(std::vector<scene::Lines> killed, std::vector<scene::Lines> spared) {
  // choose() takes the branch for a true condition first, so the lists go in the reverse of this
  // function's parameter order.
  return scene::choose(noKill, scene::beat(std::move(spared)), scene::beat(std::move(killed)));
}

}  // namespace

// One frame of the King's bobbing walk: the step swells and fades with
// `siner`, and he lifts his foot while it is long. Gives whether `goal`
// (his x reached it) holds now.
bool obj_kingcutscene::bob(double amplitude, double threshold, double direction) {
  engine::Instance* m = scene::liveInstance(*this, king);
  // With no King left the walk counts as finished, so a row waiting on it moves on instead of
  // hanging.
  if (!m) return true;
  siner += 1;
  // The absolute sine makes one stride every 8 * pi, about 25, frames. With amplitude 3 and
  // threshold 1, siner 8 gives sin(1) * 3, about 2.5 pixels and frame 1; siner 25 gives about 0.05
  // pixels and frame 0.
  sinup = std::abs(std::sin(siner / 8) * amplitude);
  m->x += direction * sinup;
  m->image_index = sinup >= threshold ? 1 : 0;
  return false;
}

void obj_kingcutscene::restage() {
  // The old markers must go before the new one is made, since this loop would destroy that one
  // too.
  game().world().with<obj_marker>([](obj_marker& m) { m.destroy(); });
  k = scr_dark_marker(266, 180, game().sprites().get("spr_dava_fallen_dark"))->id;
}

void obj_kingcutscene::strike() {
  engine::Game& g = game();
  snd_free_all();
  snd_play("snd_battle_intro_clash");
  snd_play("snd_damage");
  g.world().create<obj_shake>(0, 0);
  engine::Instance* m = scene::liveInstance(*this, king);
  const double kx0 = m ? m->x : 0, ky0 = m ? m->y : 0;
  auto* hit = g.world().create<obj_animation>(kx0 + 52, ky0 + 80);
  hit->sprite_index = g.sprites().get("spr_attack_mash2");
  hit->image_xscale = hit->image_yscale = kDarkWorldScale;
  hit->image_speed = 0.5;
  hit->depth = kStrikeDepth;
  hitanim = hit->id;
  // Step 160 has been adding to this alpha, perhaps past 1. From 1, the fade of 0.2 a frame in
  // step 163 reaches 0 after five frames.
  if (engine::Instance* sp = scene::liveInstance(*this, spadechunk4)) sp->image_alpha = 1;
  // A second marker plays the fall while k, hidden since step 156, keeps its place. Step 163
  // watches k2 and davaLands() removes it.
  obj_marker* falling = scr_dark_marker(kx0 - 30, ky0 + 34, g.sprites().get("spr_dava_fall"));
  falling->gravity = 1;
  falling->setHspeed(-2);
  k2 = falling->id;
  if (m) {
    scr_shakeobj(*m);
    m->image_index = 5;
  }
}

void obj_kingcutscene::davaLands() {
  engine::Instance* falling = scene::liveInstance(*this, k2);
  if (engine::Instance* dava = scene::liveInstance(*this, k)) {
    // Only x is taken over, and it must be read before the falling marker is destroyed. Dava's own
    // marker kept its y, and the fall ends at about that height: with Dava at y 180 the King
    // stands at 100, and step 163 waits for 100 + 80.
    if (falling) dava->x = falling->x;
    dava->visible = true;
  }
  if (falling) falling->destroy();
}

void obj_kingcutscene::twoSpades() {
  snd_play("snd_spade_summon");
  engine::Instance* dava = scene::liveInstance(*this, k);
  engine::Instance* zared = scene::liveInstance(*this, s);
  // Each spade starts 100 above its target, the first for Dava and the second for Zared; a missing
  // target gives 0, 0.
  const double at[2][2] = {{dava ? dava->x + 30 : 0, dava ? dava->y - 100 : 0},
                           {zared ? zared->x + 70 : 0, zared ? zared->y - 100 : 0}};
  for (int i = 0; i < 2; ++i) {
    spadechunkf[static_cast<std::size_t>(i)] = spade(at[i][0], at[i][1], 270, 0);
    if (engine::Instance* m = scene::liveInstance(*this, spadechunkf[static_cast<std::size_t>(i)])) {
      m->setVspeed(-4);
      m->friction = 0.5;
    }
  }
}

// Each row gives a step number, its entry actions, at times a wait and the actions that follow it,
// and then the next step. timer(151, 1) spends its frames under number 151 and the sequence goes
// on at 152, so a timer's number must sit just below that of the row it leads to.
std::vector<scene::Step> obj_kingcutscene::stand() {
  using namespace scene;
  using namespace king_scene::cast;
  const Voice& z = voices::zared;
  const Voice& kg = voices::king;
  return {
      {150, {does(&Self::restage)}, timer(151, 1)},
      {152,
       {does<Self>([](Self& e) {
         engine::Instance* dv = scene::liveInstance(e, e.k);
         // The King's y hangs on Dava's, and later places are built on the King's: Dava at 180
         // gives the King 100 and Zared 176. siner starts at 0 so the walk opens with a short
         // stride.
         e.king = scr_dark_marker(640, (dv ? dv->y : 0) - 80, e.game().sprites().get("spr_kingl"))->id;
         e.siner = 0;
       })},
       to(153)},
      {153,
       {},
       until([](Context& c) {
         Self& e = c.as<Self>();
         engine::Instance* dv = scene::liveInstance(e, e.k);
         engine::Instance* m = scene::liveInstance(e, e.king);
         // bob() moves him before the distance is tested, and its true answer also keeps a null m
         // from being read below.
         if (e.bob(3, 1, kLeft) || !dv) return true;
         if (engine::rgt(m->x, dv->x + 47)) return false;
         // A stride can carry him past the mark, so he is set on an exact place: with Dava at x
         // 266 the walk ends at 313 or less and he is put at 312.
         m->x = dv->x + 46;
         scr_halt(*m);
         return true;
       }),
       timer(154, 30)},
      {155,
       {beat({lines(kg, 5,
                    {"obj_kingcutscene_155_0", "obj_kingcutscene_155_1", "obj_kingcutscene_155_2",
                     "obj_kingcutscene_155_3", "obj_kingcutscene_155_4"})})},
       noBox(),
       to(156)},
      {156,
       {scene::visible(dava, false), show(theKing, "spr_king_liftdava"), frame(theKing, 1), animate(theKing, 0)},
       timer(157, 30)},
      {158,
       {beat({lines(kg, 1, {"obj_kingcutscene_158_0", "obj_kingcutscene_158_1"})}),
        does<Self>([](Self& e) { e.grabsounded = 0; })},
       to(159)},
      {159,
       {},
       until([](Context& c) {
         engine::Instance* m = scene::liveInstance(c.as<Self>(), c.as<Self>().king);
         // The King's frame is advanced by hand, since step 156 set his animation to 0. Going from
         // frame 1 to 4 at 0.25 a frame takes 12 frames, counted from the close of the box.
         return !d_ex() && (!m || engine::rge(m->image_index, 4));
       }).each([](Context& c) {
         Self& e = c.as<Self>();
         if (d_ex()) return;
         // Step 158 cleared this, so the sound plays on the first frame after the box closes and
         // not on later ones.
         if (engine::req(e.grabsounded, 0)) {
           snd_play("snd_grab");
           e.grabsounded = 1;
         }
         if (engine::Instance* m = scene::liveInstance(e, e.king)) m->image_index += 0.25;
       }),
       {sound("snd_spade_summon"), does<Self>([](Self& e) {
          engine::Instance* dv = scene::liveInstance(e, e.k);
          e.spadechunk4 = e.spade((dv ? dv->x : 0) + 20, 100, 270, 0);
          if (engine::Instance* m = scene::liveInstance(e, e.spadechunk4)) {
            m->setVspeed(-2);
            m->friction = 0.1;
          }
        })},
       timer(160, 30)},
      {161, {beat({lines(kg, 4, {"obj_kingcutscene_161_0"})})}, noBox(), to(162)},
      {162, {does(&Self::strike)}, to(163)},
      {163,
       {},
       until([](Context& c) {
         Self& e = c.as<Self>();
         engine::Instance* falling = scene::liveInstance(e, e.k2);
         engine::Instance* m = scene::liveInstance(e, e.king);
         // A missing marker ends the wait too. The fall covers 46 pixels, from 34 below the King's
         // y to 80 below it.
         return !falling || !m || engine::rge(falling->y, m->y + 80);
       }).each([](Context& c) {
         if (engine::Instance* sp = scene::liveInstance(c.as<Self>(), c.as<Self>().spadechunk4)) sp->image_alpha -= 0.2;
       }),
       {does(&Self::davaLands)},
       timer(164, 30)},
      {165,
       {does<Self>([](Self& e) {
          engine::Instance* m = scene::liveInstance(e, e.king);
          e.s = scr_dark_marker(640, (m ? m->y : 0) + 76, e.game().sprites().get("spr_zaredl_dark"))->id;
        }),
        pan(4, 0, 50)},
       timer(166, 50)},
      {167, {}, timer(168, 10)},
      {169,
       {song("wind.ogg", 0.5, 0.7), setFlag(flags::kPortraitSet1, 1),
        beat({lines(z, 2, {"obj_kingcutscene_169_0", "obj_kingcutscene_169_1"})})},
       noBox(),
       to(170)},
      {170,
       {sound("snd_turn_cue"), show(theKing, "spr_kingr"), frame(theKing, 0),
        with(theKing,
             [](engine::Instance& m) {
               m.setHspeed(4);
               m.friction = 0.5;
             })},
       timer(171, 30)},
      {172,
       {kingSays({lines(kg, 0,
                        {"obj_kingcutscene_172_0", "obj_kingcutscene_172_1", "obj_kingcutscene_172_2",
                         "obj_kingcutscene_172_3", "obj_kingcutscene_172_4", "obj_kingcutscene_172_5",
                         "obj_kingcutscene_172_6"})},
                 {lines(kg, 0, {"obj_kingcutscene_172_0", "obj_kingcutscene_172m_1", "obj_kingcutscene_172m_2"})})},
       noBox(),
       timer(174, 7)},
      {175, {halt(zared)}, timer(176, 10)},
      {177,
       {beat({lines(z, 2, {"obj_kingcutscene_177_0"})}), does<Self>([](Self& e) { e.siner = 0; })},
       noBox(),
       to(178)},
      {178,
       {},
       until([](Context& c) {
         Self& e = c.as<Self>();
         engine::Instance* zr = scene::liveInstance(e, e.s);
         engine::Instance* m = scene::liveInstance(e, e.king);
         // The same walk to the right, ending 240 short of Zared: with Zared at x 640 the King
         // stops at 400. The higher threshold of 1.5 keeps his foot down for more of each stride.
         if (e.bob(3, 1.5, kRight) || !zr) return true;
         if (engine::rlt(m->x, zr->x - 240)) return false;
         m->x = zr->x - 240;
         scr_halt(*m);
         return true;
       }),
       timer(179, 30)},
      {180, {frame(theKing, 0)}, timer(181, 20)},
      {182,
       {kingSays({lines(kg, 5, {"obj_kingcutscene_182_0", "obj_kingcutscene_182_1"})},
                 {lines(kg, 5, {"obj_kingcutscene_182m_0", "obj_kingcutscene_182m_1"})}),
        does<Self>([](Self& e) {
          e.siner = 0;
          // The second advance is measured from here, so kx must be taken before step 183 starts
          // to move him.
          if (engine::Instance* m = scene::liveInstance(e, e.king)) e.kx = m->x;
        })},
       noBox(),
       to(183)},
      {183,
       {},
       until([](Context& c) {
         Self& e = c.as<Self>();
         // bob() gives true when the King is gone, so the unchecked pointer below is reached only
         // with a live marker. Nothing snaps him into place at the end: from x 400 he stops at 480
         // or up to 2 pixels past it.
         if (e.bob(2, 1, kRight)) return true;
         return engine::rge(scene::liveInstance(e, e.king)->x, e.kx + 80);
       }),
       to(187)},
      {187, {halt(zared), halt(theKing)}, timer(188, 30)},
      {189,
       {kingSays({lines(kg, 0, {"obj_kingcutscene_189_0", "obj_kingcutscene_189_1"})},
                 {lines(kg, 0, {"obj_kingcutscene_189m_0", "obj_kingcutscene_189m_1"})})},
       noBox(),
       to(190)},
      {190,
       {kingSays({lines(kg, 4, {"obj_kingcutscene_190_0"}), lines(z, 4, {"obj_kingcutscene_190_2"}),
                  lines(kg, 5, {"obj_kingcutscene_190_4"})},
                 {lines(kg, 0, {"obj_kingcutscene_190m_0"})}),
        does(&Self::twoSpades)},
       to(191)},
      // The split does not wait for the box: each ending waits for it at its first step.
      {191,
       {},
       until([](Context& c) {
         engine::Instance* m = scene::liveInstance(c.as<Self>(), c.as<Self>().spadechunkf[0]);
         // Alpha serves as a clock here, climbing past full opacity: from 1 to 3 takes 20 frames
         // at 0.1. Only the first spade is tested, though both are raised, and step 242 later
         // fades them from about this value.
         return !m || engine::rge(m->image_alpha, 3);
       }).each([](Context& c) {
         for (engine::InstanceId mid : c.as<Self>().spadechunkf)
           if (engine::Instance* m = scene::liveInstance(c.as<Self>(), mid)) m->image_alpha += 0.1;
       }),
       pick([](Context& c) { return noKill(c) ? to(240) : to(192); })},
  };
}

}  // namespace korvanith
