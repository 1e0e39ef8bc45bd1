/*
 * Plays the capture before the castle as a table of numbered steps that onStep advances. The steps
 * call the methods below, which create the actors as markers and keep their ids in fields; later
 * steps find them again through those ids and pass over an actor that is gone. The ring keeps its
 * own counters, reset once and then moved a frame at a time, and two tests on the ring decide when
 * the table may go on. Drawing is limited to the black screen at the end, which covers the wait
 * before the prison.
 */
#include "story/castle/front/obj_castlefront_event.hpp"

#include <cmath>

#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_castlefront_event;

constexpr double kZaredX = 340, kZaredY = 1000, kZiriruX = 260, kZiriruY = 1008;
constexpr double kDadodiX = 280, kDadodiY = 740;
constexpr double kDadodiRun = -3, kPartyRun = -8, kRunAnimation = 0.25;
constexpr double kGateX = 226, kGateY = 534, kBehindEverything = 1000000;
constexpr double kGuardSpeed = 12, kGuardTop = 680, kGuardStep = 30, kGuardSpread = 10;
constexpr double kRightGuardX = 640, kBelowX = 320, kBelowY = 1100;
constexpr double kBalloonDx = 20, kBalloonDy = -20;
constexpr double kRingRadius = 140, kRingDx = 20, kRingSpeed = 2, kRingFriction = 0.1, kRingDepth = 10000;
constexpr double kRingFadeIn = 0.1, kRingHold = 20, kRingPull = 1;
constexpr double kRingHitsDava = 90;  // the first guard this far right of Dava: the cut to black
constexpr double kBlackDepth = -1000;  // in front of every actor, behind no box (none is open then)

}  // namespace

void obj_castlefront_event::onCreate() {
  if (engine::rge(global().plot, story::kFirstElevatorRide)) {
    // No step of the table has the number 999, so nothing of the scene can play even if this
    // object still gets a step before it is gone.
    con = 999;
    destroy();
    return;
  }
  game().world().with<obj_doorw_musfade>([](obj_doorw_musfade& d) { d.destroy(); });
  black = 0;
  con = 1;
  depth = kBlackDepth;
}

// The capture, step by step: the party ahead of Dava (1), Zared's shout
// (3), the run after Dadodi (4), the gate (6, 8), the guards (15, 17), the
// ring (19 to 22) and the fall to black (26, 28).
const scene::Scene& obj_castlefront_event::scene() {
  using namespace scene;
  // The actors are tied to the fields, not to the ids in them: the table is built once, before
  // step 1 has placed anyone, and the ids are still empty then.
  const Actor zared = held(&Self::s), ziriru = held(&Self::r), dava = player();
  static const Scene kCapture{
      {
          {1, {face(dava, kFacingUp), does(&Self::placeParty), holdPlayer()}, timer(2, 30)},
          {3, {beat({lines(voices::zared, 9, {"obj_castlefront_event_3_0"})})}, noBox(), to(4)},
          {4, {does(&Self::runAfterDadodi)}, timer(5, 48)},
          {6, {does(&Self::gateSlams)}, timer(7, 40)},
          {8, {beat({lines(voices::kept, 0, {"obj_castlefront_event_8_0"})})}, noBox(), to(15)},
          {15,
           {show(zared, "spr_zaredr_annoyed"), show(ziriru, "spr_zirirul"), set(&GameState::facing, kFacingDown),
            show(dava, "spr_davad_dark"), does(&Self::guardsCloseIn)},
           timer(16, 20)},
          {17, {does(&Self::everyoneStops)}, timer(18, 20)},
          {19,
           {beat({lines(voices::narrator, 0, {"obj_castlefront_event_19_0"})}), does(&Self::resetRing)},
           noBox(),
           to(20)},
          {20, {}, until(ringDone).each(does(&Self::growRing)), to(21)},
          {21, {beat({lines(voices::ziriru, 3, {"obj_castlefront_event_21_0"})})}, noBox(), to(22)},
          {22, {does(&Self::ringFalls)}, to(26)},
          {26,
           {},
           until(ringReachedDava),
           {freeSongs(), sound("snd_hit_heavy"), does<Self>([](Self& e) { e.black = 1; })},
           timer(27, 120)},
          {28, {does(&Self::toThePrison)}, stay()},
      },
      {{2, {holdPlayer()}}},
  };
  return kCapture;
}

