/*
 * Runs two small state machines in one room: `pcon` drops a set of spikes when the lock shows the
 * right suits, and `con` plays an ambush that ends in a battle. onStep runs the spikes first and
 * the ambush second, and the two keep apart through `interact`: each starts only while it is 0 and
 * holds the player once it has started. The spikes are remembered in a flag and the ambush in
 * `plot`, so onCreate can rebuild the room in the right state. onDraw paints the clue to the
 * suits.
 */
#include "story/field/trefoil/obj_trefoilpuzzle_event.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/encounters/obj_chaseenemy.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/named_objects.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/puzzle_common.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "overworld/walls.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

// Lies between kSuitsLockOpened (72) and kBakeSaleOver (80) on the story's road. The ambush plays
// only below it, and startBattle raises `plot` to it.
constexpr double kVadudusPlot = 75;
constexpr double kLockX = 500, kLockY = 440;
constexpr double kNoAnswer = 9;  // a suit no slot holds: the lock never opens by itself
constexpr double kSpikeX[2] = {520, 560};
constexpr double kSpikeY = 280, kSpikeDepth = 970000, kSpikesDown = 1;
constexpr double kClueX = 360, kClueY = 280, kClueSpacing = 40;
// Frame numbers of the clue sprite, in the order of kAnswer below; a change to one needs the same
// change to the other or the clue misleads the player.
constexpr double kClueFrames[3] = {3, 0, 1};  // heart, spade, diamond
constexpr double kAnswer[3] = {suits::kHeart, suits::kSpade, suits::kDiamond};
constexpr double kHoldFrames = 20;
constexpr double kTopOfRoom = 80;
constexpr double kRiseSpeed = 8, kRiseFrames = 22, kRiseDepth = 960000, kDepthFromY = 280;
constexpr double kVadudusEncounter = 8;
constexpr double kHoleShut = 999;

obj_caterpillarchara* firstFollower(engine::Game& g) {
  return g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
}

}  // namespace

void obj_trefoilpuzzle_event::onCreate() {
  engine::Game& g = game();
  GameState& s = global();
  visible = true;
  // 99 has no row in the ambush table, so the scene stays off unless the test of `plot` below sets
  // `con` to 0.
  con = 99;
  pcon = 0;
  auto* lock = g.world().create<obj_suitspuzz>(kLockX, kLockY);
  lock->max_suit = 3;
  lock->drawclue = 0;
  // The lock can't solve itself with these values; spikes() compares its slots with kAnswer
  // instead and decides what opens.
  lock->sol = {kNoAnswer, kNoAnswer, kNoAnswer, kNoAnswer};
  puzzle = lock->id;
  if (engine::rlt(s.plot, kVadudusPlot)) con = 0;
  const engine::SpriteIndex spikeSprite = g.sprites().get("spr_spikes");
  for (std::size_t i = 0; i < 2; ++i) {
    obj_marker* m = scr_dark_marker(kSpikeX[i], kSpikeY, spikeSprite);
    m->depth = kSpikeDepth;
    spiken[i] = m->id;
  }
  // The wall exists only while the spikes are up. With the flag set `blockn` stays kNoone and the
  // spikes are drawn lowered from the start.
  if (engine::req(s.flag[flags::kTrefoilSpikesDown], 0)) {
    auto* wall = g.world().create<obj_soliddark>(kSpikeX[0], kSpikeY);
    wall->image_xscale = 2;
    blockn = wall->id;
  } else {
    for (engine::InstanceId m : spiken)
      if (engine::Instance* spike = g.world().find(m)) spike->image_index = kSpikesDown;
  }
}

void obj_trefoilpuzzle_event::spikes() {
  engine::Game& g = game();
  GameState& s = global();
  // The flag makes this a single event: once it is 1, turning the suits again does nothing, on
  // this visit or later.
  if (engine::req(pcon, 0) && engine::req(s.interact, 0) && engine::req(s.flag[flags::kTrefoilSpikesDown], 0)) {
    auto* lock = g.world().find<obj_suitspuzz>(puzzle);
    if (lock && engine::req(lock->suit[0], kAnswer[0]) && engine::req(lock->suit[1], kAnswer[1]) &&
        engine::req(lock->suit[2], kAnswer[2])) {
      if (engine::Instance* wall = g.world().find(blockn)) wall->destroy();
      blockn = engine::kNoone;
      s.flag[flags::kTrefoilSpikesDown] = 1;
      // Holds the player, and since spikes() runs before the ambush in onStep, it also keeps the
      // ambush from starting in this same frame.
      s.interact = 1;
      for (engine::InstanceId m : spiken)
        if (engine::Instance* spike = g.world().find(m)) spike->image_index = kSpikesDown;
      pcon = 1;
    }
  }
  // Not an else of the block above, so the frame that finds the match also plays the sound and
  // goes on to 2. The next 20 frames count `ptimer` from 1 to 20, and on the last one the player
  // is let go.
  if (engine::req(pcon, 1)) {
    snd_play("snd_spikes");
    puzzleShake();
    ptimer = 0;
    pcon = 2;
  } else if (engine::req(pcon, 2)) {
    ptimer += 1;
    if (engine::rge(ptimer, kHoldFrames)) {
      pcon = 0;
      s.interact = 0;
    }
  }
}

