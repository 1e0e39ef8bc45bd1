/*
 * Moves a follower along the path its leader has walked. Each end step compares the leader's
 * position with trail entry 0; if it differs, the trail shifts by one and the follower takes the
 * place stored at `target`. The walk animation, the sprite for the stored facing and the blush
 * come after that, in this order, since each uses what the one before has set. While the leader
 * stands still the trail does not move, so the followers keep their distance.
 */
#include "overworld/followers/obj_caterpillarchara.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

// After the last moving step the buffer reads 5.25, 4.5 and 3.75, so the legs go on for three more
// steps. It reaches 0 on the eighth, and the standing frame shows.
constexpr double kBufferAfterStep = 6;
constexpr double kBufferFall = 0.75;
constexpr double kCycle = 40;  // four frames of 10
// Trail entries further apart than this on an axis make a running step.
constexpr double kRunGap = 4;
// How close the leader must stand, turned to Ziriru, and for how long, before he blushes.
constexpr double kBlushReachX = 16, kBlushReachY = 10;
constexpr double kBlushFrames = 300;

double frameOf(double timer) { return std::floor(timer / 10); }

}  // namespace

// The log key holds the caller and the room, so each pair is reported once and not on every step.
obj_mainchara* caterpillarLeader(engine::Game& game, const char* who) {
  obj_mainchara* leader = game.world().first<obj_mainchara>();
  if (!leader)
    engine::logOnce(std::string("caterpillar:noleader:") + who + ":" + game.roomName(),
                    std::string(who) + ": " + game.roomName() + " has no obj_mainchara; the followers stand still");
  return leader;
}

void obj_caterpillarchara::onCreate() {
  GameState& g = global();
  scr_depth(*this);
  image_speed = 0;
  darkmode = g.darkzone;
  if (engine::truthy(darkmode)) image_xscale = image_yscale = kDarkWorldScale;
  target = kFollowerSpacing;
  blushtimer = 0;
  fun = walk = walkbuffer = walktimer = runmove = 0;
  // Must come before the height is read, which belongs to the current sprite.
  setSprites(zaredSprites(game().sprites(), g.plot));
  myheight = spriteHeight();

  if (const obj_mainchara* leader = caterpillarLeader(game(), "obj_caterpillarchara")) {
    fillTrail(*leader);
    depth = leader->depth + 5;
  } else {
    remx.fill(x);
    remy.fill(y);
    facing.fill(g.facing);
  }
}

void obj_caterpillarchara::fillTrail(const obj_mainchara& leader) {
  // Every entry, the one past the deepest follower's included, so that the
  // first shift reads only what was written here.
  remx.fill(leader.x);
  remy.fill(leader.y);
  facing.fill(global().facing);
}

void obj_caterpillarchara::setSprites(const CaterpillarSprites& set) {
  // Assigns only the sprite part of the object; the trail and timers stay as they are.
  static_cast<CaterpillarSprites&>(*this) = set;
  sprite_index = spriteFor(global().facing);
}

engine::SpriteIndex obj_caterpillarchara::spriteFor(double f) const {
  switch (static_cast<int>(engine::round(f))) {
    case 1: return rsprite;
    case 2: return usprite;
    case 3: return lsprite;
    // Covers facing down and any value outside 1 to 3.
    default: return dsprite;
  }
}

// The up sprite tells the sets apart. For a trail point at (100, 100), Zared stands at (94, 84)
// and a follower with another set at (96, 88).
double obj_caterpillarchara::offsetX() const { return usprite == zaredUpSprite(game().sprites()) ? -6 : -4; }

double obj_caterpillarchara::offsetY() const { return usprite == zaredUpSprite(game().sprites()) ? -16 : -12; }

bool obj_caterpillarchara::canBlush() const {
  // Without the first test, an unset front sprite could equal a failed lookup and pass as
  // Ziriru's.
  return dsprite != engine::kNoSprite && dsprite == ziriruDownSprite(game().sprites());
}

// The deepest result is 24, one short of the last entry, because followLeader also reads the entry
// after it. A `target` of 30 gives 24; -3 and NaN give 0.
std::size_t obj_caterpillarchara::targetIndex() const {
  constexpr double kDeepest = static_cast<double>(kTrailLength - 2);
  const double t = engine::round(target);
  if (!(t >= 0 && t <= kDeepest)) {  // also catches NaN
    engine::logOnce("obj_caterpillarchara:target",
                    "obj_caterpillarchara: target " + std::to_string(target) +
                        " is outside the trail (0 to 24); the follower walks at the nearest end");
    return t > kDeepest ? kTrailLength - 2 : 0;
  }
  return static_cast<std::size_t>(t);
}

