/*
 * Animates a floor hole from the gap between its box and the player's, measured anew in each
 * onStep. holecon moves from closed through moving to open and back, and image_index doubles as
 * the progress of the opening, so a half-open hole can reverse from where it is. Three different
 * distances govern starting, continuing and staying open.
 */
#include "rooms/oneoff/obj_trefoilhole.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/collision.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_trefoilhole);

namespace {

constexpr double kClosed = 0, kMoving = 1, kOpen = 2, kSealed = 999;
// Both lie above maxdist (80), so a player hovering at the starting distance does not make the
// hole flutter.
constexpr double kKeepOpening = 100, kStayOpen = 90;
constexpr double kOpenFrame = 10, kOpeningSpeed = 0.5, kFaceSpeed = 0.334;
constexpr double kNoPlayer = 999;
constexpr double kSealedFromPlot = 75;
constexpr double kSecondFaceFrom = 600, kThirdFaceFrom = 1000;
constexpr const char* kTrefoilRoom = "room_forest_area3";

}  // namespace

// On each axis one difference at most is positive, and 0 stands in when the boxes overlap there.
// Boxes 3 apart sideways and 4 apart vertically give 5, the distance between their nearest
// corners.
double boxDistance(const engine::Rect& a, const engine::Rect& b) {
  const double dx = std::max({0.0, a.left - b.right, b.left - a.right});
  const double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
  return std::hypot(dx, dy);
}

void obj_trefoilhole::onCreate() {
  sprite_index = game().sprites().get("spr_trefoilhole");
  scr_depth(*this);  // by its unscaled height, as the floor around it
  image_xscale = image_yscale = kDarkWorldScale;
  holecon = kClosed;
  image_speed = 0;
  image_index = 0;
  distance = 9999;
  type = 0;
  maxdist = 80;
  sprite_type = {game().sprites().get("spr_trefoilhole_face_0"), game().sprites().get("spr_trefoilhole_face_1"),
                 game().sprites().get("spr_trefoilhole_face_2")};
  // Outside this room type stays 0 and the plot does not seal the hole. Inside, x = 700 gives face
  // 1.
  if (game().roomName() == kTrefoilRoom) {
    type = x < kSecondFaceFrom ? 0 : x < kThirdFaceFrom ? 1 : 2;
    // No branch of onStep matches 999, so a sealed hole stays on frame 0.
    if (global().plot >= kSealedFromPlot) holecon = kSealed;
  }
}

void obj_trefoilhole::onStep() {
  const obj_mainchara* player = game().world().first<obj_mainchara>();
  // Without a player the distance is beyond all the limits, so an open hole closes.
  distance = player ? boxDistance(game().collision().bounds(*this), game().collision().bounds(*player)) : kNoPlayer;
  if (engine::req(holecon, kClosed) && distance <= maxdist) {
    holecon = kMoving;
    sprite_index = game().sprites().get("spr_trefoilhole");
    image_index = 0;
  }
  // At 0.5 a step the ten frames take 20 steps either way. Beyond 100 the same counter runs down
  // again.
  if (engine::req(holecon, kMoving)) {
    if (distance <= kKeepOpening) {
      image_index += kOpeningSpeed;
      if (image_index >= kOpenFrame) {
        sprite_index = sprite_type[static_cast<std::size_t>(engine::clamp(type, 0, 2))];
        image_index = 0;
        holecon = kOpen;
      }
    } else {
      image_index -= kOpeningSpeed;
      if (image_index <= 0) {
        image_index = 0;
        holecon = kClosed;
      }
    }
  }
  // Follows the moving branch in the same step. At a distance of 95 the hole reaches open and is
  // sent straight back to moving, so it rests on frame 10 without its face until the player comes
  // within 90 or goes past 100.
  if (engine::req(holecon, kOpen)) {
    image_index += kFaceSpeed;
    if (distance > kStayOpen) {
      sprite_index = game().sprites().get("spr_trefoilhole");
      image_index = kOpenFrame;
      holecon = kMoving;
    }
  }
}

// sprite_type is not visited here; onCreate fills it.
void obj_trefoilhole::walkFields(engine::GlobalsVisitor& v) {
  engine::Instance::walkFields(v);
  ENGINE_FIELD(v, holecon);
  ENGINE_FIELD(v, distance);
  ENGINE_FIELD(v, maxdist);
  ENGINE_FIELD(v, type);
}

}  // namespace korvanith