void obj_castlefront_event::placeParty() {
  engine::Game& g = game();
  s = scr_dark_marker(kZaredX, kZaredY, g.sprites().get("spr_zaredu_dark"))->id;
  r = scr_dark_marker(kZiriruX, kZiriruY, g.sprites().get("spr_ziriruu"))->id;
  l = scr_dark_marker(kDadodiX, kDadodiY, g.sprites().get("spr_dadodi_dt"))->id;
  // Done once all three stand, and before the gate exists, whose depth is set by hand later.
  g.world().with<obj_marker>([](obj_marker& m) { scr_depth(m); });
}

void obj_castlefront_event::runAfterDadodi() {
  // The timer of step 4 gives the run 48 frames. Dadodi covers about 144 pixels, from 740 to 596,
  // while Zared covers about 384, from 1000 to 616, so the party nearly catches him as the gate
  // shuts.
  engine::Game& g = game();
  if (engine::Instance* dadodi = g.world().find(l)) {
    dadodi->sprite_index = g.sprites().get("spr_dadodi_ut");
    dadodi->setVspeed(kDadodiRun);
  }
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) {
    p->fun = 1;
    p->sprite_index = p->spriteFor(kFacingUp);
  }
  // The cast gives the list a single element type, which the loop needs, as first returns an
  // obj_mainchara pointer and find a plain Instance one.
  for (engine::Instance* runner :
       {static_cast<engine::Instance*>(g.world().first<obj_mainchara>()), g.world().find(s), g.world().find(r)}) {
    if (!runner) continue;
    runner->setVspeed(kPartyRun);
    runner->image_speed = kRunAnimation;
  }
}

void obj_castlefront_event::gateSlams() {
  engine::Game& g = game();
  // The sounds are freed before the slam is played, so that the slam is not freed with them.
  snd_free_all();
  snd_play("snd_impact");
  g.world().create<obj_shake>(0, 0);
  obj_marker* gate = scr_dark_marker(kGateX, kGateY, g.sprites().get("spr_castle_gate_shut"));
  gate->depth = kBehindEverything;
  door = gate->id;
  if (engine::Instance* dadodi = g.world().find(l)) dadodi->destroy();
  // Cleared with the marker, so that the field never names an instance that is gone.
  l = engine::kNoone;
  for (engine::Instance* who :
       {g.world().find(s), g.world().find(r), static_cast<engine::Instance*>(g.world().first<obj_mainchara>())})
    if (who) scr_halt(*who);
}

void obj_castlefront_event::guardsCloseIn() {
  engine::Game& g = game();
  const engine::SpriteIndex guard = g.sprites().get("spr_spadeguard_overworld");
  if (obj_mainchara* p = g.world().first<obj_mainchara>())
    exc = g.world().create<obj_excblcon>(p->x + kBalloonDx, p->y + kBalloonDy)->id;
  const auto enter = [&](double gx, double gy, bool mirrored, double hspeed, double vspeed) {
    obj_marker* m = scr_dark_marker(gx, gy, guard);
    // Only the sign changes, so a mirrored guard keeps the size scr_dark_marker gave it.
    if (mirrored) m->image_xscale = -m->image_xscale;
    m->setHspeed(hspeed);
    m->setVspeed(vspeed);
    scr_depth(*m);
    return m->id;
  };
  // Each side gets a slanting file of four: on the left the first guard starts at (0, 680) and the
  // fourth at (-30, 770), on the right at (640, 680) and (670, 770). At 12 pixels a frame for the
  // 20 frames of step 16, the front ones come in to about 240 and 400.
  for (std::size_t i = 0; i < spademanl.size(); ++i) {
    const double step = static_cast<double>(i);
    spademanl[i] = enter(-kGuardSpread * step, kGuardTop + kGuardStep * step, true, kGuardSpeed, 0);
    spademanr[i] = enter(kRightGuardX + kGuardSpread * step, kGuardTop + kGuardStep * step, false, -kGuardSpeed, 0);
  }
  // Both come up from the same point; the second is flipped about it.
  spademand[0] = enter(kBelowX, kBelowY, false, 0, -kGuardSpeed);
  spademand[1] = enter(kBelowX, kBelowY, true, 0, -kGuardSpeed);
}

// Halts the markers of every kind, Zared and Ziriru included. The ring's guards are made later,
// from step 20 on, and so keep their drift.
void obj_castlefront_event::everyoneStops() {
  engine::Game& g = game();
  if (engine::Instance* balloon = g.world().find(exc)) balloon->destroy();
  exc = engine::kNoone;
  g.world().with<obj_marker>([](obj_marker& m) { scr_halt(m); });
}

void obj_castlefront_event::resetRing() {
  dcount = 0;
  ftimer = 0;
  so = 0;
  maxd = kRingSize;
}

