/*
 * Walks Dadodi beside the party through several rooms and stops it at set points for talks. In
 * each step onStep first lets follow() close the gap to the player, then plays the scene on `con`:
 * step 2 waits until stopDue() finds a due row in stops(), fireStop() applies it, and the row's
 * `next` names the steps that end it. The walk flag rises with each stop, which keeps a stop from
 * firing twice. During the tree scene a second runner moves him on `treecon`. Setting `followcon`
 * to 0 takes him out of follow()'s hands.
 */
#include "story/field/forest/obj_zuvivoafter_follow.hpp"

#include <string>

#include "battle/mercy/flash_effects.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_backgrounders.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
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

using namespace scene;
using Self = obj_zuvivoafter_follow;

// He starts to catch up at a gap of 100 px and then moves at least 4 px a frame. The 10 is how
// many frames he keeps his walking sprite after the last move.
constexpr double kGap = 100, kStep = 4, kIdleFrames = 10;
// kTreePicked is the value the tree stop in the table gives the flag, so the two have to change
// together.
constexpr double kTreeX = 440, kTreeY = 72, kTreeDepth = 400000, kPicked = 1, kTreePicked = 6;
constexpr double kCastleX = 180, kCastleSpeed = 0.1, kCastleParallax = 0.5;
constexpr double kLaughGain = 0.8;
// With the party at 720 and him at 620, he needs 21 moves of 10 px: at 820 he is not yet more than
// 100 ahead, at 830 he is.
constexpr double kAheadOfTheParty = 100, kHurry = 10;

// What fireStop() arranges before the box opens: who faces where, his sprite, and whether he goes
// on following.
enum class SetUp { None, FaceUp, TreeStop, LaughTalk, FaceUpDown, Down, CastleStop, Departure };

// One row of the walk. `x` is the smallest player x that fires it. `next` is the step that
// finishes the stop: 4 lets the party go, 6 starts the laugh, 12 the hurry ahead, 20 the tree and
// 100 the departure.
struct Stop {
  const char* room;
  double x;
  double value;  // flag[229] below it arms the stop; it becomes it
  SetUp setUp;
  Action box;
  double next;
};

// `s` and `r` are the follower markers' fields, kept where the toolkit finds them.
Actor zared() { return held<Self>(&Self::s); }
Actor ziriru() { return held<Self>(&Self::r); }

// Rows are tried from the top and the first due one fires, so the rows of a room must keep rising
// in `x` and `value`. With the flag at 1 and the party at 1500 in the first room, the row for 3
// fires, then the row for 4 after that talk. The other way round, 4 would be set first and the row
// for 3 would be lost.
const std::vector<Stop>& stops() {
  static const std::vector<Stop> kStops = {
      {"room_forest_afterzuvivo2", 500, 3, SetUp::FaceUp,
       beat({lines(voices::dadodi, 3, {"obj_zuvivoafter_follow_3_0", "obj_zuvivoafter_follow_3_1"}),
             lines(voices::ziriru, 8, {"obj_zuvivoafter_follow_3_3"}),
             lines(voices::dadodi, 7, {"obj_zuvivoafter_follow_3_5", "obj_zuvivoafter_follow_3_6"}),
             lines(voices::zared, 0, {"obj_zuvivoafter_follow_3_8", "obj_zuvivoafter_follow_3_9"}),
             lines(voices::dadodi, 1, {"obj_zuvivoafter_follow_3_11"})}),
       4},
      {"room_forest_afterzuvivo2", 1400, 4, SetUp::None,
       beat({lines(voices::zared, 0,
                   {"obj_zuvivoafter_follow_4_0", "obj_zuvivoafter_follow_4_1", "obj_zuvivoafter_follow_4_2"}),
             lines(voices::ziriru, 6, {"obj_zuvivoafter_follow_4_4"}),
             lines(voices::zared, 0, {"obj_zuvivoafter_follow_4_6"}),
             lines(voices::ziriru, 1, {"obj_zuvivoafter_follow_4_8"}),
             lines(voices::zared, 7, {"obj_zuvivoafter_follow_4_10"})}),
       6},
      {"room_forest_afterzuvivo3", 360, 6, SetUp::TreeStop,
       beat({lines(voices::dadodi, 2, {"obj_zuvivoafter_follow_6_0"}),
             lines(voices::zared, 2, {"obj_zuvivoafter_follow_6_2"})}),
       20},
      {"room_forest_afterzuvivo3", 1200, 7, SetUp::LaughTalk,
       beat({lines(voices::zared, 0, {"obj_zuvivoafter_follow_7_0"}),
             lines(voices::dadodi, 3, {"obj_zuvivoafter_follow_7_2"}),
             lines(voices::zared, 6, {"obj_zuvivoafter_follow_7_4"}),
             lines(voices::dadodi, 1, {"obj_zuvivoafter_follow_7_6"})}),
       6},
      {"room_forest_afterzuvivo4", 360, 8, SetUp::FaceUpDown,
       beat({lines(voices::dadodi, 3, {"obj_zuvivoafter_follow_8_0", "obj_zuvivoafter_follow_8_1"}),
             lines(voices::ziriru, 8,
                   {"obj_zuvivoafter_follow_8_3", "obj_zuvivoafter_follow_8_4", "obj_zuvivoafter_follow_8_5"}),
             lines(voices::dadodi, 6, {"obj_zuvivoafter_follow_8_7", "obj_zuvivoafter_follow_8_8"}),
             lines(voices::ziriru, 1, {"obj_zuvivoafter_follow_8_10"}),
             lines(voices::dadodi, 4, {"obj_zuvivoafter_follow_8_12"})}),
       4},
      {"room_forest_afterzuvivo4", 800, 9, SetUp::Down,
       beat({lines(voices::zared, 0, {"obj_zuvivoafter_follow_9_0", "obj_zuvivoafter_follow_9_1"}),
             lines(voices::dadodi, 2, {"obj_zuvivoafter_follow_9_3"}),
             lines(voices::zared, 2, {"obj_zuvivoafter_follow_9_5", "obj_zuvivoafter_follow_9_6"}),
             lines(voices::ziriru, 6, {"obj_zuvivoafter_follow_9_8"}),
             lines(voices::zared, 2, {"obj_zuvivoafter_follow_9_10"})}),
       4},
      {"room_forest_afterzuvivo4", 1200, 10, SetUp::None,
       beat({lines(voices::zared, 12, {"obj_zuvivoafter_follow_10_0"})}), 4},
      {"room_forest_castleview", 720, 11, SetUp::FaceUp,
       beat({lines(voices::ziriru, 8, {"obj_zuvivoafter_follow_11_0"}),
             lines(voices::dadodi, 2,
                   {"obj_zuvivoafter_follow_11_2", "obj_zuvivoafter_follow_11_3", "obj_zuvivoafter_follow_11_4"}),
             lines(voices::zared, 0, {"obj_zuvivoafter_follow_11_6"}),
             lines(voices::ziriru, 0, {"obj_zuvivoafter_follow_11_8", "obj_zuvivoafter_follow_11_9"}),
             lines(voices::zared, 0, {"obj_zuvivoafter_follow_11_11", "obj_zuvivoafter_follow_11_12"}),
             lines(voices::dadodi, 6, {"obj_zuvivoafter_follow_11_14"})}),
       12},
      {"room_forest_castleview", 1600, 12, SetUp::Departure,
       beat({lines(voices::dadodi, 6,
                   {"obj_zuvivoafter_follow_12_0", "obj_zuvivoafter_follow_12_1", "obj_zuvivoafter_follow_12_2",
                    "obj_zuvivoafter_follow_12_3"}),
             lines(voices::zared, 0,
                   {"obj_zuvivoafter_follow_12_5", "obj_zuvivoafter_follow_12_6", "obj_zuvivoafter_follow_12_7",
                    "obj_zuvivoafter_follow_12_8"}),
             lines(voices::dadodi, 12, {"obj_zuvivoafter_follow_12_10"})}),
       100},
  };
  return kStops;
}