void obj_caterpillarchara::onEndStep() {
  scr_depth(*this);
  depth += 5;
  // Taken just before following, so only movement along the trail counts as walking, not a scene
  // placing the follower elsewhere.
  const double wasX = x, wasY = y;
  const obj_mainchara* leader = caterpillarLeader(game(), "obj_caterpillarchara");
  if (leader) followLeader(*leader);
  animateWalk(engine::rne(x, wasX) || engine::rne(y, wasY));
  // A nonzero `fun` leaves the sprite alone, so one set from outside stays.
  if (engine::req(fun, 0)) sprite_index = spriteFor(facing[targetIndex()]);
  if (leader) blush(*leader);
}

void obj_caterpillarchara::followLeader(const obj_mainchara& leader) {
  if (engine::req(leader.x, remx[0]) && engine::req(leader.y, remy[0])) return;
  blushtimer = 0;
  // Runs from the far end down, so each entry is read before it is overwritten. Upwards, entry 0
  // would be copied into all of them.
  for (std::size_t i = kTrailLength - 1; i >= 1; --i) {
    remx[i] = remx[i - 1];
    remy[i] = remy[i - 1];
    facing[i] = facing[i - 1];
  }
  remx[0] = leader.x;
  remy[0] = leader.y;
  facing[0] = global().facing;
  const std::size_t t = targetIndex();
  x = remx[t] + offsetX();
  y = remy[t] + offsetY();
  // Compares two neighbouring entries at the follower's own place, so it runs where the leader ran
  // and not when the leader does. A gap of 4 is still a walk.
  const bool apart = engine::rgt(std::fabs(remx[t + 1] - remx[t]), kRunGap) ||
                     engine::rgt(std::fabs(remy[t + 1] - remy[t]), kRunGap);
  runmove = apart ? 1 : 0;
}

void obj_caterpillarchara::animateWalk(bool moved) {
  if (moved) walkbuffer = kBufferAfterStep;
  const bool free = engine::req(fun, 0);
  if (engine::rgt(walkbuffer, 3) && free) {
    // A full cycle of 40 takes about 27 steps walking and 14 running.
    walktimer += engine::req(runmove, 1) ? 3 : 1.5;
    // Subtracting keeps the remainder: 39.5 plus 1.5 becomes 1, which is frame 0.
    if (engine::rge(walktimer, kCycle)) walktimer -= kCycle;
    image_index = frameOf(walktimer);
  }
  if (engine::rle(walkbuffer, 0) && free) {
    // Just before the end of its quarter, so the next step shows the next frame.
    walktimer = frameOf(walktimer) * 10 + 9.5;
    image_index = 0;
  }
  walkbuffer -= kBufferFall;
}

void obj_caterpillarchara::blush(const obj_mainchara& leader) {
  const GameState& g = global();
  if (!canBlush() || !engine::req(g.interact, 0) || !engine::req(fun, 0)) {
    blushtimer = 0;
    return;
  }
  // Adding 4 and 12 undoes Ziriru's drawing offset, so the distance is measured from his place on
  // the trail.
  const double dx = leader.x - (x + 4);
  const double dy = leader.y - (y + 12);
  if (engine::rle(std::fabs(dy), kBlushReachY) && engine::rle(std::fabs(dx), kBlushReachX)) {
    const bool facedFromLeft = engine::rle(dx, 0) && engine::req(g.facing, kFacingRight);
    const bool facedFromRight = engine::rge(dx, 0) && engine::req(g.facing, kFacingLeft);
    // A leader who is near but turned away neither adds to the timer nor clears it. At `dx` 0,
    // facing left or right both count.
    if (facedFromLeft || facedFromRight) blushtimer += 1;
  } else {
    blushtimer = 0;
  }
  if (!engine::rge(blushtimer, kBlushFrames)) return;
  // The end step has just chosen the ordinary sprite again, so the swap is made anew each step and
  // ends by itself once the timer is cleared.
  if (sprite_index == dsprite) {
    sprite_index = dsprite_blush;
  } else if (sprite_index == rsprite) {
    sprite_index = rsprite_blush;
  } else if (sprite_index == usprite) {
    sprite_index = usprite_blush;
  } else if (sprite_index == lsprite) {
    sprite_index = lsprite_blush;
  }
}

void obj_caterpillarchara::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, remx);
  ENGINE_FIELD(v, remy);
  ENGINE_FIELD(v, facing);
  ENGINE_FIELD(v, blushtimer);
  ENGINE_FIELD(v, fun);
  ENGINE_FIELD(v, walk);
  ENGINE_FIELD(v, walkbuffer);
  ENGINE_FIELD(v, walktimer);
  ENGINE_FIELD(v, runmove);
  ENGINE_FIELD(v, darkmode);
  ENGINE_FIELD(v, hurt);
  ENGINE_FIELD(v, hurttimer);
  ENGINE_FIELD(v, myheight);
}

ENGINE_REGISTER_OBJECT(obj_caterpillarchara);

}  // namespace korvanith
