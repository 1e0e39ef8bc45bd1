/*
 * Ends a battle and gives the room back in two stages. scr_endcombat records the end, moves the
 * party to the heroes' places if asked, creates obj_endbattle and destroys the battle's objects.
 * obj_endbattle then starts the backdrop's fade, flies markers to the leader and followers, and on
 * its alarm shows the party, returns control and resumes the field song. `specialbattle` is read
 * at both stages, so it must keep its value until the alarm has run.
 */
#include "battle/battle_end.hpp"

#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/battle_trace.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_battleback);
ENGINE_REGISTER_OBJECT(obj_endbattle);

namespace {

// `specialbattle`: how the battle hands back.
constexpr double kOrdinary = 0;
// No markers fly: the leader and followers are put where the heroes stood and shown at once.
constexpr double kStayWhereHeroesStood = 2;
// Markers fly as in the ordinary case, but `cutscene` and `interact` are left for the scene to
// release.
constexpr double kSceneKeepsControl = 3;

constexpr double kMarkerFlight = 10, kNoMarkerWait = 15;
constexpr double kPanFrames = 30;
constexpr double kFieldSongFadeIn = 20;
constexpr double kMarkerDepth = 200, kMarkerDepthStep = 20;
constexpr double kBackDepth = 1000;  // in front of the field, behind the battle

// With a value outside these three, scr_endcombat stops after clearing `fighting` and writing the
// trace, and the battle's objects stay in the world.
bool handsBack(double special) {
  return engine::req(special, kOrdinary) || engine::req(special, kStayWhereHeroesStood) ||
         engine::req(special, kSceneKeepsControl);
}
bool makesMarkers(double special) {
  return engine::req(special, kOrdinary) || engine::req(special, kSceneKeepsControl);
}

obj_caterpillarchara* follower(engine::Game& game, std::size_t k) {
  return game.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[k]);
}

// `charinstance` holds instance ids as reals, hence the cast. The result can be null, so callers
// test it.
engine::Instance* heroIn(engine::Game& game, std::size_t slot) {
  return game.world().find(static_cast<engine::InstanceId>(battle().charinstance[slot]));
}

void showParty(engine::Game& game) {
  if (auto* leader = game.world().first<obj_mainchara>()) leader->visible = true;
  for (std::size_t k = 0; k < kFollowerCount; ++k)
    if (auto* f = follower(game, k)) f->visible = true;
}

}  // namespace

void scr_endcombat() {
  GameState& g = global();
  engine::Game& game = engine::Game::current();
  g.fighting = 0;
  traceBattleEnd();
  if (!handsBack(g.specialbattle)) return;
  if (engine::req(g.specialbattle, kStayWhereHeroesStood)) {
    if (auto* leader = game.world().first<obj_mainchara>()) {
      // Holds the leader while the view pans; the alarm of obj_endbattle sets it back to 0.
      leader->cutscene = 1;
      if (engine::Instance* hero = heroIn(game, 0)) {
        leader->x = hero->x;
        leader->y = hero->y;
      }
      for (std::size_t k = 0; k < kFollowerCount; ++k) {
        obj_caterpillarchara* f = follower(game, k);
        // Slot 0 belongs to the leader, so follower k takes the place of the hero in slot k + 1.
        // If either is absent, the follower keeps its position.
        engine::Instance* hero = heroIn(game, k + 1);
        if (f && hero) {
          f->x = hero->x;
          f->y = hero->y;
        }
      }
      game.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { scr_caterpillar_interpolate(f); });
      scr_pan_to_obj(*leader, kPanFrames);
    }
    showParty(game);
  }
  game.world().create<obj_endbattle>(0, 0);
  game.world().with<obj_monsterparent>([](obj_monsterparent& m) { m.destroy(); });
  game.world().with<obj_bulletparent>([](obj_bulletparent& b) { b.destroy(); });
  game.world().with<obj_heroparent>([](obj_heroparent& h) { h.destroy(); });
  game.world().with<obj_battlecontroller>([](obj_battlecontroller& c) { c.destroy(); });
}