obj_mainchara* playerOf(engine::Game& g) { return g.world().first<obj_mainchara>(); }

// Each follower under the scene's hand, showing one of its own facings.
void followersTurn(engine::Game& g, double facing, double fun) {
  // Callers pass `fun` 1 for as long as the scene poses the followers, and 0 in step 4 when the
  // walk goes on.
  g.world().with<obj_caterpillarchara>([&](obj_caterpillarchara& f) {
    f.fun = fun;
    f.sprite_index = f.spriteFor(facing);
    f.image_index = 0;
  });
}

obj_caterpillarchara* zaredFollower(engine::Game& g) {
  // She is told by `dsprite`, which nothing here overwrites, and not by the sprite on show, so she
  // is found whatever pose the scene has put her in. The result is null when she is not following.
  const engine::SpriteIndex hers = g.sprites().find("spr_zaredd_dark");
  obj_caterpillarchara* found = nullptr;
  g.world().with<obj_caterpillarchara>([&](obj_caterpillarchara& f) {
    if (!found && f.dsprite == hers) found = &f;
  });
  return found;
}

}  // namespace

void obj_zuvivoafter_follow::onCreate() {
  engine::Game& g = game();
  con = 1;
  followcon = 1;
  followbuffer = 0;
  treecon = 0;
  speclaugh = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  sprite_index = g.sprites().get("spr_dadodi_dt");
  visible = true;
  // His row in this room. The way round the tree ends by putting him back on exactly this y.
  line = y;
  const std::string room = g.roomName();
  if (room == "room_forest_afterzuvivo3") {
    obj_marker* t = scr_dark_marker(kTreeX, kTreeY, g.sprites().get("spr_candytree_forest"));
    t->depth = kTreeDepth;
    // The flag reaches 6 when the tree stop fires, so entering the room again after that shows the
    // tree picked. Within the scene itself step 39 changes the picture.
    t->image_index = engine::rge(global().flag[flags::kDadodiWalk], kTreePicked) ? kPicked : 0;
    tree = t->id;
  }
  if (room == "room_forest_castleview") {
    auto* castle = g.world().create<obj_backgrounder_sprite>(kCastleX, 0);
    castle->sprite_index = g.sprites().get("spr_darkcastle_bg");
    castle->image_speed = kCastleSpeed;
    castle->image_xscale = castle->image_yscale = kDarkWorldScale;
    castle->ss = kCastleParallax;
    // Step 1 tells by this id that the castle is there, and does the next line again for a player
    // made later.
    bg = castle->id;
    if (obj_mainchara* p = playerOf(g)) p->bg = 1;
  }
}

