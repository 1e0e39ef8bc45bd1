/*
 * Runs the scene inside the closet, from the walk in to the fall into the dark world. The scene
 * object is Zared herself: it carries her sprite and motion, and the table in closet() moves it
 * through self(). Three times she walks ahead to a stop and waits there for the player, with
 * `interact` deciding who has control; after the third talk the player stays held to the end. Each
 * obj_fallpaper adds its id to `pape`, and papers() shakes and then drops them once rows 16 and 22
 * set the switches. The scene must exist before the papers' alarms go off, or they register
 * nowhere.
 */
#include "story/light/closet/obj_insideclosetcutscene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/world_switch.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kSceneBelowPlot = 6, kFallenPlot = 10;
constexpr double kPace = 3;  // Zared never walks slower, and keeps up with a running player
// Zared's stops, and below them the player's x that starts each talk. Each talk lies 40 pixels
// short of its stop (310 and 270), so the player is still behind her when she turns left to speak.
constexpr double kStop1 = 310, kStop2 = 490, kStop3 = 670;
constexpr double kTalk1 = 270, kTalk2 = 450, kTalk3 = 630;
// The player is put back one pixel past the edge, so the test `x <= 70` does not hold again until
// he walks left once more.
constexpr double kLeftEdge = 70, kLeftBack = 71;
constexpr double kBackInto = 140;  // both jump this far back when the last talk ends
constexpr double kWallTiles = 1000000;
// This is 128 in each of the three colour bytes, so their order makes no difference.
constexpr uint32_t kDarkGrey = 8421504;
constexpr double kDropEvery = 3;
constexpr double kPaperDrop = 10;
constexpr double kShadeFrom = 30, kShadeOver = 260;

obj_mainchara* thePlayer(engine::Game& g) { return g.world().first<obj_mainchara>(); }

// Being far enough along is not sufficient: while something else holds the player, `interact` is
// not 0 and the talk waits.
bool playerFreeAt(scene::Context& c, double x) {
  auto* p = thePlayer(c.self.game());
  return p && engine::req(global().interact, 0) && p->x >= x;
}

}  // namespace

void obj_insideclosetcutscene::onCreate() {
  GameState& s = global();
  pape.clear();
  papeno = papei = papetimer = 0;
  papeshake = papefall = 0;
  sprite_index = game().sprites().get("spr_zaredr");
  image_speed = 0;
  scr_depth(*this);
  s.facing = kFacingRight;
  // Row 34 sets the plot to 10, so on a later visit the object removes itself here, before it
  // holds the player or starts the step alarm.
  if (engine::rge(s.plot, kSceneBelowPlot)) {
    destroy();
    return;
  }
  s.interact = 1;
  alarm[scene::kStepAlarm] = 30;
}

