/*
 * Plays one of two scripted scenes, picked by room name, as numbered steps that playScene runs
 * from onStep while con holds the current number. Each scene joins the room's own steps with
 * sharedSteps. The actions work together through ids kept in fields: spikes, walls, block, read
 * zone, and one overlay in darkfade whose opacity is fade. Ids are looked up again at each use, so
 * an instance that has gone is skipped. Control passes through interact: 1 from springTrap to
 * openPuzzle, 0 while the puzzle is open, 1 again until finish.
 */
#include "story/castle/durer/obj_durer_event.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "dialogue/box/face_prefix.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/collision/collision.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/blocks/obj_pushableblock.hpp"
#include "overworld/puzzles/glowtiles/floor_tiles.hpp"
#include "overworld/walls.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/readables/readables.hpp"
#include "save/save_file/save_file.hpp"
#include "story/castle/durer/obj_durer_appear.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_durer_event;

// Entries 0 and 1 are the pair at the left exit, 2 and 3 the pair at the right, upper spike first.
// springTrap counts on this order when it sets a wall on entries 0 and 2.
constexpr double kSpikeX[4] = {80, 80, 920, 920}, kSpikeY[4] = {240, 280, 200, 240};
constexpr double kSpikesUp = 0, kSpikesDown = 1, kSpikeDepth = 900000;
// Index 0 is the first room, 1 the second. The wall starts at the tile's x in each, 280 and 260,
// and stands on the puzzle's row until openPuzzle removes it.
constexpr double kFloorWallX[2] = {280, 260}, kFloorWallWidth[2] = {2, 3}, kFloorWallY = 240;
constexpr double kGuardX = 280, kGuardY = 160;
constexpr double kZoneX = 280, kZoneY = 160, kZoneWidth = 4, kZoneHeight = 2;
constexpr double kFlashX = 520, kFlashY = 260, kFlashAnimation = 0.1, kFlashDepth = 90000;
constexpr double kInside = 125;  // the whole party this far in springs the trap
constexpr double kOverlayAt = -10, kOverlayWidth = 700, kOverlayHeight = 400;
constexpr double kDarkDepth = 800000, kFlashOverDepth = -200;
constexpr double kDarkenRate = 0.01, kDarkest = 0.6, kLightenRate = 0.03, kFlashRate = 0.1;
constexpr double kFlyUp = -8, kFlyRight = 12;
constexpr double kNarrationStyle = 42;
const scene::Voice kVoiceOnly{0, kNarrationStyle, nullptr, false};
const scene::Voice kDurerLoud{18, kNarrationStyle, &scr_durface, false};
const scene::Box kBottom{1};

engine::Instance* live(engine::Game& g, engine::InstanceId which) { return g.world().find(which); }

void removeHeld(engine::Game& g, engine::InstanceId& which) {
  if (engine::Instance* i = g.world().find(which)) i->destroy();
  which = engine::kNoone;
}

}  // namespace

// The steps both rooms share: the appearance (8, 15), the flash that sets
// out the puzzle (19, 20), the free puzzle (21, 25).
std::vector<scene::Step> obj_durer_event::sharedSteps() {
  using namespace scene;
  // timer(n, frames) waits at number n and goes on at n + 1, so step 8 waits at 14 for 60 frames
  // and leads to 15. A room's own steps must not reuse these numbers, and must supply 17, 20 and
  // 27, which these steps lead to.
  return {
      {8, {sound("snd_durer_appear"), does(&Self::arrive)}, timer(14, 60)},
      {15, {scene::visible(self(), true), scene::destroy(held(&Self::appear)), motion(self(), 0, 0)}, timer(16, 21)},
      {19, {}, until(Self::flashed).each(does(&Self::brighten)), {does(&Self::setOutPuzzle)}, to(20)},
      {21, {does(&Self::openPuzzle)}, to(25)},
      {25, {}, until(Self::solved).each(does(&Self::watchReadZone)), {does(&Self::lowerSpikes)}, timer(26, 30)},
  };
}