void obj_zuvivoafter_follow::follow() {
  if (engine::req(followcon, 1)) {
    if (const obj_mainchara* p = playerOf(game())) {
      if (p->x >= x + kGap) {
        sprite_index = game().sprites().get("spr_dadodi_rt");
        // With `px` at 6 he moves 6, with `px` at 0 still 4, so the gap closes even when the
        // player stands still.
        xval = p->px > kStep ? p->px : kStep;
        x += xval;
        followbuffer = kIdleFrames;
      } else if (p->x <= x - kGap) {
        sprite_index = game().sprites().get("spr_dadodi_lt");
        // The mirror case: of two negative numbers the smaller is the longer step, so -6 wins over
        // -4.
        xval = p->px < -kStep ? p->px : -kStep;
        x += xval;
        followbuffer = kIdleFrames;
      }
      // The buffer is set to 10, falls to 9 in the same frame and reaches this test as 0 ten
      // frames after his last move; then he faces front.
      if (followbuffer <= 0) sprite_index = game().sprites().get("spr_dadodi_dt");
    }
  }
  // Counts on with `followcon` at 0 as well and can go far below zero, which is why the test above
  // asks for zero or less.
  followbuffer -= 1;
}

// Stores the row number in `firing` before it returns true. fireStop() and the pick of step 2 both
// read it, so they only make sense after a true result from here.
bool obj_zuvivoafter_follow::stopDue(Context& c) {
  Self& e = c.as<Self>();
  const GameState& g = global();
  const obj_mainchara* p = playerOf(c.self.game());
  // While something else holds `interact`, a stop is only put off. It stays due and fires once the
  // value is 0 again.
  if (!p || !engine::req(g.interact, 0)) return false;
  const std::string room = c.self.game().roomName();
  const auto& all = stops();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Stop& stop = all[i];
    // Being past the point is enough, so a fast party that goes from 495 to 505 still fires the
    // row at 500.
    if (room != stop.room || p->x < stop.x || !engine::rlt(g.flag[flags::kDadodiWalk], stop.value)) continue;
    // From the castle on the party has been taken apart; the departure
    // would strip it once more and leave Dava alone.
    if (stop.setUp == SetUp::Departure && engine::rge(g.plot, story::kInTheCardCastle)) continue;
    e.firing = static_cast<double>(i);
    return true;
  }
  return false;
}

void obj_zuvivoafter_follow::fireStop() {
  engine::Game& g = game();
  GameState& gs = global();
  const Stop& stop = stops()[static_cast<std::size_t>(firing)];
  // Whatever path `next` leads to has to set this back to 0: step 4, laughOver(), step 67 or
  // leftAlone(). A new path that forgets it leaves the player stuck.
  gs.interact = 1;
  // Written as the stop begins, not when its talk ends, so from here on the stop counts as had.
  gs.flag[flags::kDadodiWalk] = stop.value;
  switch (stop.setUp) {
    case SetUp::FaceUp:
      gs.facing = kFacingUp;
      followersTurn(g, kFacingUp, 1);
      break;
    case SetUp::TreeStop:
      gs.facing = kFacingRight;
      // With following left on, follow() would put its own sprites on him and pull him back toward
      // the player during his walk round the tree.
      followcon = 0;
      sprite_index = g.sprites().get("spr_dadodi_rt");
      break;
    case SetUp::LaughTalk:
      gs.facing = kFacingUp;
      followersTurn(g, kFacingUp, 1);
      // Sends step 8 on to one more talk after the laugh. Only onCreate() clears it, so a further
      // laugh row in this room would lead to that talk too.
      speclaugh = 1;
      break;
    case SetUp::FaceUpDown:
      gs.facing = kFacingUp;
      followersTurn(g, kFacingUp, 1);
      sprite_index = g.sprites().get("spr_dadodi_dt");
      break;
    case SetUp::Down:
      sprite_index = g.sprites().get("spr_dadodi_dt");
      break;
    case SetUp::Departure:
      gs.facing = kFacingUp;
      followersTurn(g, kFacingUp, 1);
      followcon = 0;
      sprite_index = g.sprites().get("spr_dadodi_lt_displeased");
      image_xscale = -kDarkWorldScale;
      break;
    case SetUp::CastleStop:
    case SetUp::None:
      break;
  }
  // Has to come after the switch, because it takes the sprite from `facing` as the case left it.
  // Rows that set no facing keep the one the player had.
  if (obj_mainchara* p = playerOf(g)) p->sprite_index = p->spriteFor(gs.facing);
  // The box is run by hand because it belongs to the row that fired, while the step list is built
  // once for all rows.
  Context c{*this, con};
  stop.box(c);
}

void obj_zuvivoafter_follow::laugh() {
  engine::Game& g = game();
  // Without her among the followers he laughs alone; nothing further down depends on her being
  // found.
  if (obj_caterpillarchara* z = zaredFollower(g)) {
    z->fun = 1;
    z->sprite_index = g.sprites().get("spr_zaredr_dark_laugh");
    z->image_speed = 0.25;
  }
  // Otherwise follow() would put the idle sprite over the laugh as soon as its buffer ran out.
  followcon = 0;
  sprite_index = g.sprites().get("spr_dadodi_lt_laugh");
  image_xscale = kDarkWorldScale;
  image_speed = 0.25;
  ll = snd_play("snd_laugh_dadodi");
  sl = snd_play("snd_laugh_zared");
  snd_volume(ll, kLaughGain, 0);
  snd_volume(sl, kLaughGain, 0);
}