// The alarm decides when control returns: 15 without markers, 10 with them to match their flight.
void obj_endbattle::onCreate() {
  GameState& g = global();
  alarm[0] = kNoMarkerWait;
  g.tension = 0;
  game().world().with<obj_battleback>([](obj_battleback& back) { back.destroy_ = 1; });
  if (makesMarkers(g.specialbattle)) {
    auto fly = [&](std::size_t k, engine::SpriteIndex sprite, const engine::Instance& to) {
      // Markers start from the stored `heromakex` and `heromakey`, not from the hero objects,
      // which scr_endcombat removes.
      obj_marker* m = scr_dark_marker(g.heromakex[k], g.heromakey[k], sprite);
      // Gives depths 200, 180 and 160 for the leader and the two followers.
      m->depth = kMarkerDepth - kMarkerDepthStep * static_cast<double>(k);
      c[k] = m->id;
      goal_[k] = to.id;
      // An equal share of the distance for each of the ten steps: from x = 100 to x = 160 it is 6
      // a step.
      dx_[k] = (to.x - m->x) / kMarkerFlight;
      dy_[k] = (to.y - m->y) / kMarkerFlight;
    };
    if (auto* leader = game().world().first<obj_mainchara>()) {
      const engine::SpriteIndex rightDark = game().sprites().find("spr_davar_dark");
      fly(0, rightDark, *leader);
    }
    for (std::size_t k = 0; k < kFollowerCount; ++k)
      if (obj_caterpillarchara* f = follower(game(), k)) {
        fly(k + 1, f->rsprite, *f);
        count += 1;
      }
    alarm[0] = kMarkerFlight;
  }
  // Has to follow the choice of alarm above, because the alarm's value is passed on as the length
  // of the fade.
  if (engine::req(g.flag[flags::kBattleSong], 1)) snd_volume(g.batmusic[1], 0, alarm[0]);
}

void obj_endbattle::onStep() {
  // Stops the markers after ten steps, so they do not drift past their goals while they wait to be
  // removed.
  if (flightFrames_ >= kMarkerFlight) return;
  flightFrames_ += 1;
  for (std::size_t k = 0; k < c.size(); ++k) {
    engine::Instance* m = game().world().find(c[k]);
    if (!m) continue;
    // The goal may have moved since the step was worked out, so the tenth step copies its
    // position. If the goal is gone, the marker takes its ordinary last step instead.
    if (engine::req(flightFrames_, kMarkerFlight)) {
      // The last step lands exactly on the counterpart, wherever it stands now.
      if (engine::Instance* to = game().world().find(goal_[k])) {
        m->x = to->x;
        m->y = to->y;
        continue;
      }
    }
    m->x += dx_[k];
    m->y += dy_[k];
  }
}

// The party is made visible in the same call that destroys the markers, so the copies give way to
// the real figures without a gap.
void obj_endbattle::onAlarm(int index) {
  if (index != 0) return;
  GameState& g = global();
  if (auto* leader = game().world().first<obj_mainchara>()) {
    leader->visible = true;
    if (!engine::req(g.specialbattle, kSceneKeepsControl)) leader->cutscene = 0;
  }
  showParty(game());
  if (makesMarkers(g.specialbattle))
    for (engine::InstanceId m : c)
      if (engine::Instance* marker = game().world().find(m)) marker->destroy();
  if (engine::req(g.specialbattle, kOrdinary) || engine::req(g.specialbattle, kStayWhereHeroesStood)) g.interact = 0;
  if (engine::req(g.flag[flags::kBattleSong], 1)) {
    snd_free(g.batmusic[0]);
    // Silenced before it resumes, so the song rises from 0 to full volume instead of starting at
    // its earlier level.
    snd_volume(g.currentsong[1], 0, 0);
    snd_resume(g.currentsong[1]);
    snd_volume(g.currentsong[1], 1, kFieldSongFadeIn);
  }
  destroy();
}

void obj_battleback::onCreate() { depth = kBackDepth; }

// Scrolling and fading advance here, once a draw, and outside the `gfx` tests, so the backdrop
// still fades and destroys itself when there is nothing to draw on.
void obj_battleback::onDraw() {
  phase1 += 0.5;
  phase2 += 1;
  engine::Graphics* gfx = game().graphics();
  const double w = game().room().width, h = game().room().height;
  if (gfx) {
    gfx->setColour(engine::kBlack);
    gfx->setAlpha(alpha);
    gfx->drawRectangle(-10, -10, w + 10, h + 10, false);
    gfx->setAlpha(1);
  }
  if (engine::req(destroy_, 0) && alpha <= 1) alpha += 0.1;
  if (gfx) {
    const engine::SpriteIndex tile = game().sprites().find("spr_battlebg_1");
    // This layer drifts right and down by half a pixel a draw at half strength; the next one moves
    // left and up by a whole pixel at full `alpha`.
    gfx->drawSpriteTiled(tile, 0, engine::round(-100 + phase1), engine::round(-100 + phase1), true, true, 1, 1,
                         engine::kWhite, alpha / 2);
    gfx->drawSpriteTiled(tile, 0, engine::round(-200 - phase2), engine::round(-210 - phase2), true, true, 1, 1,
                         engine::kWhite, alpha);
  }
  if (phase1 >= 100) phase1 -= 100;
  if (phase2 >= 100) phase2 -= 100;
  // `destroy_` also stops the fade-in above, so the two changes to `alpha` never cancel out.
  if (engine::req(destroy_, 1)) {
    alpha -= 0.1;
    if (alpha <= 0) destroy();
  }
}

}  // namespace korvanith