// The block starts right of its tile on the same row: 40 px away in the first room (320 to 280),
// 80 px in the second (340 to 260). setOutPuzzle and watchReadZone both ask here, so a reset
// returns to the square where the block was made.
obj_durer_event::Puzzle obj_durer_event::puzzleOf(bool inFirstRoom) {
  return inFirstRoom ? Puzzle{320, 280, 240} : Puzzle{340, 260, 240};
}

bool obj_durer_event::firstRoom() const { return game().roomName() == "room_cc_durer1"; }

void obj_durer_event::onCreate() {
  engine::Game& g = game();
  con = 0;
  const std::string room = g.roomName();
  // In a room that is neither of the two, con 999 parks the instance: onStep returns at once, and
  // no spikes or walls are made.
  if (room != "room_cc_durer1" && room != "room_cc_durer2") {
    visible = false;
    con = 999;
    return;
  }
  const std::size_t i = firstRoom() ? 0 : 1;
  // Spikes and floor wall are made before the flag is read, so a solved room has them too, with
  // the spikes lowered.
  for (std::size_t s = 0; s < spike.size(); ++s) {
    obj_marker* m = scr_dark_marker(kSpikeX[s], kSpikeY[s], g.sprites().get("spr_spikes"));
    m->depth = kSpikeDepth;
    m->image_index = kSpikesDown;
    spike[s] = m->id;
  }
  auto* wall = g.world().create<obj_soliddark>(kFloorWallX[i], kFloorWallY);
  wall->image_xscale = kFloorWallWidth[i];
  floorwall = wall->id;
  const std::size_t solvedFlag = firstRoom() ? flags::kFirstTrapSolved : flags::kSecondTrapSolved;
  // Leaving here keeps the flash mark out of a solved room, and with the instance destroyed the
  // trap cannot spring again.
  if (engine::req(global().flag[solvedFlag], 1)) {
    g.world().create<obj_npc_room>(kGuardX, kGuardY);
    destroy();
    return;
  }
  obj_marker* flash = scr_dark_marker(kFlashX, kFlashY, g.sprites().get("spr_durer_flash"));
  flash->image_speed = kFlashAnimation;
  flash->depth = kFlashDepth;
  flashobj = flash->id;
  // This instance is Durer himself, hidden but already in place: arrive puts the beam at his x and
  // y, and step 15 swaps the beam's figure for him.
  sprite_index = g.sprites().get("spr_durer_idle");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  visible = false;
}

// The first room: the trap (0), the dark and the voices (2 to 7), Durer's
// appearance and talk (8 to 17), the flash (18 to 20), the puzzle (21, 25)
// and his farewell upwards (27, 28).
const scene::Scene& obj_durer_event::first() {
  using namespace scene;
  static const Scene kFirst = [] {
    Scene s{{
        {0, {}, until(partyInside), {does(&Self::springTrap)}, timer(1, 30)},
        {2,
         {does<Self>([](Self& e) {
           e.makeOverlay(0x000000, kDarkDepth);
           e.fade = 0;
         })},
         to(3)},
        {3,
         {},
         until([](Context& c) { return engine::rge(c.as<Self>().fade, kDarkest); }).each(does(&Self::darken)),
         timer(4, 20)},
        {5,
         {set(&GameState::facing, kFacingUp), does(&Self::followersLookUp),
          narrate({lines(kVoiceOnly, 0, {"obj_durer_event_5_0"})}, 120, 50)},
         noWriter(),
         to(6)},
        {6, {beat({lines(voices::ziriru, 3, {"obj_durer_event_6_0"})})}, noBox(), to(7)},
        {7, {narrate({lines(kVoiceOnly, 0, {"obj_durer_event_7_0"})}, 200, 50)}, noWriter(), to(8)},
        {17,
         {song("durerwaltz.ogg"), beat({lines(voices::durer, 0,
                                              {"obj_durer_event_17_0", "obj_durer_event_17_1", "obj_durer_event_17_2",
                                               "obj_durer_event_17_3"})},
                                       kBottom)},
         noBox(),
         to(18)},
        {18,
         {sound("snd_chime"), does<Self>([](Self& e) {
            e.fade = 0;
            // The dark overlay is still there, faded out during 16, so it is turned white and
            // brought to the front. Making a second one would overwrite darkfade and leave the
            // first with no id to remove it by.
            if (engine::Instance* o = e.game().world().find(e.darkfade)) {
              o->image_blend = engine::kWhite;
              o->image_alpha = 0;
              o->depth = kFlashOverDepth;
            } else {
              e.makeOverlay(engine::kWhite, kFlashOverDepth);
            }
          })},
         to(19)},
        {20, {}, until(flashGone).each(fadeFlashThenSay(lines(voices::kept, 0, {"obj_durer_event_20_0"}))), to(21)},
        {27,
         {beat({lines(kDurerLoud, 1, {"obj_durer_event_27_0", "obj_durer_event_27_1", "obj_durer_event_27_2"})},
               kBottom)},
         noBox(),
         to(28)},
        {28, {motion(self(), 0, kFlyUp), does<Self>([](Self& e) { e.finish(flags::kFirstTrapSolved); })}, to(30)},
    }};
    // The shared steps land after 28 in the list, so a step is found by its number and not by its
    // place.
    for (Step& shared : sharedSteps()) s.steps.push_back(std::move(shared));
    s.during = {{16, {does<Self>([](Self& e) {
                   // Darkening stops at about 0.6, and at 0.03 a frame that clears in 20 frames,
                   // just inside the 21 that the scene waits at 16.
                   e.fade = std::max(0.0, e.fade - kLightenRate);
                   if (engine::Instance* o = e.game().world().find(e.darkfade)) o->image_alpha = e.fade;
                 })}},
                {2, {holdPlayer()}}};
    return s;
  }();
  return kFirst;
}