// The walk in (1 to 10), then the lights out and the fall (12 to 34); a
// row waits its frames, or for its box, before the next.
const scene::Scene& obj_insideclosetcutscene::closet() {
  using namespace scene;
  using Self = obj_insideclosetcutscene;
  const Actor her = self();
  // The first list waits and moves on; the second sets Zared's speed while `con` is 2, 5 or 8, the
  // three walks. Those rows wait for her own x to reach the stop, and the rows after them wait for
  // the player, so he may lag behind or run ahead without breaking the order.
  static const Scene kCloset{
      {
          {1,
           {holdPlayer(), beat({lines(voices::zared, 0,
                                      {"obj_insideclosetcutscene_1_0", "obj_insideclosetcutscene_1_1",
                                       "obj_insideclosetcutscene_1_2"})})},
           noBox(),
           {show(her, "spr_zaredr"), animate(her, 0.2), freePlayer()},
           to(2)},
          {2, {}, until([](Context& c) { return c.self.x >= kStop1; }), {halt(her), show(her, "spr_zaredu")}, to(3)},
          {3,
           {},
           until([](Context& c) { return playerFreeAt(c, kTalk1); }),
           {show(her, "spr_zaredl"), holdPlayer(),
            beat({lines(voices::zared, 0, {"obj_insideclosetcutscene_3_0", "obj_insideclosetcutscene_3_1"})})},
           to(4)},
          {4, {}, noBox(), {show(her, "spr_zaredr"), animate(her, 0.2), freePlayer()}, to(5)},
          {5, {}, until([](Context& c) { return c.self.x >= kStop2; }), {halt(her), show(her, "spr_zaredr")}, to(6)},
          {6,
           {},
           until([](Context& c) { return playerFreeAt(c, kTalk2); }),
           {show(her, "spr_zaredl"), holdPlayer(),
            beat({lines(
                voices::zared, 0,
                {"obj_insideclosetcutscene_6_0", "obj_insideclosetcutscene_6_1", "obj_insideclosetcutscene_6_2"})})},
           to(7)},
          {7, {}, noBox(), {show(her, "spr_zaredr"), animate(her, 0.2), freePlayer()}, to(8)},
          {8, {}, until([](Context& c) { return c.self.x >= kStop3; }), {halt(her), show(her, "spr_zaredr")}, to(9)},
          {9,
           {},
           until([](Context& c) { return playerFreeAt(c, kTalk3); }),
           {show(her, "spr_zaredl"), holdPlayer(),
            beat({lines(voices::zared, 0,
                        {"obj_insideclosetcutscene_9_0", "obj_insideclosetcutscene_9_1", "obj_insideclosetcutscene_9_2",
                         "obj_insideclosetcutscene_9_3", "obj_insideclosetcutscene_9_4", "obj_insideclosetcutscene_9_5",
                         "obj_insideclosetcutscene_9_6", "obj_insideclosetcutscene_9_7"})})},
           to(10)},

          // the lights out and the fall: the player is held from here on
          {10,
           {},
           noBox(),
           {does<Self>([](Self& s) {
              // Both move by the same 140, which keeps the distance between them. From the stop at
              // 670, the jump and then 120 frames at 3 to the left bring Zared to about 170.
              s.x -= kBackInto;
              if (auto* p = thePlayer(s.game())) {
                p->x -= kBackInto;
                p->fun = 1;
              }
            }),
            show(player(), "spr_daval"), animate(player(), 0.2), motion(player(), -3, 0), show(her, "spr_zaredl"),
            animate(her, 0.2), motion(her, -3, 0)},
           timer(11, 120)},
          {12, {does(&Self::lightsOut)}, timer(13, 60)},
          {14,
           {beat({lines(voices::zared, 0, {"obj_insideclosetcutscene_14_0"})})},
           noBox(),
           {motion(her, -5, 0), animate(her, 0.5)},
           timer(15, 20)},
          {16,
           {halt(her),
            beat({lines(voices::zared, 9, {"obj_insideclosetcutscene_16_0", "obj_insideclosetcutscene_16_1"})})},
           noBox(),
           {does<Self>([](Self& s) {
             // The handle is kept so that row 22 can stop this very loop.
             s.pape_sfx = snd_loop("snd_rumble");
             s.papeshake = 1;
           })},
           timer(17, 30)},
          {18,
           {beat({lines(voices::zared, 0, {"obj_insideclosetcutscene_18_0"})})},
           noBox(),
           {motion(her, 1, 0), animate(her, 0.2)},
           timer(19, 30)},
          {20, {halt(her)}, timer(21, 30)},
          {22,
           {beat({lines(voices::zared, 0, {"obj_insideclosetcutscene_22_0", "obj_insideclosetcutscene_22_1"})})},
           noBox(),
           {does<Self>([](Self& s) {
              snd_stop(s.pape_sfx);
              // The shaking is not switched off: papers still waiting for their turn go on
              // trembling while the others drop.
              s.papefall = 1;
            }),
            motion(player(), 0.8, 0), animate(player(), 0.1), motion(her, 0.8, 0), animate(her, 0.1)},
           timer(23, 80)},
          {24, {}, noBox(), {does(&Self::fall)}, timer(25, 50)},
          {26,
           {sound("snd_fall_rush"), does<Self>([](Self& s) {
              s.rate = 5;
              s.rate_alpha = 1.8;
              s.bgdraw = 1;
            })},
           timer(27, 150)},
          {28, {sound("snd_fall_echo")}, timer(29, 80)},
          {30,
           {song("ocean.ogg", 1, 0.9), does<Self>([](Self&) {
              // The order matters: the first call sets the song low, and the second starts its
              // rise to full volume from there.
              snd_volume(global().currentsong[1], 0.2, 0);
              snd_volume(global().currentsong[1], 1, 200);
            })},
           timer(31, 260)},
          {32, {does<Self>([](Self&) { snd_free(global().currentsong[0]); })}, timer(33, 1)},
          // The lights-out blanked the window's title; the dark world names itself.
          {34,
           {set(&GameState::plot, kFallenPlot), does<Self>([](Self&) {
              scr_become_dark();
              scr_windowcaption(scr_zq_get_lang_string("obj_insideclosetcutscene_caption"));
            }),
            gotoRoom("room_dark1")},
           stay()},
      },
      {
          {2, {does(&Self::walkAtPace)}},
          {5, {does(&Self::walkAtPace)}},
          {8, {does(&Self::walkAtPace)}},
      },
  };
  return kCloset;
}

