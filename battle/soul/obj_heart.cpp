/*
 * Each step turns the arrows into a wanted move (px, py), which four checks cut down in turn
 * before it is added to the position. The two wall checks may also shift x or y directly to slip
 * round a corner, so every later check works from the shifted position. After the move come the
 * hurt sound, the invulnerability countdown and the soul's screen position for the rest of the
 * game. Touching a bullet only notifies it; the bullet decides what follows.
 */
#include "battle/soul/obj_heart.hpp"

#include <cmath>
#include <functional>

#include "battle/battle_state.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/bullets.hpp"
#include "battle/soul/obj_grazebox.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_heart);

namespace {

constexpr double kSoulDepth = -20;
constexpr double kGrazeBoxX = 10, kGrazeBoxY = 10;
constexpr double kBlinkSpeed = 0.25;
constexpr double kViewWidth = 640, kPlayHeight = 320;  // the bottom 160 pixels of the view are the panel's
constexpr double kScreenX = 2, kScreenY = 2;           // heartx, hearty: the soul + (2, 2) on screen

// One pixel nearer 0; a value smaller than 1 in size goes straight to 0.
double towardZero(double v) {
  if (std::fabs(v) < 1) return 0;
  return v > 0 ? v - 1 : v + 1;
}

// The step shortened from `step` towards 0, a pixel at a time, to the first
// length at which the soul is free; 0 when none is.
double shortened(double step, const std::function<bool(double)>& freeAt) {
  // With a wall 2 pixels away a step of 4 is tried as 4, 3, then 2. The loop ends because
  // towardZero lands exactly on 0, which is itself tested before giving up.
  for (double o = step;; o = towardZero(o)) {
    if (freeAt(o)) return o;
    if (engine::req(o, 0)) return 0;
  }
}

}  // namespace

void obj_heart::onCreate() {
  sprite_index = game().sprites().find("spr_heart");
  image_speed = 0;
  depth = kSoulDepth;
  battle().sp = 4;
  wspeed = battle().sp;
  dmgnoise = 0;
  boundaryup = 0;
  disableslow = button2_h() ? 1 : 0;
  // The graze box needs this id by its first end step, or it would find no soul and remove itself.
  game().world().create<obj_grazebox>(x + kGrazeBoxX, y + kGrazeBoxY)->soul = static_cast<double>(id);
  listenCollision<obj_collidebullet>();
}

bool obj_heart::blocked(double atX, double atY) const {
  return game().collision().placeMeeting(*this, atX, atY, engine::objectId<obj_battlesolid>());
}

// Into a wall sideways: past a corner the soul slides up or down by up to its
// speed (dropping its vertical step), then the step is shortened to fit.
void obj_heart::blockHorizontally(double& px, double& py, bool up, bool down) {
  if (!blocked(x + px, y)) return;
  // Larger shifts are tried first, so the soul takes the largest one that frees it, not the
  // smallest. With neither vertical arrow held, up is tried before down at each size. `py` is
  // dropped so that the slide and the vertical step do not add up.
  for (double g = wspeed; g >= 1; g -= 1) {
    if (!down && !blocked(x + px, y - g)) {
      y -= g;
      py = 0;
      break;
    }
    if (!up && !blocked(x + px, y + g)) {
      y += g;
      py = 0;
      break;
    }
  }
  // After a slide the full step is free and comes back unchanged.
  px = shortened(px, [&](double o) { return !blocked(x + o, y); });
}

// The same rule turned on its side, starting from the y that the horizontal check may have moved;
// left is tried before right.
void obj_heart::blockVertically(double& px, double& py, bool left, bool right) {
  if (!blocked(x, y + py)) return;
  for (double g = wspeed; g >= 1; g -= 1) {
    if (!right && !blocked(x - g, y + py)) {
      x -= g;
      px = 0;
      break;
    }
    if (!left && !blocked(x + g, y + py)) {
      x += g;
      px = 0;
      break;
    }
  }
  py = shortened(py, [&](double o) { return !blocked(x, y + o); });
}

// Each axis can be free alone while the corner between them is solid, so both shrink together: (4,
// 2), (3, 1), (2, 0), (1, 0), (0, 0).
void obj_heart::blockDiagonally(double& px, double& py) {
  if (!blocked(x + px, y + py)) return;
  for (double i = px, j = py;; j = towardZero(j), i = towardZero(i)) {
    if (!blocked(x + i, y + j)) {
      px = i;
      py = j;
      return;
    }
    if (engine::req(i, 0) && engine::req(j, 0)) break;
  }
  px = py = 0;
}

void obj_heart::keepOnScreen(double& px, double& py) const {
  const double vx = game().room().view.x, vy = game().room().view.y;
  // The sprite's size is taken off because the position is its top-left corner: a sprite 20 pixels
  // high stops at y 300 when the view starts at 0 and `boundaryup` is 0.
  const double right = vx + kViewWidth - spriteWidth(), bottom = vy + kPlayHeight - spriteHeight() + boundaryup;
  if (x + px < vx) px = vx - x;
  if (x + px > right) px = right - x;
  if (y + py < vy) py = vy - y;
  if (y + py > bottom) py = bottom - y;
}

void obj_heart::onStep() {
  const bool right = right_h() != 0, left = left_h() != 0, down = down_h() != 0, up = up_h() != 0;
  double px = 0, py = 0;
  // Later tests overwrite earlier ones, so left wins over right and up over down when both are
  // held.
  if (right) px = wspeed;
  if (left) px = -wspeed;
  if (down) py = wspeed;
  if (up) py = -wspeed;
  const bool cancel = button2_h();
  if (cancel && engine::req(disableslow, 0)) {
    px = std::ceil(px / 2);
    py = std::ceil(py / 2);
  }
  if (!cancel) disableslow = 0;

  blockHorizontally(px, py, up, down);
  blockVertically(px, py, left, right);
  blockDiagonally(px, py);
  keepOnScreen(px, py);
  x += px;
  y += py;

  if (engine::req(dmgnoise, 1)) {
    dmgnoise = 0;
    // Stopping first makes quick hits restart the sound instead of layering it.
    snd_stop("snd_hurt");
    snd_play("snd_hurt");
  }
  GameState& g = global();
  // There is no floor at 0, because damage and grazing wait for a negative value: from 40 it takes
  // 41 steps before either counts again.
  g.inv -= 1;
  if (g.inv > 0) {
    image_speed = kBlinkSpeed;
  } else {
    image_speed = 0;
    image_index = 0;
  }
  g.heartx = x + kScreenX - game().room().view.x;
  g.hearty = y + kScreenY - game().room().view.y;
}

void obj_heart::onCollision(engine::Instance& other) { other.eventUser(kTouchedTheSoul); }

void obj_heart::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, wspeed);
  ENGINE_FIELD(v, disableslow);
  ENGINE_FIELD(v, boundaryup);
  ENGINE_FIELD(v, dmgnoise);
}

}  // namespace korvanith