// The second room: the trap (0) and straight to Durer's arrival (8), a
// faster waltz, the flash, the puzzle, and his farewell to the right.
const scene::Scene& obj_durer_event::second() {
  using namespace scene;
  static const Scene kSecond = [] {
    Scene s{{
        {0, {}, until(partyInside), {does(&Self::springTrap)}, timer(7, 30)},
        {17,
         {song("durerwaltz.ogg", 1, 1.1), beat({lines(voices::durer, 0,
                                                      {"obj_durer_event_b17_0", "obj_durer_event_b17_1",
                                                       "obj_durer_event_b17_2", "obj_durer_event_b17_3"})},
                                               kBottom)},
         noBox(),
         to(18)},
        {18,
         {sound("snd_chime"), does<Self>([](Self& e) {
            e.fade = 0;
            e.makeOverlay(engine::kWhite, kFlashOverDepth);
          })},
         to(19)},
        {20, {}, until(flashGone).each(fadeFlashThenSay(lines(voices::kept, 0, {"obj_durer_event_b20_0"}))), to(21)},
        {27,
         {beat({lines(voices::durer, 1,
                      {"obj_durer_event_b27_0", "obj_durer_event_b27_1", "obj_durer_event_b27_2",
                       "obj_durer_event_b27_3", "obj_durer_event_b27_4", "obj_durer_event_b27_5"}),
                lines(voices::ziriru, 1, {"obj_durer_event_b27_7"})},
               kBottom)},
         noBox(),
         to(28)},
        {28,
         {beat({lines(voices::durer, 1, {"obj_durer_event_b28_0"})}, kBottom), motion(self(), kFlyRight, 0)},
         noBox(),
         to(29)},
        {29, {does<Self>([](Self& e) { e.finish(flags::kSecondTrapSolved); })}, to(30)},
    }};
    for (Step& shared : sharedSteps()) s.steps.push_back(std::move(shared));
    s.during = {{7, {holdPlayer()}}};
    return s;
  }();
  return kSecond;
}

// The whole party inside: both followers and the player past x 125.
bool obj_durer_event::partyInside(scene::Context& c) {
  engine::Game& g = c.self.game();
  if (!engine::req(global().interact, 0)) return false;
  const obj_mainchara* p = g.world().first<obj_mainchara>();
  const auto& followers = caterpillarGlobals().cinstance;
  // A missing follower counts as not inside, so the trap needs two followers as well as the
  // player. With the player at 200 and the followers at 150 and 120, it stays unsprung until the
  // last one reaches 125.
  bool both = true;
  for (std::size_t i = 0; i < 2; ++i) {
    const auto* f = i < followers.size() ? g.world().find<obj_caterpillarchara>(followers[i]) : nullptr;
    both = both && f && f->x >= kInside;
  }
  c.as<Self>().cinstancecheck = both ? 1 : 0;
  return both && p && p->x >= kInside;
}