// The ambush, step by step: 0 waits for the player at the top; Vadudu rises
// for 22 frames (step 1), speaks (2, and 2.5 while the box is open) and is
// fought (3).
const scene::Scene& obj_trefoilpuzzle_event::ambush() {
  using namespace scene;
  using Self = obj_trefoilpuzzle_event;
  // The second list is keyed by `con` as well: its action runs while `con` stands at 1, which is
  // the wait of timer(1, kRiseFrames), so the depth is looked at again as Vadudu climbs. After 22
  // frames at 8 px, 176 px up, step 2 stops the rise. Both versions of the talk end on the same
  // line.
  static const Scene kAmbush{
      {
          {0,
           {},
           until(playerAtTheTop),
           {face(player(), kFacingDown), does(&Self::holdTheFollower), holdPlayer(), does(&Self::raiseVadudu)},
           timer(1, kRiseFrames)},
          {2,
           {motion(held(&Self::cmarker), 0, 0),
            choose(talkedBefore,
                   beat({lines(voices::narrator, 0,
                               {"obj_trefoilpuzzle_event_talked_0", "obj_trefoilpuzzle_event_talked_1",
                                "obj_trefoilpuzzle_event_2"})}),
                   beat({lines(
                       voices::narrator, 0,
                       {"obj_trefoilpuzzle_event_0", "obj_trefoilpuzzle_event_1", "obj_trefoilpuzzle_event_2"})}))},
           noBox().holding(2.5),
           to(3)},
          {3, {does(&Self::startBattle)}, to(4)},
      },
      {{1, {does(&Self::vaduduInFront)}}},
  };
  return kAmbush;
}

// `interact` has to be 0, so arriving at the top while the spikes still hold the player only
// starts the ambush once they let go.
bool obj_trefoilpuzzle_event::playerAtTheTop(scene::Context& c) {
  const obj_mainchara* player = c.self.game().world().first<obj_mainchara>();
  return player && player->y <= kTopOfRoom && engine::req(global().interact, 0);
}

bool obj_trefoilpuzzle_event::talkedBefore(scene::Context&) {
  return engine::truthy(global().flag[flags::kTrefoilTalked]);
}

void obj_trefoilpuzzle_event::holdTheFollower() {
  // Holds the follower for the length of the scene; startBattle sets `fun` back to 0.
  if (obj_caterpillarchara* f = firstFollower(game())) {
    f->fun = 1;
    f->sprite_index = f->spriteFor(kFacingDown);
  }
}

void obj_trefoilpuzzle_event::raiseVadudu() {
  // Starts at the object's own place, which is therefore where Vadudu comes out of the ground.
  obj_marker* vadudu = scr_dark_marker(x, y, game().sprites().get("spr_clubs_overworld"));
  vadudu->depth = kRiseDepth;
  vadudu->setVspeed(-kRiseSpeed);
  cmarker = vadudu->id;
}

// Once out of the ground Vadudu stands in the room's depth order.
void obj_trefoilpuzzle_event::vaduduInFront() {
  engine::Instance* vadudu = game().world().find(cmarker);
  if (vadudu && vadudu->y <= kDepthFromY) scr_depth(*vadudu);
}

void obj_trefoilpuzzle_event::startBattle() {
  engine::Game& g = game();
  GameState& s = global();
  if (obj_caterpillarchara* f = firstFollower(g)) f->fun = 0;
  // Raised before the battle and never lowered, so coming back into the room afterwards finds
  // `con` at 99 and no second ambush.
  if (engine::rlt(s.plot, kVadudusPlot)) s.plot = kVadudusPlot;
  withNamed("obj_trefoilhole", [&g](engine::Instance& hole) {
    hole.sprite_index = g.sprites().get("spr_trefoilhole");
    hole.image_index = 0;
    setNamedField(hole, "holecon", kHoleShut);
  });
  engine::Instance* vadudu = g.world().find(cmarker);
  // The place is read before the marker is destroyed, because the chase enemy has to appear
  // exactly there; without a marker the object's own place serves.
  const double cx = vadudu ? vadudu->x : x, cy = vadudu ? vadudu->y : y;
  if (vadudu) vadudu->destroy();
  cmarker = engine::kNoone;
  // The battle starts through a chase enemy's touch, as in the field.
  s.interact = 0;
  auto* chaser = g.world().create<obj_chaseenemy>(cx, cy);
  cencounter = chaser->id;
  chaser->myencounter = kVadudusEncounter;
  chaser->sprite_index = g.sprites().get("spr_clubs_idle");
  chaser->touchsprite = g.sprites().get("spr_clubs_overworld");
  // Comes last, since the touch has to find the encounter number and both sprites already set.
  chaser->eventUser(0);
}

void obj_trefoilpuzzle_event::onStep() {
  spikes();
  playScene(ambush());
}

void obj_trefoilpuzzle_event::onDraw() {
  engine::Game& g = game();
  const engine::SpriteIndex clue = g.sprites().get("spr_suitsicon_vandal");
  // Three icons at x 360, 400 and 440, read from left to right as lock slots 0, 1 and 2.
  for (int i = 0; i < 3; ++i)
    g.drawSpriteExt(clue, kClueFrames[i], kClueX + kClueSpacing * i, kClueY, kDarkWorldScale, kDarkWorldScale, 0,
                    engine::kWhite, 1);
}

// `pcon` and `ptimer` belong here too: lost in the middle of the hold, they would leave `interact`
// at 1 with nothing here to release it.
void obj_trefoilpuzzle_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, pcon);
  ENGINE_FIELD(v, ptimer);
  ENGINE_FIELD(v, puzzle);
  ENGINE_FIELD(v, spiken);
  ENGINE_FIELD(v, blockn);
  ENGINE_FIELD(v, cmarker);
  ENGINE_FIELD(v, cencounter);
}

ENGINE_REGISTER_OBJECT(obj_trefoilpuzzle_event);

}  // namespace korvanith