// One frame of the ring: a new guard while it is short of 36 (a tick for
// every other one), every guard made so far a little more opaque, and the
// frames counted once the ring is whole.
void obj_castlefront_event::growRing() {
  engine::Game& g = game();
  const obj_mainchara* p = g.world().first<obj_mainchara>();
  const double cx = (p ? p->x : x) + kRingDx, cy = p ? p->y : y;
  // One guard per call, with a tick on the first, third, fifth and so on, as so flips between 0
  // and 1.
  if (engine::rlt(dcount, maxd)) {
    if (engine::req(so, 0)) snd_play("snd_menumove");
    so = engine::req(so, 0) ? 1 : 0;
    radius = kRingRadius;
    // Each guard stands 10 degrees on from the last: number 0 at 0 degrees, 160 pixels right of
    // Dava, number 9 at 90 degrees, number 35 at 350.
    angle = dcount / maxd * 360;
    xpoint = cx + engine::lengthdirX(radius, angle);
    ypoint = cy + engine::lengthdirY(radius, angle);
    obj_marker* m = scr_dark_marker(xpoint, ypoint, g.sprites().get("spr_spadeguard_overworld"));
    m->image_xscale = m->image_yscale = 1;
    m->image_angle = angle;
    m->image_alpha = 0;
    // The guard drifts outwards and friction stops it after 20 frames, about 20 pixels further
    // out.
    m->motionSet(angle, kRingSpeed);
    m->friction = kRingFriction;
    m->depth = kRingDepth;
    // The index stays inside db because resetRing sets maxd to kRingSize, which is also the size
    // of db. A larger maxd would write past the end.
    db[static_cast<std::size_t>(dcount)] = m->id;
    dcount += 1;
  }
  // A new guard gets its first tenth in the call that makes it and is fully opaque at its tenth.
  for (std::size_t i = 0; i < static_cast<std::size_t>(dcount) && i < db.size(); ++i)
    if (engine::Instance* m = g.world().find(db[i])) m->image_alpha += kRingFadeIn;
  // Counting begins in the call that adds the last guard, so ringDone holds after 36 + 19 = 55
  // calls, ten after that guard has become opaque.
  if (engine::rge(dcount, maxd)) ftimer += 1;
}

bool obj_castlefront_event::ringDone(scene::Context& c) { return engine::rge(c.as<Self>().ftimer, kRingHold); }

void obj_castlefront_event::ringFalls() {
  for (std::size_t i = 0; i < db.size(); ++i) {
    engine::Instance* m = game().world().find(db[i]);
    if (!m) continue;
    m->gravity = kRingPull;
    // The guard's own angle plus half a turn points back to the centre: number 0 is pulled at 180
    // degrees, straight left, and number 9 at 270.
    m->gravity_direction = static_cast<double>(i) / kRingSize * 360 + 180;
  }
}

// Only the first guard of the ring, the one right of Dava, is watched.
bool obj_castlefront_event::ringReachedDava(scene::Context& c) {
  const Self& e = c.as<Self>();
  const engine::Instance* first = c.self.game().world().find(e.db[0]);
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  // A missing guard or player counts as arrived, otherwise step 26 would wait for ever.
  if (!first || !p) return true;
  return first->x <= p->x + kRingHitsDava;
}

void obj_castlefront_event::toThePrison() {
  GameState& g = global();
  g.entrance = 0;
  g.interact = 3;
  game().gotoRoom("room_cc_prison_cells");
}

void obj_castlefront_event::onStep() { playScene(scene()); }

// black is set at step 26 and stays set through the 120 frames before step 28 changes the room, so
// the change itself happens behind a black screen.
void obj_castlefront_event::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx || !engine::truthy(black)) return;
  gfx->setColour(0x000000);
  gfx->setAlpha(1);
  gfx->drawRectangle(-100, -100, 9999, 9999, false);
}

// radius, angle, xpoint and ypoint are left out: growRing sets them anew for each guard before it
// uses them.
void obj_castlefront_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, black);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, l);
  ENGINE_FIELD(v, door);
  ENGINE_FIELD(v, exc);
  ENGINE_FIELD(v, spademanl);
  ENGINE_FIELD(v, spademanr);
  ENGINE_FIELD(v, spademand);
  ENGINE_FIELD(v, db);
  ENGINE_FIELD(v, dcount);
  ENGINE_FIELD(v, maxd);
  ENGINE_FIELD(v, so);
  ENGINE_FIELD(v, ftimer);
}

ENGINE_REGISTER_OBJECT(obj_castlefront_event);

}  // namespace korvanith
