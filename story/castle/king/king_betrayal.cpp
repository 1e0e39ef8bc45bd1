// The surrender and the betrayal (steps 76 to 145): the beaten King kneels
// and pleads, Ziriru heals him, and the healed King knocks the party down
// with walls of spades; Dava takes the spade meant for Zared and is sent
// flying to the room's left end, the camera after him.
#include <cmath>

#include "battle/mercy/effect_scripts.hpp"
#include "battle/mercy/flash_effects.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/castle/king/king_cast.hpp"

namespace korvanith {
namespace {

using namespace king_scene;

// Spades in a wall stand 30 pixels apart but move 40 a frame, so the strike tests compare with "at
// or past" and never with an exact position.
constexpr double kWallSpeed = 40, kWallGap = 30, kWallFloor = 500;
// Below this Dava counts as lying still, and the wait of step 145 ends.
constexpr double kStillSpeed = 0.2;

// Chooses between the two versions of the King's speech in step 79.
bool kingLeftByHimself(scene::Context&) { return engine::req(global().flag[flags::kKingLeft], 1); }

// Knocked down: a picture, a push, friction, and a shake.
void knock(engine::Game& g, engine::Instance* who, const char* sprite, double hspeed, double vspeed) {
  if (!who) return;
  who->sprite_index = g.sprites().get(sprite);
  who->setHspeed(hspeed);
  who->setVspeed(vspeed);
  who->friction = 0.2;
  scr_shakeobj(*who);
}

}  // namespace

// The cape becomes a marker of its own, starting at the King's position, so it can fly off while
// he stays. Without a King nothing is made.
void obj_kingcutscene::throwCape() {
  engine::Instance* km = scene::liveInstance(*this, king);
  if (!km) return;
  obj_marker* m = scr_dark_marker(km->x, km->y, game().sprites().get("spr_king_cape"));
  m->image_speed = 0.25;
  m->setHspeed(6);
  m->setVspeed(-1);
  m->friction = 0.2;
  m->gravity = -0.3;  // it rises
  // One more than the King's depth, so the cape passes behind him.
  m->depth = km->depth + 1;
  cape = m->id;
}

// Two columns rise from below: column 0 under Dava and column 1 under Ziriru. Zared has none of
// her own; wallsStrike tests her against column 0.
void obj_kingcutscene::firstWalls() {
  engine::Instance* dava = scene::liveInstance(*this, k);
  engine::Instance* ziriru = scene::liveInstance(*this, r);
  // A missing hero puts his column at x 0 rather than cancelling it.
  const double columns[] = {dava ? dava->x + 20 : 0, ziriru ? ziriru->x + 20 : 0};
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < kWaveLength; ++i) {
      engine::InstanceId& mid = deathwave[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      // The first spade starts at y 500 and the next ones 30 lower each, so index 0 is the head
      // that wallsStrike watches.
      mid = spade(columns[j], kWallFloor + kWallGap * i, 90, 1);
      if (engine::Instance* m = scene::liveInstance(*this, mid)) m->setVspeed(-kWallSpeed);
    }
  // Cleared together with the new wall, because a flag still at 1 would let the spades pass a hero
  // without striking.
  deathhit0 = deathhit1 = deathhit2 = 0;
}

// Each hero is struck once, when the head of the column passes him.
void obj_kingcutscene::wallsStrike() {
  engine::Game& g = game();
  engine::Instance* head0 = scene::liveInstance(*this, deathwave[0][0]);
  engine::Instance* head1 = scene::liveInstance(*this, deathwave[0][1]);
  engine::Instance* dava = scene::liveInstance(*this, k);
  engine::Instance* zared = scene::liveInstance(*this, s);
  engine::Instance* ziriru = scene::liveInstance(*this, r);
  if (head0 && zared && engine::req(deathhit0, 0) && engine::rle(head0->y, zared->y + 20)) {
    // Once past, the head stays past, so without the flag the push, the shake and the sound would
    // start again on each frame.
    deathhit0 = 1;
    knock(g, zared, "spr_zared_fell", -1, 4);
    snd_play("snd_damage");
  }
  if (head0 && dava && engine::req(deathhit1, 0) && engine::rle(head0->y, dava->y + 20)) {
    deathhit1 = 1;
    knock(g, dava, "spr_dava_fell", 2, 4);
    // Dava's hit also shakes the screen; the other two hits shake just the hero struck.
    g.world().create<obj_shake>(0, 0);
    snd_play("snd_hurt");
  }
  if (head1 && ziriru && engine::req(deathhit2, 0) && engine::rle(head1->y, ziriru->y + 20)) {
    deathhit2 = 1;
    knock(g, ziriru, "spr_ziriru_fell", 2, -6);
    snd_play("snd_damage");
  }
}

// The spade flies at Zared, faster every frame; Dava dashes in front of her
// and takes it. The wait is the dash's speed in frames, as the timer counts.
void obj_kingcutscene::throwAtZared() {
  snd_play("snd_launch");
  engine::Instance* zared = scene::liveInstance(*this, s);
  engine::Instance* thrown = scene::liveInstance(*this, spadechunk2);
  engine::Instance* dava = scene::liveInstance(*this, k);
  if (!zared) return;
  if (thrown) {
    // The start speed is a tenth of the way to a point 90 right of Zared, eased by 7 because the
    // spade gains speed as it goes. From 220 pixels to her right that is -130 / 10 + 7 = -6, so it
    // sets off to the left.
    hdisto = (zared->x + 90 - thrown->x) / 10 + 7;
    thrown->setHspeed(hdisto);
    // Negative friction adds 1 to the speed on each frame.
    thrown->friction = -1;
  }
  if (!dava) return;
  // Dava's goal lies 60 pixels to Zared's right, on the side the spade comes from.
  const double tx = zared->x + 60, ty = zared->y + 10;
  // Used twice, as the dash's speed here and as the wait of step 136: a distance of 120 gives
  // speed 12 and 12 frames. If Zared or Dava is missing, the method returns earlier and the wait
  // uses the value step 106 left.
  disto = std::hypot(tx - dava->x, ty - dava->y) / 10;
  scr_anim(*dava, game().sprites().get("spr_davab_defend"), 0.5);
  const double dir = std::atan2(ty - dava->y, tx - dava->x);
  dava->setHspeed(disto * std::cos(dir));
  dava->setVspeed(disto * std::sin(dir));
}

// The second wall comes from above, in one column over Dava. It reuses column 0 of deathwave,
// which is possible because step 133 has destroyed the first walls; otherwise their ids would be
// overwritten while they still lived.
void obj_kingcutscene::fallingWall() {
  engine::Instance* dava = scene::liveInstance(*this, k);
  const double column = dava ? dava->x : 0;
  for (int i = 0; i < kWaveLength; ++i) {
    engine::InstanceId& mid = deathwave[static_cast<std::size_t>(i)][0];
    // The head waits at y -30 and the others stack upward from it, so index 0 again arrives first.
    mid = spade(column, -kWallGap - kWallGap * i, 270, 1);
    if (engine::Instance* m = scene::liveInstance(*this, mid)) m->setVspeed(kWallSpeed);
  }
  // deathhit2 is left alone, since fallingWallStrikes does not test Ziriru.
  deathhit0 = deathhit1 = 0;
}

// The mirror of wallsStrike: the head comes down, so a hero is hit when its y is at or beyond his
// limit. From -30 at 40 a frame it reaches 150, the limit for a hero at y 130, on the 5th frame,
// well within the 40 of wait 142.
void obj_kingcutscene::fallingWallStrikes() {
  engine::Game& g = game();
  engine::Instance* head = scene::liveInstance(*this, deathwave[0][0]);
  engine::Instance* dava = scene::liveInstance(*this, k);
  engine::Instance* zared = scene::liveInstance(*this, s);
  if (head && zared && engine::req(deathhit0, 0) && engine::rge(head->y, zared->y + 20)) {
    deathhit0 = 1;
    snd_play("snd_damage");
    knock(g, zared, "spr_zared_fell", 2, 4);
  }
  if (head && dava && engine::req(deathhit1, 0) && engine::rge(head->y, dava->y + 20)) {
    deathhit1 = 1;
    g.world().create<obj_shake>(0, 0);
    snd_play("snd_damage");
    snd_play("snd_hurt");
    knock(g, dava, "spr_davar_kneel", 1, 2);
  }
}

void obj_kingcutscene::lastSpadeStrikes() {
  snd_play("snd_hurt");
  // A push of 16 losing 0.2 a frame lasts about 80 frames and carries him some 640 pixels to the
  // left.
  knock(game(), scene::liveInstance(*this, k), "spr_dava_fell", -16, 0);
}

// The view goes left at twice Dava's speed, never past the room's edge.
void obj_kingcutscene::followDava() {
  engine::ViewSpec& view = game().room().view;
  engine::Instance* dava = scene::liveInstance(*this, k);
  if (!dava || !engine::rgt(view.x, 0)) return;
  // The max catches the last move, which could otherwise overshoot the left edge.
  view.x = std::max(0.0, view.x + 2 * dava->hspeed());
}

// Begins at 76, where the 30-frame wait of approach's last step leads, and leaves for 150. Waits
// are numbered as in approach: timer(88.2, 30) leads to 89.2.
std::vector<scene::Step> obj_kingcutscene::betrayal() {
  using namespace scene;
  using namespace king_scene::cast;
  // Names the field instead of an id, because this list is built before step 133 makes the spade.
  const Actor thrown = scene::held(&Self::spadechunk2);
  const Voice& z = voices::zared;
  const Voice& zi = voices::ziriru;
  const Voice& kg = voices::king;
  const Voice& kept = voices::kept;
  return {
      {76,
       {},
       noBox(),
       {set(&GameState::interact, 2), scene::visible(dava, true), scene::visible(zared, true),
        scene::visible(ziriru, true),
        [](Context& c) {
          engine::World& w = c.self.game().world();
          // The player and the followers are hidden again and the markers, hidden by startBattle
          // where they stood, take over the parts.
          if (obj_mainchara* p = w.first<obj_mainchara>()) p->visible = false;
          w.with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.visible = false; });
        },
        show(dava, "spr_davab_idle"), show(zared, "spr_zaredb_idle_serious"), show(ziriru, "spr_zirirub_idle"),
        show(theKing, "spr_king_kneeldown")},
       timer(78, 20)},
      {79,
       {choose(kingLeftByHimself,
               beat({lines(kg, 3, {"obj_kingcutscene_79l_0", "obj_kingcutscene_79l_1", "obj_kingcutscene_79l_2"})}),
               beat({lines(kg, 3, {"obj_kingcutscene_79_0", "obj_kingcutscene_79_1"})}))},
       noBox(),
       to(81)},
      {81,
       {sound("snd_clunk"), does<Self>([](Self& e) {
          if (engine::Instance* m = scene::liveInstance(e, e.king))
            scr_anim(*m, e.game().sprites().get("spr_king_kneeldown"), 0.1);
        })},
       timer(82, 50)},
      {83, {sound("snd_swing"), show(theKing, "spr_king_kneel"), halt(theKing), does(&Self::throwCape)}, timer(84, 50)},
      {85,
       {beat({lines(
           kept, 0,
           {"obj_kingcutscene_85_0", "obj_kingcutscene_85_1", "obj_kingcutscene_85_2", "obj_kingcutscene_85_3",
            "obj_kingcutscene_85_4", "obj_kingcutscene_85_5", "obj_kingcutscene_85_6", "obj_kingcutscene_85_7"})})},
       noBox(),
       to(86)},
      {86, {shakeActor(theKing), frame(theKing, 2), animate(theKing, 0), sound("snd_thud")}, timer(87, 60)},
      {88,
       {frame(theKing, 2), animate(theKing, 0),
        beat({lines(kept, 0, {"obj_kingcutscene_88_0", "obj_kingcutscene_88_1", "obj_kingcutscene_88_2"})})},
       noBox(),
       timer(88.2, 30)},
      {89.2, {}, noBox(), {sound("snd_turn_cue"), show(ziriru, "spr_zirirur")}, timer(90, 30)},
      {91, {sound("snd_turn_cue"), show(dava, "spr_davar_dark")}, timer(92, 45)},
      {93,
       {beat({lines(z, 0, {"obj_kingcutscene_93_0"}), lines(zi, 8, {"obj_kingcutscene_93_2"})})},
       noBox(),
       timer(95, 30)},
      {96, {sound("snd_turn_cue"), show(zared, "spr_zaredr_annoyed")}, timer(97, 30)},
      {98,
       {motion(zared, 3, 0), motion(dava, 3, 0), motion(ziriru, 4, 0), animate(zared, 0.2), animate(dava, 0.2),
        animate(ziriru, 0.2)},
       timer(99, 30)},
      {100, {halt(zared), halt(dava), halt(ziriru)}, timer(101, 15)},
      {102,
       {beat({lines(zi, 8,
                    {"obj_kingcutscene_102_0", "obj_kingcutscene_102_1", "obj_kingcutscene_102_2",
                     "obj_kingcutscene_102_3"}),
              lines(kg, 2, {"obj_kingcutscene_102_5", "obj_kingcutscene_102_6"})})},
       noBox(),
       to(103)},
      {103, {sound("snd_thud"), shakeActor(theKing), frame(theKing, 2), animate(theKing, 0)}, timer(104, 30)},
      {105,
       {beat({lines(kg, 1, {"obj_kingcutscene_105_0", "obj_kingcutscene_105_1", "obj_kingcutscene_105_2"}),
              lines(zi, 6, {"obj_kingcutscene_105_4"})})},
       noBox(),
       to(106)},
      // Ziriru walks to the King's side; the walk's length is the wait.
      {106,
       {does<Self>([](Self& e) {
         engine::Instance* zm = scene::liveInstance(e, e.r);
         engine::Instance* k = scene::liveInstance(e, e.king);
         // Set before the checks, so a missing marker gives a wait of 0 and not an old value.
         e.disto = 0;
         if (!zm || !k) return;
         const double tx = k->x - 90, ty = k->y + 50;
         const double dx = tx - zm->x, dy = ty - zm->y;
         const double d = std::hypot(dx, dy);
         // At 2 pixels a frame the walk takes half the distance in frames. With dx 120 and dy 50
         // the distance is 130, the wait 65 and the speed about 1.85 by 0.77. The timer reads
         // disto through a function because the value is not known when the list is built.
         e.disto = d / 2;
         // Already at the goal there is no direction to take, and dividing by d would divide by
         // zero.
         if (d > 0) {
           zm->setHspeed(2 * dx / d);
           zm->setVspeed(2 * dy / d);
         }
         zm->image_speed = 0.25;
       })},
       timer(107, [](Context& c) { return c.as<Self>().disto; })},
      {108, {halt(ziriru)}, timer(109, 10)},
      {110,
       {does<Self>([](Self& e) {
          if (engine::Instance* zm = scene::liveInstance(e, e.r)) {
            scr_anim(*zm, e.game().sprites().get("spr_zirirub_spell"), 0.25);
            // The spell sprite is shown 10 pixels up and to the left. Step 116 adds the same 10
            // back along with the old sprite, so the two must change together.
            zm->x -= 10;
            zm->y -= 10;
          }
        }),
        sound("snd_spare")},
       timer(111, 15)},
      {112,
       {sound("snd_power"), does<Self>([](Self& e) {
          if (engine::Instance* k = scene::liveInstance(e, e.king))
            if (obj_healanim* h = healAnimation(*k)) e.healanim = h->id;
        })},
       timer(115, 60)},
      {116,
       {show(ziriru, "spr_zirirur"),
        with(ziriru,
             [](engine::Instance& m) {
               m.x += 10;
               m.y += 10;
             }),
        beat({lines(zi, 8, {"obj_kingcutscene_116_0", "obj_kingcutscene_116_1"}),
              lines(kg, 1, {"obj_kingcutscene_116_3"})})},
       noBox(),
       to(125)},
      {125, {sound("snd_wave"), sound("snd_launch"), frame(theKing, 4), does(&Self::firstWalls)}, timer(126, 80)},
      {127, {sound("snd_turn_cue"), show(theKing, "spr_kingl")}, timer(128, 30)},
      {129, {beat({lines(kg, 0, {"obj_kingcutscene_129_0"})})}, noBox(), to(130)},
      {130,
       {song("GALLERY.ogg", 0.8, 1), sound("snd_thud"), show(zared, "spr_zaredr_kneel"), show(dava, "spr_davar_kneel"),
        shakeActor(zared), shakeActor(dava)},
       timer(131, 30)},
      {132, {beat({lines(z, 9, {"obj_kingcutscene_132_0"})})}, noBox(), to(133)},
      {133,
       {sound("snd_spade_summon"), does<Self>([](Self& e) {
          engine::Instance* zr = scene::liveInstance(e, e.s);
          // Made with alpha 0 at Zared's right, then faded in by step 134.
          e.spadechunk2 = e.spade((zr ? zr->x : 0) + 200, (zr ? zr->y : 0) + 50, 180, 0);
          if (engine::Instance* m = scene::liveInstance(e, e.spadechunk2)) {
            m->setHspeed(2);
            m->friction = 0.1;
          }
          // Clears both columns of the first walls before fallingWall stores new ids in the same
          // array.
          for (auto& row : e.deathwave)
            for (engine::InstanceId& mid : row)
              if (engine::Instance* m = scene::liveInstance(e, mid)) m->destroy();
        })},
       to(134)},
      {134,
       {},
       until([](Context& c) {
         engine::Instance* m = scene::liveInstance(c.as<Self>(), c.as<Self>().spadechunk2);
         // From 0 to 2 by 0.1 is about 20 frames, the same time the spade's drift (2, less 0.1 a
         // frame) needs to die out, so it hangs still before it is thrown.
         return !m || engine::rge(m->image_alpha, 2);
       }).each(with(thrown, [](engine::Instance& m) { m.image_alpha += 0.1; })),
       to(135)},
      {135, {beat({lines(kg, 0, {"obj_kingcutscene_135_0"})})}, noBox(), to(136)},
      {136, {does(&Self::throwAtZared)}, timer(137, [](Context& c) { return c.as<Self>().disto; })},
      {138, {sound("snd_impact"), halt(dava), shakeActor(dava), scene::destroy(thrown)}, timer(139, 30)},
      {140, {beat({lines(z, 9, {"obj_kingcutscene_140_0"})})}, noBox(), to(141)},
      {141, {sound("snd_wave"), sound("snd_launch"), does(&Self::fallingWall)}, timer(142, 40)},
      {143, {beat({lines(kg, 0, {"obj_kingcutscene_143_0"})})}, noBox(), to(143.1)},
      {143.1,
       {sound("snd_launch"), does<Self>([](Self& e) {
          engine::Instance* dv = scene::liveInstance(e, e.k);
          // Starts just above the room's top and falls 30 a frame; with Dava at y 140 the limit in
          // step 144 is 160, passed on the 7th frame.
          e.spadechunk3 = e.spade((dv ? dv->x : 0) + 30, -30, 270, 1);
          if (engine::Instance* m = scene::liveInstance(e, e.spadechunk3)) m->setVspeed(30);
        })},
       to(144)},
      {144,
       {},
       until([](Context& c) {
         Self& e = c.as<Self>();
         engine::Instance* last = scene::liveInstance(e, e.spadechunk3);
         engine::Instance* dv = scene::liveInstance(e, e.k);
         // A missing spade or a missing Dava ends the wait, so the scene cannot stick here.
         return !last || !dv || engine::rge(last->y, dv->y + 20);
       }),
       {does(&Self::lastSpadeStrikes)},
       to(145)},
      {145,
       {},
       until([](Context& c) {
         engine::Instance* dv = scene::liveInstance(c.as<Self>(), c.as<Self>().k);
         return !dv || std::abs(dv->hspeed()) < kStillSpeed;
       }).each(does(&Self::followDava)),
       to(150)},
  };
}

std::vector<scene::During> obj_kingcutscene::betrayalDuring() {
  // Both numbers are waits, 80 frames after firstWalls and 40 after fallingWall. The strikes are
  // tested during them and nowhere else, so a wait cut too short would leave a hero standing.
  return {{126, {scene::does(&Self::wallsStrike)}}, {142, {scene::does(&Self::fallingWallStrikes)}}};
}

}  // namespace korvanith