void obj_durer_event::springTrap() {
  engine::Game& g = game();
  removeHeld(g, flashobj);
  global().interact = 1;
  // Sounds are freed before the impact starts, so that it is not cut off with them; lowerSpikes
  // keeps the same order.
  snd_free_all();
  snd_play("snd_impact");
  g.world().create<obj_shake>(0, 0);
  for (engine::InstanceId sid : spike)
    if (engine::Instance* m = live(g, sid)) m->image_index = kSpikesUp;
  // One wall for each exit: it stands on the upper spike of the pair and is stretched to double
  // height for both, 240 and 280 on the left, 200 and 240 on the right.
  for (auto [at, wall] : {std::pair{0, &spikewall1}, std::pair{2, &spikewall2}}) {
    auto* w = g.world().create<obj_soliddark>(kSpikeX[at], kSpikeY[at]);
    w->image_yscale = 2;
    *wall = w->id;
  }
}

// A full-room overlay of one colour, clear at first.
void obj_durer_event::makeOverlay(uint32_t colour, double overlayDepth) {
  // darkfade is replaced without a look at what it held, so a caller must know that no overlay is
  // left, and must reset fade itself.
  obj_marker* o = scr_marker(kOverlayAt, kOverlayAt, game().sprites().get("spr_pixel_white"));
  o->image_xscale = kOverlayWidth;
  o->image_yscale = kOverlayHeight;
  o->image_blend = colour;
  o->image_alpha = 0;
  o->depth = overlayDepth;
  darkfade = o->id;
}

void obj_durer_event::darken() {
  fade += kDarkenRate;
  if (engine::Instance* o = live(game(), darkfade)) o->image_alpha = fade;
}

void obj_durer_event::followersLookUp() {
  engine::Game& g = game();
  for (engine::InstanceId fid : caterpillarGlobals().cinstance)
    if (auto* f = g.world().find<obj_caterpillarchara>(fid)) {
      // Raised together with the upward sprite and kept through the talk, until openPuzzle lowers
      // it through followersFree.
      f->fun = 1;
      f->sprite_index = f->spriteFor(kFacingUp);
    }
}

void obj_durer_event::followersFree() {
  engine::Game& g = game();
  for (engine::InstanceId fid : caterpillarGlobals().cinstance)
    if (auto* f = g.world().find<obj_caterpillarchara>(fid)) f->fun = 0;
}

void obj_durer_event::arrive() { appear = game().world().create<obj_durer_appear>(x, y)->id; }

void obj_durer_event::brighten() {
  fade = std::min(1.0, fade + kFlashRate);
  if (engine::Instance* o = live(game(), darkfade)) o->image_alpha = fade;
}

bool obj_durer_event::flashed(scene::Context& c) { return engine::rge(c.as<Self>().fade, 1); }

// Behind the white the block and its tile are set out.
void obj_durer_event::setOutPuzzle() {
  engine::Game& g = game();
  const Puzzle p = puzzleOf(firstRoom());
  auto* b = g.world().create<obj_pushableblock>(p.blockX, p.y);
  b->event = 0;
  block = b->id;
  tile = g.world().create<obj_blocktile>(p.tileX, p.y)->id;
}

bool obj_durer_event::flashGone(scene::Context& c) {
  const Self& e = c.as<Self>();
  // Both halves are needed: the overlay goes first, and the line started in the same frame then
  // keeps a dialogue open, so step 20 lasts until that dialogue is over.
  return !e.game().world().find(e.darkfade) && !d_ex();
}

scene::Action obj_durer_event::fadeFlashThenSay(const scene::Lines& said) {
  using namespace scene;
  return [talk = beat({said}, kBottom)](Context& c) {
    Self& e = c.as<Self>();
    engine::Instance* overlay = e.game().world().find(e.darkfade);
    // Once the fade is done darkfade is cleared, so later frames of step 20 return here and the
    // line is said once instead of being started again each frame.
    if (!overlay) return;
    e.fade = std::max(0.0, e.fade - kFlashRate);
    overlay->image_alpha = e.fade;
    if (e.fade > 0) return;
    overlay->destroy();
    e.darkfade = engine::kNoone;
    talk(c);
  };
}