void obj_insideclosetcutscene::onStep() {
  papers();
  leftEdge();
  playScene(closet());
}

// The papers: resting ones tremble while the closet shakes, and once the
// drop begins one falls every 3 frames, in the order they registered.
void obj_insideclosetcutscene::papers() {
  engine::Game& g = game();
  if (engine::truthy(papeshake)) {
    g.world().with<obj_fallpaper>([&](obj_fallpaper& p) {
      // A dropped paper has a vertical speed and is left alone, or the lines below would pull it
      // back up. Each position is worked out afresh from the starting point, so the trembling does
      // not drift. ystart predates the shift in the paper's onCreate, hence kPaperDrop is added
      // again.
      if (!engine::req(p.vspeed(), 0)) return;
      p.x = p.xstart + g.random().random(1);
      p.y = p.ystart + kPaperDrop + g.random().random(1);
    });
  }
  if (!engine::truthy(papefall)) return;
  papetimer += 1;
  // The first paper goes on the third step and the next on the sixth, so 12 papers take 36 steps.
  if (papetimer < kDropEvery || papei >= papeno) return;
  papetimer = 0;
  const std::size_t i = static_cast<std::size_t>(papei);
  // Moving on before the lookup means a paper that no longer exists costs its turn but does not
  // block the ones behind it.
  papei += 1;
  engine::Instance* paper = i < pape.size() ? g.world().find(pape[i]) : nullptr;
  if (!paper) return;
  snd_stop("snd_paper");
  snd_play("snd_paper");
  paper->sprite_index = g.sprites().get("spr_paperfly");
  paper->image_speed = 0.5;
  paper->setVspeed(1);
  paper->gravity = 0.5;
}

// Walking back to the closet's door stops Dava with a remark, as often as
// he tries; he faces in again after it.
void obj_insideclosetcutscene::leftEdge() {
  GameState& s = global();
  auto* p = thePlayer(game());
  // This can happen just while the player is free, which is during the walks and the waits between
  // talks. The remark is played outside the table and leaves the current row as it is, so Zared
  // keeps walking if she was.
  if (p && engine::req(s.interact, 0) && p->x <= kLeftEdge) {
    p->x = kLeftBack;
    s.interact = 1;
    scene::Context here{*this, con};
    scene::beat({scene::lines(scene::voices::zared, 7, {"obj_insideclosetcutscene_back_0"})})(here);
    dex = 1;
  }
  // `dex` marks the open box as this remark. Without it, the end of a talk from the table would
  // also free the player here.
  if (engine::truthy(dex) && !d_ex()) {
    s.facing = kFacingRight;
    if (p) p->sprite_index = p->spriteFor(kFacingRight);
    s.interact = 0;
    dex = 0;
  }
}

// Gives Zared the larger of the player's px and 3: a px of 5 gives 5, while 0, a negative value or
// a missing player gives 3.
void obj_insideclosetcutscene::walkAtPace() {
  auto* p = thePlayer(game());
  setHspeed(p && p->px >= kPace ? p->px : kPace);
}

