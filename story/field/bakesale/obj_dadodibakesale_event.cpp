/*
 * Runs the scene in which Zared and Dadodi leave their bake-sale stand and come back to stay
 * beside it. onCreate puts up the stand and two markers and leaves con at 1, which is no step of
 * the table, so onStep plays nothing until con is set to 10. From there run() moves the markers
 * held in s and l, with inFromTheLeft and followerLooksLeft as steps on the way. settle ends it by
 * swapping the markers for characters, recording the sale as over and freeing the player.
 */
#include "story/field/bakesale/obj_dadodibakesale_event.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_dadodibakesale_event;

constexpr double kRunSpeed = 12, kRunAnimation = 0.334;
// At 12 a frame for 29 frames the two cover about 348. Zared, from 140 left of the view, ends near
// 208 inside it and Dadodi, from 100, near 248, which keeps the 40 between them that onCreate
// gave.
constexpr double kZaredBack = 140, kDadodiBack = 100, kLower = 90;
// Up 10 for 6 frames is 60 and down 12 for 7 frames is 84, so they stop about 24 lower than they
// came in.
constexpr double kStepUp = 10, kStepDown = 12;
constexpr double kStandLift = 108;  // the characters lift themselves by their sprite's height

// Null when slot 0 holds no live follower; both callers test for it.
obj_caterpillarchara* firstFollower(engine::Game& g) {
  return g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
}

}  // namespace

void obj_dadodibakesale_event::onCreate() {
  engine::Game& g = game();
  const GameState& gs = global();
  visible = false;
  con = 1;
  // Created before the check below, so the stand is there after the sale as well.
  npc = g.world().create<obj_npc_room>(x, y)->id;
  // Either record is enough to end the sale, and settle writes both. The early return leaves s and
  // l at kNoone, and kOver matches no step of the table.
  if (engine::rge(gs.plot, story::kBakeSaleOver) || engine::req(gs.flag[flags::kBakeSaleOver], 1)) {
    con = kOver;
    return;
  }
  obj_marker* zared = scr_dark_marker(x + 20, y + 60, g.sprites().get("spr_zaredd_dark"));
  obj_marker* dadodi = scr_dark_marker(x + 60, y + 80, g.sprites().get("spr_dadodi_dt"));
  scr_depth(*zared);
  scr_depth(*dadodi);
  s = zared->id;
  l = dadodi->id;
}

// The run with the money, step by step: off to the right (10), in again
// from the left (12), up to the party and back (16 to 34), and the two left
// standing (35).
const scene::Scene& obj_dadodibakesale_event::run() {
  using namespace scene;
  const Actor zared = held(&Self::s), dadodi = held(&Self::l);
  // Built once, so the actors in it name the members s and l and not ids. A timer parks con on its
  // own number and goes on one higher: step 10 waits at 11 for 20 frames and goes on at 12. The
  // second list belongs to con 11 and holds the player during that wait.
  static const Scene kRun{
      {
          {10,
           {show(zared, "spr_zaredr_dark"), animate(zared, kRunAnimation), show(dadodi, "spr_dadodi_rt"),
            motion(zared, kRunSpeed, 0), motion(dadodi, kRunSpeed, 0)},
           noBox(),
           timer(11, 20)},
          {12, {does(&Self::inFromTheLeft)}, timer(15, 29)},
          {16,
           {halt(zared), halt(dadodi), show(zared, "spr_zaredu_dark"), show(dadodi, "spr_dadodi_ut"),
            face(player(), kFacingLeft), does(&Self::followerLooksLeft)},
           timer(26, 5)},
          {27, {motion(zared, 0, -kStepUp), motion(dadodi, 0, -kStepUp)}, timer(28, 6)},
          {29, {motion(zared, 0, 0), motion(dadodi, 0, 0)}, timer(30, 10)},
          {31,
           {show(zared, "spr_zaredd_dark"), animate(zared, 0.25), show(dadodi, "spr_dadodi_dt"),
            motion(zared, 0, kStepDown), motion(dadodi, 0, kStepDown)},
           timer(33, 7)},
          {34, {motion(zared, 0, 0), motion(dadodi, 0, 0)}, to(35)},
          {35, {}, noBox(), {does(&Self::settle)}, to(36)},
      },
      {{11, {holdPlayer()}}},
  };
  return kRun;
}

void obj_dadodibakesale_event::inFromTheLeft() {
  engine::Game& g = game();
  const double viewX = g.room().view.x;
  const auto in = [&](engine::InstanceId runner, double back) {
    if (engine::Instance* m = g.world().find(runner)) {
      // Measured from the view and not from the room, so the entry begins left of what the camera
      // shows wherever it stands.
      m->x = viewX - back;
      m->y += kLower;
      m->setHspeed(kRunSpeed);
      scr_depth(*m);
    }
  };
  in(s, kZaredBack);
  in(l, kDadodiBack);
}

void obj_dadodibakesale_event::followerLooksLeft() {
  if (obj_caterpillarchara* f = firstFollower(game())) {
    // Stays 1 until settle sets it back to 0 at the end of the scene.
    f->fun = 1;
    f->sprite_index = f->spriteFor(kFacingLeft);
  }
}

// Both stay as characters to talk to, where they stopped, until the room
// is left.
void obj_dadodibakesale_event::settle() {
  engine::Game& g = game();
  GameState& gs = global();
  const auto stand = [&](engine::InstanceId marker, double rest, const char* sprite) {
    engine::Instance* m = g.world().find(marker);
    if (!m) return engine::kNoone;
    // The character takes its place from the marker, so it is created before the marker is
    // destroyed. With one sprite for all four directions it looks the same whichever way it is
    // turned.
    auto* who = g.world().create<obj_npc_facing>(m->x, m->y + kStandLift);
    const engine::SpriteIndex look = g.sprites().get(sprite);
    who->dtsprite = who->rtsprite = who->utsprite = who->ltsprite = look;
    who->sprite_index = look;
    who->dfacing = who->facing = rest;
    m->destroy();
    return who->id;
  };
  lnpc = stand(l, 0, "spr_dadodi_dt");
  snpc = stand(s, 1, "spr_zaredr_dark");
  s = l = engine::kNoone;
  // Raised only from below, so a plot that is further on is not set back.
  if (engine::rlt(gs.plot, story::kBakeSaleOver)) gs.plot = story::kBakeSaleOver;
  gs.flag[flags::kBakeSaleOver] = 1;
  gs.interact = 0;
  gs.facing = kFacingDown;
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) p->sprite_index = p->spriteFor(kFacingDown);
  if (obj_caterpillarchara* f = firstFollower(g)) f->fun = 0;
}

void obj_dadodibakesale_event::onStep() { playScene(run()); }

void obj_dadodibakesale_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, npc);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, l);
  ENGINE_FIELD(v, snpc);
  ENGINE_FIELD(v, lnpc);
}

ENGINE_REGISTER_OBJECT(obj_dadodibakesale_event);

}  // namespace korvanith