void obj_zuvivoafter_follow::laughOver() {
  engine::Game& g = game();
  g.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) {
    f.fun = 0;
    f.image_speed = 0;
    f.sprite_index = f.spriteFor(kFacingRight);
  });
  sprite_index = g.sprites().get("spr_dadodi_dt");
  image_speed = 0;
  followcon = 1;
  // With another talk to come, the followers are taken in hand again and `interact` stays 1, and
  // step 4 does the releasing later. Without one the player is freed here and step 4 is not passed
  // at all.
  if (engine::req(speclaugh, 1)) {
    followersTurn(g, kFacingUp, 1);
    return;
  }
  global().interact = 0;
}

void obj_zuvivoafter_follow::departureSetUp() {
  engine::Game& g = game();
  global().facing = kFacingRight;
  scr_caterpillar_facing(kFacingRight);
  // The lookups of `s` and `r` below rely on this call, so it must stay above them.
  scr_markify_caterpillar(*this);
  if (!g.world().find(s))
    engine::logLine("obj_zuvivoafter_follow: Zared is no follower; the departure goes on without her");
  if (engine::Instance* z = g.world().find(s)) z->sprite_index = g.sprites().get("spr_zaredr_dark");
  if (engine::Instance* zi = g.world().find(r)) zi->sprite_index = g.sprites().get("spr_zirirur");
  sprite_index = g.sprites().get("spr_dadodi_lt_displeased");
  image_xscale = -kDarkWorldScale;
  // This only starts the run; step 101 ends it 40 px past the player. From 1500, with the player
  // at 1600, it takes 24 frames, since 24 times 6 is 144 and the goal is 1640.
  setHspeed(6);
}

void obj_zuvivoafter_follow::leftAlone() {
  engine::Game& g = game();
  GameState& gs = global();
  gs.interact = 0;
  scr_losechar();
  gs.facing = kFacingDown;
  if (obj_mainchara* p = playerOf(g)) p->cutscene = 1;
  // Stands 40 px outside the left edge of the view and is stretched to 20 times its height, to
  // keep Dava from walking back. It is placed by the view, so it has to be made once the camera is
  // where the scene ends.
  auto* wall = g.world().create<obj_soliddark>(g.room().view.x - 40, 200);
  wall->image_yscale = 20;
  block = wall->id;
}

// Joins three lists into one scene on one counter, so that a row's `next` can jump into any of
// them. Their numbers must stay apart: the walk uses 1 to 12, the tree 20 to 67 and the departure
// 100 to 121.
const Scene& obj_zuvivoafter_follow::scene() {
  static const Scene kScene = [] {
    std::vector<Step> steps = walk();
    for (Step& st : candyTree()) steps.push_back(std::move(st));
    for (Step& st : departure()) steps.push_back(std::move(st));
    return Scene{steps};
  }();
  return kScene;
}

std::vector<Step> obj_zuvivoafter_follow::walk() {
  return {
      {1,
       {[](Context& c) {
         // He is moved to the player's x here and not in onCreate(), where there may be no player
         // yet. Without one he keeps the x he was made with and the walk starts all the same.
         obj_mainchara* p = playerOf(c.self.game());
         if (!p) return;
         c.self.x = p->x;
         // The player is made after him: the castle's parallax is switched on here.
         if (liveInstance(c, c.as<Self>().bg)) p->bg = 1;
       }},
       to(2)},
      {2, {}, until(stopDue), {does(&Self::fireStop)}, pick([](Context& c) {
         // Looked up at run time: `firing` still names the row that fireStop() has just used.
         return later(stops()[static_cast<std::size_t>(c.as<Self>().firing)].next);
       })},
      // The party goes on in the frame the box is removed, so that a stop
      // it stands past comes on the next.
      {4,
       {},
       noBox().seenLate(),
       {[](Context& c) {
         // Several rows end here, so it resets more than some of them changed: `followcon` is for
         // step 12, the followers for the rows that turned them up.
         GameState& g = global();
         g.facing = kFacingRight;
         g.interact = 0;
         c.as<Self>().followcon = 1;
         followersTurn(c.self.game(), kFacingRight, 0);
         if (obj_mainchara* p = playerOf(c.self.game())) p->sprite_index = p->spriteFor(kFacingRight);
       }},
       later(2)},
      {6, {}, noBox(), {does(&Self::laugh)}, timer(7, 50)},
      {8, {does(&Self::laughOver)}, pick([](Context& c) {
         // Step 9 only opens its box and leaves the waiting to step 4, which also lets the party
         // go.
         return engine::req(c.as<Self>().speclaugh, 1) ? to(9) : later(2);
       })},
      {9,
       {
           beat({lines(voices::zared, 2, {"obj_zuvivoafter_follow_9_laugh_0", "obj_zuvivoafter_follow_9_laugh_1"}),
                 lines(voices::dadodi, 2, {"obj_zuvivoafter_follow_9_laugh_3", "obj_zuvivoafter_follow_9_laugh_4"}),
                 lines(voices::zared, 6, {"obj_zuvivoafter_follow_9_laugh_6", "obj_zuvivoafter_follow_9_laugh_7"})}),
       },
       later(4)},
      // He hurries on to stay ahead of the party while the box is open.
      {12,
       {does<Self>([](Self& e) {
         // Once he is 100 px ahead follow() would draw him back toward the player, so it is
         // switched off until step 4.
         e.followcon = 0;
         e.sprite_index = e.game().sprites().get("spr_dadodi_ut");
         e.image_xscale = kDarkWorldScale;
       })},
       until([](Context& c) {
         const obj_mainchara* p = playerOf(c.self.game());
         // The test does the moving itself, 10 px each time it fails. Without a player it passes
         // at once, so the step cannot hang.
         if (!p || c.self.x > p->x + kAheadOfTheParty) return true;
         c.self.x += kHurry;
         return false;
       }),
       later(4)},
  };
}