// Undoes what held the party: the floor wall, the followers' pose and interact. The spike walls
// stay up until lowerSpikes.
void obj_durer_event::openPuzzle() {
  engine::Game& g = game();
  removeHeld(g, floorwall);
  auto* zone = g.world().create<obj_readable_room1>(kZoneX, kZoneY);
  zone->image_xscale = kZoneWidth;
  zone->image_yscale = kZoneHeight;
  interactable = zone->id;
  readseen = 0;
  global().facing = kFacingDown;
  followersFree();
  global().interact = 0;
}

// Each new reading of the read zone puts the block back where it started,
// so a block pushed the wrong way never shuts the party in. The block waits
// where it is while the party stands on its starting square.
void obj_durer_event::watchReadZone() {
  engine::Game& g = game();
  auto* zone = g.world().find<obj_readable_room1>(interactable);
  auto* b = g.world().find<obj_pushableblock>(block);
  // A reading made while the block is moving, or while the player is on its starting square, is
  // not marked as seen, so it is answered once the way is clear. Waiting readings share one reset:
  // with read at 3 and readseen at 1, the block goes back once and readseen becomes 3.
  if (!zone || !b || zone->read <= readseen || !engine::req(b->movecourse, 0)) return;
  const Puzzle p = puzzleOf(firstRoom());
  const engine::Collision& c = g.collision();
  if (c.instancePlace(*b, p.blockX, p.y, engine::objectId<obj_mainchara>())) return;
  readseen = zone->read;
  b->x = p.blockX;
  b->y = p.y;
  // The sprite goes back too, because solved judges the block by its sprite.
  b->sprite_index = g.sprites().get("spr_npc_block");
  snd_play("snd_durer_appear");
}

bool obj_durer_event::solved(scene::Context& c) {
  const Self& e = c.as<Self>();
  const engine::Instance* b = e.game().world().find(e.block);
  // The block's sprite is the signal that it lies on its tile, so a renamed sprite must be changed
  // here as well. Waiting for interact 0 keeps the farewell from starting while something else
  // holds control.
  return b && b->sprite_index == e.game().sprites().get("spr_npc_block_solved") && engine::req(global().interact, 0);
}

void obj_durer_event::lowerSpikes() {
  engine::Game& g = game();
  snd_free_all();
  snd_play("snd_durer_solved");
  // Control is taken again before the wait at 26 and held through the farewell until finish.
  global().interact = 1;
  removeHeld(g, spikewall1);
  removeHeld(g, spikewall2);
  removeHeld(g, interactable);
  for (engine::InstanceId sid : spike)
    if (engine::Instance* m = live(g, sid)) m->image_index = kSpikesDown;
}

void obj_durer_event::finish(std::size_t solvedFlag) {
  GameState& s = global();
  s.interact = 0;
  s.facing = kFacingDown;
  // Set before the save so that the save can carry it. A failed save is logged and play goes on
  // with the flag set in memory.
  s.flag[solvedFlag] = 1;
  if (!scr_tempsave()) engine::logLine("scenes: the trap room's temporary save could not be written");
}

void obj_durer_event::onStep() {
  if (engine::rge(con, 999)) return;
  playScene(firstRoom() ? first() : second());
}

void obj_durer_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, spike);
  ENGINE_FIELD(v, floorwall);
  ENGINE_FIELD(v, flashobj);
  ENGINE_FIELD(v, cinstancecheck);
  ENGINE_FIELD(v, spikewall1);
  ENGINE_FIELD(v, spikewall2);
  ENGINE_FIELD(v, darkfade);
  ENGINE_FIELD(v, fade);
  ENGINE_FIELD(v, appear);
  ENGINE_FIELD(v, block);
  ENGINE_FIELD(v, tile);
  ENGINE_FIELD(v, interactable);
  ENGINE_FIELD(v, readseen);
}

ENGINE_REGISTER_OBJECT(obj_durer_event);

}  // namespace korvanith
