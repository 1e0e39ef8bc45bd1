/*
 * Moves one counter, `con`, through the step table in freed(): onStep plays it every frame, the
 * step alarm in onAlarm carries it past each timed wait, and onUser jumps it to 10 when the pile
 * breaks. Zared appears as a marker or as the party follower, and their ids are kept in fields so
 * later steps can look them up again. `interact`, shared with the rest of the game, tells when the
 * player walks freely. The last step runs part(), which settles party and `plot` and destroys the
 * pile.
 */
#include "story/field/darkwake/obj_dustpile_zared.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/effects/effects_dust.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"
#include "party/party_members.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

// Must differ from scene::kStepAlarm, because onAlarm tells dust puffs from scene waits by the
// index alone.
constexpr int kDustAlarm = 0;
constexpr double kDustFrames = 20;
constexpr int kPieces = 12;
constexpr double kZaredHero = 2;
constexpr double kLowerPath = 535;
constexpr double kFirstGlimpseView = 280, kSecondGlimpseView = 540;
constexpr double kBackExit = 560, kOnExit = 1760;
constexpr double kQuickParting = 80;  // frames of free walking that count as leaving at once
constexpr double kRunSpeed = 14, kRunAnimation = 0.334;
constexpr double kBackX = 940, kBackY = 660;
constexpr double kOutOfTheWay = 200;
constexpr double kFadeStep = 0.04;

using Self = obj_dustpile_zared;

// False without a player. With the view at 300 and the player at y 600 the first glimpse is due;
// the second waits for the view to reach 540.
bool lowerPathInView(scene::Context& c, double viewLeft) {
  engine::Game& g = c.self.game();
  const obj_mainchara* p = g.world().first<obj_mainchara>();
  return p && g.room().view.x >= viewLeft && p->y > kLowerPath;
}

double playerX(scene::Context& c) {
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  return p ? p->x : c.self.x;
}

}  // namespace

void obj_dustpile_zared::onCreate() {
  obj_interactablesolid::onCreate();
  // Leaves before the follower and the alarm are set up, so a pile that is already done with puts
  // no hidden follower in the room.
  if (engine::rge(global().plot, story::kZaredRanOff)) {
    destroy();
    return;
  }
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_dustpile_parts");
  image_xscale = image_yscale = kDarkWorldScale;
  visible = true;
  con = 1;
  // Zared's follower walks the player's path unseen from the start, so that
  // once she joins she is already in step 12 positions behind.
  auto* f = g.world().create<obj_caterpillarchara>(500, 500);
  f->visible = false;
  partysus = f->id;
  alarm[kDustAlarm] = 2;
}