// The candy tree: Zared hops under it while Dadodi walks round behind it,
// he turns into a stool, she climbs him and picks it bare, jumps down, a
// fanfare is cut short and the walk goes on (steps 20 to 67).
std::vector<Step> obj_zuvivoafter_follow::candyTree() {
  // Looked up anew in each action. The waits below count a missing marker as landed, so they end
  // without her.
  static const Actor marker = zared();
  // Raises her by `lift` first and then leaves her to gravity. Nothing in here ends the jump, so a
  // later step has to call `land`.
  static const auto jump = [](double lift, double hspeed, double vspeed) {
    return [lift, hspeed, vspeed](Context& c) {
      if (engine::Instance* z = marker(c)) {
        z->y -= lift;
        z->setHspeed(hspeed);
        z->setVspeed(vspeed);
        z->gravity = 1;
      }
    };
  };
  // Gravity has to go to 0 along with the speed, or she would start to sink again in the next
  // frame.
  static const auto land = [](Context& c) {
    if (engine::Instance* z = marker(c)) {
      z->setSpeed(0);
      z->gravity = 0;
    }
  };
  const Box fanfareBox{std::nullopt, 0, 0};
  static const Voice kFanfare{0, 52, nullptr, false};
  return {
      {20, {}, noBox(), {does(&Self::treeSetUp)}, timer(21, 60)},
      {22,
       {show(self(), "spr_dadodi_lt"), halt(zared()), show(zared(), "spr_zaredu_dark_jump"),
        [](Context& c) {
          Self& e = c.as<Self>();
          e.jumps = 0;
          // The ground under the tree. The hops and the last jump down in step 41 both put her
          // back on this y.
          if (const engine::Instance* z = marker(c)) e.jsy = z->y;
        }},
       timer(23, 15)},
      {24, {jump(3, 0, -6)}, to(25)},
      // A landing is counted whenever she is no more than 6 px above the
      // ground, the frame the hop begins included.
      {25,
       {},
       until([](Context& c) {
         const engine::Instance* z = marker(c);
         return !z || z->y >= c.as<Self>().jsy - 6;
       }),
       {[](Context& c) {
         Self& e = c.as<Self>();
         engine::Instance* z = marker(c);
         if (!z) return;
         // Back to the exact ground, so that the few pixels of slack in the landing test do not
         // add up from hop to hop.
         z->y = e.jsy;
         // The first two landings are counted and lead to another hop; the third stops her.
         // `jumps` goes 0, 1, 2 and then 3, and the pick below looks for more than 2.
         if (e.jumps < 2) {
           e.jumps += 1;
           return;
         }
         land(c);
         e.jumps = 3;
       }},
       pick([](Context& c) { return c.as<Self>().jumps > 2 ? timer(26, 20) : later(24); })},
      {27,
       {show(zared(), "spr_zaredr_dark"),
        beat({lines(voices::zared, 0, {"obj_zuvivoafter_follow_27_0"}),
              lines(voices::dadodi, 3, {"obj_zuvivoafter_follow_27_2", "obj_zuvivoafter_follow_27_3"}),
              lines(voices::zared, 6, {"obj_zuvivoafter_follow_27_5"}),
              lines(voices::dadodi, 2, {"obj_zuvivoafter_follow_27_7"})})},
       noBox(),
       to(28)},
      {28, {does(&Self::glow)}, to(29)},
      {29,
       {},
       until([](Context& c) { return c.as<Self>().fmax >= 5; }).each([](Context& c) {
         // `fmax` climbs from 0 to 5 by 0.2 a frame, about 25 frames, and sets the flash by hand,
         // because glow() gave the flash a speed of 0.
         Self& e = c.as<Self>();
         e.fmax += 0.2;
         if (auto* f = c.self.game().world().find<obj_oflash>(e.flash)) f->siner = e.fmax;
       }),
       to(30)},
      {30,
       {sound("snd_bomb_burst"),
        [](Context& c) {
          auto* fade = c.self.game().world().create<obj_fadeout>(0, 0);
          fade->image_blend = engine::kWhite;
          c.as<Self>().wh = fade->id;
        }},
       timer(31, 30)},
      {32,
       {show(self(), "spr_dadodi_lt_stool"),
        [](Context& c) {
          // The stool sprite comes between the fade to white and the fade back, and the flash is
          // removed at the same moment, so that the white covers both changes.
          Self& e = c.as<Self>();
          engine::World& w = c.self.game().world();
          if (engine::Instance* out = w.find(e.wh)) out->destroy();
          auto* in = w.create<obj_fadein>(0, 0);
          in->image_blend = engine::kWhite;
          in->fadespeed = -0.03;
          e.wh = in->id;
          if (engine::Instance* f = w.find(e.flash)) f->destroy();
          e.flash = engine::kNoone;
        }},
       timer(33, 40)},
      {34,
       {beat({lines(voices::dadodi, 3, {"obj_zuvivoafter_follow_34_0"}),
              lines(voices::ziriru, 1, {"obj_zuvivoafter_follow_34_2"}),
              lines(voices::zared, 2, {"obj_zuvivoafter_follow_34_4"})})},
       noBox(),
       to(35)},
      {35,
       {[](Context& c) {
          // The level she is to land on, 40 px above the ground. The jump climbs at least 6 + (8 +
          // 7 + ... + 1) = 42 px, just over it; a weaker one would end short of the level, because
          // the wait is over once she stops rising below it.
          if (const engine::Instance* z = marker(c)) c.as<Self>().iy = z->y - 40;
        },
        frame(zared(), 1), jump(6, 6, -9)},
       to(36)},
      {36,
       {},
       until([](Context& c) {
         const engine::Instance* z = marker(c);
         // She starts out below the level, so the test on `y` alone would be true at once. The
         // speed test makes it wait for the way down.
         return !z || (z->y >= c.as<Self>().iy && z->vspeed() >= 0);
       }),
       {land, frame(zared(), 0)},
       timer(37, 5)},
      {38,
       {[](Context& c) {
          // Measured again, because step 36 stops her where she is and does not set her exactly on
          // the level.
          if (const engine::Instance* z = marker(c)) c.as<Self>().iy = z->y;
        },
        show(zared(), "spr_zaredu_dark_jump"), jump(5, 0, -11)},
       to(39)},
      {39,
       {},
       until([](Context& c) {
         engine::Instance* z = marker(c);
         if (!z) return true;
         // The tree turns bare at the top of the jump, in the first frame she no longer rises.
         // Setting the picture again on the way down changes nothing.
         if (z->vspeed() >= 0)
           if (engine::Instance* t = liveInstance(c, c.as<Self>().tree)) t->image_index = kPicked;
         // She is caught up to 4 px early and left there, as the next jump takes her off again
         // anyway.
         return z->vspeed() >= 0 && z->y >= c.as<Self>().iy - 4;
       }),
       {land},
       timer(39.1, 5)},
      {40.1, {show(zared(), "spr_zaredl_dark"), frame(zared(), 1), jump(6, -4, -6)}, to(41)},
      {41,
       {},
       until([](Context& c) {
         const engine::Instance* z = marker(c);
         // No speed test is needed here: she starts about 40 px up, well above the 8 px line, and
         // at first the jump only takes her higher.
         return !z || z->y >= c.as<Self>().jsy - 8;
       }),
       {[](Context& c) {
          if (engine::Instance* z = marker(c)) z->y = c.as<Self>().jsy;
        },
        frame(zared(), 0), land, show(self(), "spr_dadodi_lt")},
       timer(43, 15)},
      {44,
       {beat({lines(voices::zared, 2, {"obj_zuvivoafter_follow_44_0"}),
              lines(voices::dadodi, 3, {"obj_zuvivoafter_follow_44_2"})})},
       noBox(),
       to(45)},
      {45, {show(zared(), "spr_zaredr_eye_dark")}, timer(46, 15)},
      {47,
       {beat({lines(voices::zared, 0, {"obj_zuvivoafter_follow_47_0"}),
              lines(voices::dadodi, 6, {"obj_zuvivoafter_follow_47_2", "obj_zuvivoafter_follow_47_3"}),
              lines(voices::zared, 0, {"obj_zuvivoafter_follow_47_5"})})},
       noBox(),
       to(48)},
      {48, {motion(zared(), 4, 0)}, timer(49, 5)},
      {50, {motion(zared(), 0, 0)}, timer(51, 10)},
      {52,
       {beat({lines(voices::zared, 0, {"obj_zuvivoafter_follow_52_0"}),
              lines(voices::dadodi, 3, {"obj_zuvivoafter_follow_52_2", "obj_zuvivoafter_follow_52_3"})})},
       noBox(),
       to(53)},
      {53, {show(zared(), "spr_zaredl_eye_dark"), motion(zared(), -4, 0), animate(zared(), 0.25)}, timer(54, 10)},
      {55, {halt(zared())}, timer(56, 15)},
      {57,
       {beat({lines(voices::zared, 0, {"obj_zuvivoafter_follow_57_0"}),
              lines(voices::dadodi, 1, {"obj_zuvivoafter_follow_57_2"})}),
        [](Context&) { snd_pause(global().currentsong[1]); }},
       noBox(),
       to(59)},
      {59,
       {[](Context& c) {
          // Uses slots of its own and not `currentsong`: step 57 has only paused the field music,
          // and step 61 needs its handle to resume it.
          Self& e = c.as<Self>();
          e.candysong[0] = snd_init("fanfare.ogg");
          e.candysong[1] = mus_play(e.candysong[0]);
        },
        beat({lines(kFanfare, 0, {"obj_zuvivoafter_follow_59_0"})}, fanfareBox)},
       timer(60, 30)},
      {61,
       {[](Context& c) {
          // The fanfare goes before the music comes back, so that the two do not sound together.
          snd_free(c.as<Self>().candysong[0]);
          snd_resume(global().currentsong[1]);
        },
        closeBoxNow(), beat({lines(voices::zared, 7, {"obj_zuvivoafter_follow_61_0"})})},
       noBox(),
       to(65)},
      {65,
       {show(zared(), "spr_zaredl_dark"), animate(zared(), 0.25),
        [](Context& c) {
          Self& e = c.as<Self>();
          // Run by hand because the place she goes back to is known only after treeSetUp(), while
          // the step list is built before that.
          moveTo(zared(), e.zarx, e.zary, 40)(c);
          // Sends him on from step 3 of aroundTheTree(), where he has been waiting. He has to be
          // back before step 67 takes `con` out of the range onStep() asks for, about 40 frames
          // on: the 100 px to the right take 13 of them, and the way up must fit in the rest.
          e.treecon = 10;
        }},
       timer(66, 40)},
      {67,
       {[](Context& c) {
         global().facing = kFacingRight;
         Self& e = c.as<Self>();
         // The followers have to be back before the next call turns them to the right.
         scr_unmarkify_caterpillar(e);
         scr_caterpillar_facing(kFacingRight);
         global().interact = 0;
         e.followcon = 1;
       }},
       later(2)},
  };
}