void obj_insideclosetcutscene::lightsOut() {
  engine::Game& g = game();
  scr_windowcaption(" ");
  sprite_index = g.sprites().get("spr_zaredl_plain");
  scr_halt(*this);
  if (auto* p = thePlayer(g)) scr_halt(*p);
  if (engine::TileLayer* walls = g.room().tileLayer(kWallTiles)) walls->visible = false;
  snd_free_all();
  g.world().with<obj_fallpaper>([](obj_fallpaper& p) { p.image_blend = kDarkGrey; });
  snd_play("snd_clunk");
}

// Row 22 left Zared drifting at 0.8, so her sideways speed is cleared first. A marker falls in the
// hidden player's place with the same speed and gravity as hers, which keeps the two level. In the
// 50 frames before row 26 they drop more than 600 pixels.
void obj_insideclosetcutscene::fall() {
  engine::Game& g = game();
  setHspeed(0);
  if (auto* p = thePlayer(g)) {
    p->cutscene = 1;
    g.room().viewFollowHeld = true;
    p->visible = false;
    obj_marker* d = scr_marker(p->x, p->y, g.sprites().get("spr_dava_fall"));
    d->setVspeed(1);
    d->gravity = 0.5;
    scr_depth(*d);
    dava = d->id;
  }
  setVspeed(1);
  gravity = 0.5;
  sprite_index = g.sprites().get("spr_zared_fall");
  image_index = 0;
  image_speed = 0;
  snd_play("snd_fall");
}

void obj_insideclosetcutscene::onDraw() {
  engine::Game& g = game();
  // Size and alpha change with each draw, from the 5 and 1.8 set in row 26. The alpha stays at 1
  // or more for 40 draws and reaches 0 at the 90th; the size would need 128 draws to fall to 0.01.
  // As it shrinks, y closes in on 200 below the view's top.
  if (engine::truthy(bgdraw)) {
    // The picture of the two falling shrinks towards a point and fades.
    rate *= 20.0 / 21.0;
    if (engine::rle(rate, 0.01)) rate = 0;
    rate_alpha -= 0.02;
    const engine::ViewSpec& view = g.room().view;
    g.drawSpriteExt(g.sprites().get("spr_davaandzared_fall"), 0, view.x + 160, view.y + 200 - rate * 84, rate, rate, 0,
                    engine::kWhite, rate_alpha);
  }
  g.drawSpriteExt(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
}

void obj_insideclosetcutscene::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, papeno);
  ENGINE_FIELD(v, papei);
  ENGINE_FIELD(v, papetimer);
  ENGINE_FIELD(v, papeshake);
  ENGINE_FIELD(v, papefall);
  ENGINE_FIELD(v, pape_sfx);
  ENGINE_FIELD(v, dex);
  ENGINE_FIELD(v, bgdraw);
  ENGINE_FIELD(v, rate);
  ENGINE_FIELD(v, rate_alpha);
  ENGINE_FIELD(v, dava);
}

ENGINE_REGISTER_OBJECT(obj_insideclosetcutscene);

void obj_fallpaper::onCreate() {
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_paper");
  image_speed = 0;
  y += kPaperDrop;
  // The difference of two random values tilts the paper up to 10 either way, with small tilts the
  // likeliest.
  image_angle = g.random().random(10) - g.random().random(10);
  // White at the door, black deep in the closet.
  const double a = std::clamp((x - kShadeFrom) / kShadeOver, 0.0, 1.0);
  // At x 30 or less this gives 255 and at 290 or more 0; at 160, halfway, it gives 128. The same
  // value then fills all three colour bytes.
  const auto grey = static_cast<uint32_t>(std::lround(255 * (1 - a)));
  image_blend = grey | (grey << 8) | (grey << 16);
  // Registering waits one frame, so the scene can be found even if the room creates it after the
  // paper, and its onCreate has already cleared the list.
  alarm[0] = 1;
}

void obj_fallpaper::onAlarm(int index) {
  if (index != 0) return;
  auto* scene = game().world().first<obj_insideclosetcutscene>();
  if (!scene) return;
  scene->pape.push_back(id);
  // papeno has to match the length of `pape`, since papers() stops dropping when papei reaches it.
  scene->papeno += 1;
}

ENGINE_REGISTER_OBJECT(obj_fallpaper);

}  // namespace korvanith