// Zared freed, step by step: the glimpses before the pile is broken (1 to 7),
// then the talk, the short walk together and her running off (10 to 40).
const scene::Scene& obj_dustpile_zared::freed() {
  using namespace scene;
  const Actor zared = held(&Self::s);
  // A timed step parks `con` on the number given and the alarm adds one: timer(2, 15) waits on 2
  // for 15 frames and goes on at 3. The table is built once, so actors are given as pointers to
  // fields, not as ids, which change while the scene runs. The separate entry for 15 fades the
  // pile during the wait before 16.
  static const Scene kFreed{
      {
          {1,
           {},
           until(firstGlimpseDue),
           {does<Self>([](Self& p) { p.glimpse(p.darksus, 873, 602, 1116, 720); })},
           timer(2, 15)},
          {3, {scene::destroy(held(&Self::darksus))}, to(4)},
          {4,
           {},
           until(secondGlimpseDue),
           {does<Self>([](Self& p) { p.glimpse(p.darksus2, 1116, 720, 1348, 643); })},
           timer(5, 15)},
          {5, {}, to(6)},
          {10, {}, stay()},
          {11, {motion(zared, 0, 0)}, timer(12, 20)},
          {13, {beat({lines(voices::zared, 7, {"obj_dustpile_zared_13_0"})})}, noBox(), timer(15, 30)},
          {16,
           {show(zared, "spr_zaredl_dark"),
            beat({lines(voices::zared, 6,
                        {"obj_dustpile_zared_16_0", "obj_dustpile_zared_16_1", "obj_dustpile_zared_16_2",
                         "obj_dustpile_zared_16_3", "obj_dustpile_zared_16_4"})})},
           noBox(),
           {show(zared, "spr_zaredr_dark")},
           timer(18, 30)},
          {19, {show(zared, "spr_zaredu_dark")}, timer(20, 30)},
          {21, {beat({lines(voices::zared, 6, {"obj_dustpile_zared_21_0"})})}, noBox(), timer(23, 30)},
          {24,
           {show(zared, "spr_zaredl_dark"), beat({lines(voices::zared, 7, {"obj_dustpile_zared_24_0"})})},
           noBox(),
           {motion(zared, -4, 0), animate(zared, 0.2)},
           timer(26, 15)},
          {27,
           {does<Self>([](Self& p) {
             engine::Instance* z = p.game().world().find(p.s);
             engine::Instance* f = p.game().world().find(p.partysus);
             // A tenth of the distance per frame closes the gap in the ten frames of timer(28,
             // 10): 50 pixels away gives speed 5. She ends on the hidden follower's spot, where
             // step 29 swaps marker for follower.
             if (z && f) z->moveTowardsPoint(f->x, f->y, std::hypot(f->x - z->x, f->y - z->y) / 10);
           })},
           timer(28, 10)},
          {29, {scene::destroy(zared), scene::visible(held(&Self::partysus), true)}, timer(30, 30)},
          {31,
           {does(&Self::joinBehind), beat({lines(voices::zared, 1, {"obj_dustpile_zared_31_0"})})},
           noBox(),
           {does(&Self::stepAside), freePlayer(), does<Self>([](Self& p) { p.speedtimer = 0; })},
           to(33)},
          {33,
           {},
           until([](Context& c) { return leftBehind(c) || wentOn(c); }).each(does(&Self::countFreeWalk)),
           pick([](Context& c) { return leftBehind(c) ? to(34) : to(35); })},
          {34,
           {setFlag(flags::kZaredParting, 2), holdPlayer(),
            beat({lines(voices::zared, 0, {"obj_dustpile_zared_34_0"})})},
           noBox(),
           {does<Self>([](Self& p) { p.runOff(true); })},
           timer(39, 40)},
          {35,
           {holdPlayer(),
            choose(
                quickly, [](Context&) { global().flag[flags::kZaredParting] = 1; }, nullptr),
            choose(quickly, beat({lines(voices::zared, 0, {"obj_dustpile_zared_35_0"})}),
                   beat({lines(voices::zared, 0, {"obj_dustpile_zared_35_1"})}))},
           noBox(),
           {does<Self>([](Self& p) { p.runOff(false); })},
           timer(39, 40)},
          {40, {does(&Self::part)}, stay()},
      },
      {{15, {does(&Self::fadePile)}}},
  };
  return kFreed;
}

bool obj_dustpile_zared::firstGlimpseDue(scene::Context& c) { return lowerPathInView(c, kFirstGlimpseView); }
bool obj_dustpile_zared::secondGlimpseDue(scene::Context& c) { return lowerPathInView(c, kSecondGlimpseView); }
// This test and wentOn cannot both hold, x being below 560 or above 1760, so step 33 need only ask
// this one again to choose between 34 and 35.
bool obj_dustpile_zared::leftBehind(scene::Context& c) {
  return engine::req(global().interact, 0) && playerX(c) < kBackExit;
}
bool obj_dustpile_zared::wentOn(scene::Context& c) { return engine::req(global().interact, 0) && playerX(c) > kOnExit; }
// The count stands still once step 33 is left, so both choices in step 35 agree: 79 frames set the
// flag to 1 and pick the first line, 80 leave the flag alone and pick the second.
bool obj_dustpile_zared::quickly(scene::Context& c) { return c.as<Self>().speedtimer < kQuickParting; }

// Speed is the path's length over 15, matching the 15 frames the calling step waits. The first
// path is about 270 pixels long, so she walks it at 18 per frame.
void obj_dustpile_zared::glimpse(engine::InstanceId& marker, double fromX, double fromY, double toX, double toY) {
  obj_marker* m = scr_dark_marker(fromX, fromY, game().sprites().get("spr_zaredr_dark"));
  m->image_speed = 0.2;
  scr_depth(*m);
  m->moveTowardsPoint(toX, toY, std::hypot(toX - fromX, toY - fromY) / 15);
  marker = m->id;
}

// At 0.04 a frame, full opacity is gone after 25 frames, inside the 30 frames `con` spends on 15.
void obj_dustpile_zared::fadePile() { image_alpha = std::max(0.0, image_alpha - kFadeStep); }