void obj_zuvivoafter_follow::treeSetUp() {
  engine::Game& g = game();
  // Larger depths lie further back, so 800000 puts him behind the tree at 400000 for the first
  // part of his way.
  depth = 800000;
  const engine::Instance* t = g.world().find(tree);
  // With the tree at (440, 72) this gives (445, 172), the point under the tree by which both of
  // them are steered.
  pointx = (t ? t->x : kTreeX) + 5;
  pointy = (t ? t->y : kTreeY) + 100;
  scr_markify_caterpillar(*this);
  engine::Instance* z = g.world().find(s);
  if (!z) {
    // Without Zared there is nobody to pick the tree: the walk goes on.
    engine::logLine("obj_zuvivoafter_follow: Zared is no follower; the candy tree is left alone");
    // Gives back what the stop took, the markers, `interact` and `followcon`, just as step 67 does
    // at the end of the full scene.
    scr_unmarkify_caterpillar(*this);
    global().interact = 0;
    followcon = 1;
    con = 2;
    return;
  }
  // Kept before she is sent off, so that step 65 can bring her back to where she left the line.
  zarx = z->x;
  zary = z->y;
  sprite_index = g.sprites().get("spr_dadodi_rt");
  image_xscale = kDarkWorldScale;
  // Step 1 of aroundTheTree() only watches how far he has come, so he must already be moving right
  // when `treecon` becomes 1.
  setHspeed(10);
  treecon = 1;
  z->sprite_index = g.sprites().get("spr_zaredr_dark");
  z->image_speed = 0.25;
  Context c{*this, con};
  // The 60 frames match the timer of step 20, after which step 22 halts her. Change one and the
  // other has to follow.
  moveTo(zared(), pointx, pointy - 10, 60)(c);
}

void obj_zuvivoafter_follow::glow() {
  snd_play("snd_power");
  obj_oflash* f = scr_oflash(*this);
  f->flashspeed = 0;
  flash = f->id;
  fmax = 0;
}

// Dadodi's way round the tree on `treecon`, beside the tree scene.
const Scene& obj_zuvivoafter_follow::aroundTheTree() {
  // The fallback keeps the waits below reachable when the tree marker is gone.
  static const auto treeX = [](Context& c) {
    const engine::Instance* t = liveInstance(c, c.as<Self>().tree);
    return t ? t->x : kTreeX;
  };
  // With the tree at 440 he goes right to 600, down to 172, comes in front of the tree, goes left
  // to 510 and is set to 500, where he becomes the stool. Step 3 holds him until the tree scene
  // writes 10; then he goes back to 600 and up to his row.
  static const Scene kAround{{
      {1,
       {},
       until([](Context& c) { return c.self.x >= treeX(c) + 160; }),
       {motion(self(), 0, 10), show(self(), "spr_dadodi_dt")},
       to(2)},
      {2,
       {},
       until([](Context& c) { return c.self.y >= c.as<Self>().pointy; }),
       {scene::depth(self(), 100000), motion(self(), -10, 0), show(self(), "spr_dadodi_lt")},
       to(3)},
      {3,
       {},
       until([](Context& c) { return c.self.x <= c.as<Self>().pointx + 65; }),
       {[](Context& c) {
         // A fixed place and not wherever the wait ended, because the jump onto him in step 35 has
         // fixed speeds.
         c.self.x = c.as<Self>().pointx + 55;
         c.self.setSpeed(0);
       }},
       stay()},
      {10, {show(self(), "spr_dadodi_rt"), motion(self(), 8, 0)}, to(11)},
      {11,
       {},
       until([](Context& c) { return c.self.x >= treeX(c) + 160; }),
       {show(self(), "spr_dadodi_dt"), motion(self(), 0, -8)},
       to(12)},
      {12,
       {},
       until([](Context& c) { return c.self.y <= c.as<Self>().line + 10; }),
       {[](Context& c) {
         Self& e = c.as<Self>();
         const engine::Instance* t = liveInstance(c, e.tree);
         // Just behind the tree again, in place of the 100000 that had him in front of it.
         e.depth = (t ? t->depth : kTreeDepth) + 1000;
         e.setSpeed(0);
         // The wait ends up to 10 px below his row, so he is set on it; follow() moves him only
         // sideways and would not correct it.
         e.y = e.line;
       }},
       to(13)},
      {13, {}, stay()},
  }};
  return kAround;
}