void obj_dustpile_zared::countFreeWalk() {
  if (engine::req(global().interact, 0)) speedtimer += 1;
}

void obj_dustpile_zared::joinBehind() { scr_getchar(kZaredHero); }

// The pile is no longer drawn; moved away it stands in nobody's way.
void obj_dustpile_zared::stepAside() { y -= kOutOfTheWay; }

// Swaps the follower for a running marker on the same spot. Without a follower the marker starts
// at the pile, which stepAside has by then moved 200 up. The follower is only hidden here; the
// party itself changes in part().
void obj_dustpile_zared::runOff(bool back) {
  engine::Game& g = game();
  engine::Instance* f = g.world().find(partysus);
  const double fx = f ? f->x : x, fy = f ? f->y : y;
  if (f) f->visible = false;
  obj_marker* m = scr_dark_marker(fx, fy, g.sprites().get(back ? "spr_zaredl_dark" : "spr_zaredr_dark"));
  m->image_speed = kRunAnimation;
  if (back)
    m->moveTowardsPoint(kBackX, kBackY, kRunSpeed);
  else
    m->setHspeed(kRunSpeed);
  news = m->id;
}

void obj_dustpile_zared::part() {
  GameState& gs = global();
  scr_losechar();
  gs.facing = kFacingDown;
  // Raised only, so a `plot` that is already further on is not set back.
  if (engine::rlt(gs.plot, story::kZaredRanOff)) gs.plot = story::kZaredRanOff;
  gs.interact = 0;
  if (engine::Instance* m = game().world().find(news)) m->destroy();
  news = engine::kNoone;
  destroy();
}

void obj_dustpile_zared::onStep() {
  scr_depth(*this);
  siner += 1;
  // Comes last because the final step destroys this instance.
  runner_.play(*this, con, freed());
}

void obj_dustpile_zared::onAlarm(int index) {
  if (index == scene::kStepAlarm) {
    con += 1;
    return;
  }
  // Once the pile is broken the puff alarm is not set again, which ends the puffs.
  if (index != kDustAlarm || engine::truthy(bust)) return;
  game().world().create<obj_dustball>(x + 60, y + 20);
  alarm[kDustAlarm] = kDustFrames;
}

// Works once, as `bust` turns later calls away. Step 10 only stays, so the alarm set below is what
// brings `con` to 11, and it replaces any glimpse wait still running. The marker's id has to be in
// `s` by then, since step 11 stops her through it.
void obj_dustpile_zared::onUser(int index) {
  if (index != 0 || engine::truthy(bust)) return;
  engine::Game& g = game();
  GameState& gs = global();
  snd_free(gs.currentsong[0]);
  gs.interact = 1;
  g.world().create<obj_shake>(0, 0);
  snd_play("snd_dustpile_break");
  con = 10;
  bust = 1;
  for (int i = 0; i < kPieces; ++i)
    g.world().create<obj_dustball_pilebreak>(x + 20 + 6 * i, y + 20 + g.random().random(25));
  obj_marker* z = scr_dark_marker(x + 10, y, g.sprites().get("spr_zared_climbout"));
  scr_depth(*z);
  z->setHspeed(10);
  s = z->id;
  alarm[scene::kStepAlarm] = 2;
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) p->cutscene = 0;
}

void obj_dustpile_zared::onDraw() {
  engine::Game& g = game();
  const auto layer = [&](double frame, double px, double py) {
    g.drawSpriteExt(sprite_index, frame, px, py, kDarkWorldScale, kDarkWorldScale, 0, engine::kWhite, image_alpha);
  };
  if (engine::truthy(bust)) {
    layer(4, x, y);
    return;
  }
  // Frames 3 to 0 are drawn from back to front; the rearmost is still and the others drift by
  // about a pixel. At `siner` 0, sn is 0 and cs is 1, so only frame 1 is off its place, by one
  // pixel right and one down.
  const double sn = std::sin(siner / 5), cs = std::cos(siner / 5);
  layer(3, x, y);
  layer(2, x - sn, y + sn);
  layer(1, x + cs, y + sn + 1);
  layer(0, x + sn, y + sn);
}

void obj_dustpile_zared::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, bust);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, partysus);
  ENGINE_FIELD(v, darksus);
  ENGINE_FIELD(v, darksus2);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, news);
  ENGINE_FIELD(v, speedtimer);
}

ENGINE_REGISTER_OBJECT(obj_dustpile_zared);

}  // namespace korvanith