// The departure: Dadodi runs off, Zared and Ziriru after him, and Dava is
// left alone with the castle ahead (steps 100 to 121).
std::vector<Step> obj_zuvivoafter_follow::departure() {
  const Box same{};
  // Step 101 spends its wait on his run, so waiting for its box is a step of its own, 101.5. From
  // step 112 on nobody who leaves is halted: he covers 540 px in 30 frames at 18 px each, Zared
  // and Ziriru 360 at 12.
  return {
      {100, {does(&Self::departureSetUp)}, noBox(), to(101)},
      {101,
       {},
       until([](Context& c) {
         const obj_mainchara* p = playerOf(c.self.game());
         // Passes at once if he is already 40 px ahead, and also without a player, so that the
         // scene cannot get stuck here.
         return !p || c.self.x >= p->x + 40;
       }),
       {motion(self(), 0, 0),
        beat({lines(voices::dadodi, 6, {"obj_zuvivoafter_follow_101_0"}),
              lines(voices::zared, 2, {"obj_zuvivoafter_follow_101_2", "obj_zuvivoafter_follow_101_3"}),
              lines(voices::dadodi, 12, {"obj_zuvivoafter_follow_101_5"}),
              lines(voices::zared, 0, {"obj_zuvivoafter_follow_101_7"}),
              lines(voices::dadodi, 5, {"obj_zuvivoafter_follow_101_9"})},
             same)},
       to(101.5)},
      {101.5, {}, noBox(), to(102)},
      {102, {motion(self(), 4, 0)}, timer(103, 10)},
      {104, {halt(self())}, timer(105, 30)},
      {106,
       {beat({lines(voices::dadodi, 5, {"obj_zuvivoafter_follow_106_0", "obj_zuvivoafter_follow_106_1"}),
              lines(voices::zared, 0, {"obj_zuvivoafter_follow_106_3"})})},
       noBox(),
       to(107)},
      {107, {motion(self(), 4, 0)}, timer(108, 10)},
      {109, {halt(self())}, timer(110, 60)},
      {111,
       {show(zared(), "spr_zaredr_eye_dark"), freeSongs(),
        beat({lines(voices::dadodi, 5, {"obj_zuvivoafter_follow_111_0", "obj_zuvivoafter_follow_111_1"})})},
       noBox(),
       to(112)},
      {112, {loopSong("creepychase.ogg"), motion(self(), 18, 0), balloonAt(zared(), 20, -20)}, timer(113, 30)},
      {114,
       {beat({lines(voices::zared, 9, {"obj_zuvivoafter_follow_114_0", "obj_zuvivoafter_follow_114_1"})})},
       noBox(),
       to(115)},
      {115, {depthByY(zared()), motion(zared(), 12, 0), animate(zared(), 0.25)}, timer(115, 30)},
      {116, {}, noBox(), to(117)},
      {117, {beat({lines(voices::ziriru, 3, {"obj_zuvivoafter_follow_117_0"})})}, noBox(), to(118)},
      {118, {depthByY(ziriru()), motion(ziriru(), 12, 0), animate(ziriru(), 0.25)}, timer(119, 30)},
      {120, {does(&Self::leftAlone)}, to(121)},
      {121, {}, stay()},
  };
}

void obj_zuvivoafter_follow::onStep() {
  // Goes first, so that a sprite or place the scene sets in the same frame has the last word.
  follow();
  playScene(scene());
  // The scene can end this object, and the second runner must not go on with it then.
  if (!alive()) return;
  // A counter of its own lets him walk while `con` is busy with Zared's hops. Outside 20 to 79
  // `treecon` is not looked at, whatever it holds.
  if (con >= 20 && con <= 79) treeRunner_.play(*this, treecon, aroundTheTree(), "treecon");
}

// Step 4 marks its wait for the box as seenLate(); this later pass is where it can see the box go
// within the same frame.
void obj_zuvivoafter_follow::onDrawGui() { playSceneLate(scene()); }

// `con`, `treecon` and `followcon` describe one state between them: which step runs, where he is
// on his way round the tree, and whether follow() may move him.
void obj_zuvivoafter_follow::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, followcon);
  ENGINE_FIELD(v, followbuffer);
  ENGINE_FIELD(v, xval);
  ENGINE_FIELD(v, treecon);
  ENGINE_FIELD(v, speclaugh);
  ENGINE_FIELD(v, firing);
  ENGINE_FIELD(v, tree);
  ENGINE_FIELD(v, bg);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, block);
  ENGINE_FIELD(v, line);
  ENGINE_FIELD(v, pointx);
  ENGINE_FIELD(v, pointy);
  ENGINE_FIELD(v, zarx);
  ENGINE_FIELD(v, zary);
  ENGINE_FIELD(v, jumps);
  ENGINE_FIELD(v, jsy);
  ENGINE_FIELD(v, iy);
  ENGINE_FIELD(v, fmax);
}

ENGINE_REGISTER_OBJECT(obj_zuvivoafter_follow);

}  // namespace korvanith
