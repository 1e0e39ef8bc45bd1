#pragma once
// A player that walks the real rooms with the arrow keys: it finds the door
// of the running room that leads to a given room (by the door's own table,
// with the story state as it stands), walks to the front of it, passing the
// points it is given, and through it; or lets the room's own scene carry it
// on. Shared by the walking routes and the story road's runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/room/room_data.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/door_targets.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith::route_test {

struct Point {
  double x, y;
};

class RouteWalker {
 public:
  // Walks the player of a game made elsewhere.
  explicit RouteWalker(engine::Game& game) : game_(&game) {}

  // Run before every frame the walker steps (a test's own upkeep).
  std::function<void()> eachFrame;
  // Told of every key the walker presses or lets go (to write input scripts).
  std::function<void(int key, bool down)> onKey;
  // Whether a scene that carries the player keeps the party from harm.
  bool keepSafe = true;

  engine::Game& game() { return *game_; }

  // Enters the running room again, so that its objects see the state just set.
  void reenter() {
    game_->gotoRoom(game_->roomIndex());
    step();
  }

  // Lets the running room's scene take the player on to `next`, reading its
  // texts; the party is kept from harm on the way. An empty string when it
  // arrived, else what went wrong.
  std::string rideTo(const std::string& next) {
    const std::string from = game_->roomName();
    for (int i = 0; i < kLegFrames && game_->roomName() == from; ++i) {
      key('Z', i % 10 == 0);
      if (keepSafe && global().inv < 5) global().inv = 10;  // never down to 1, where the slide counts a hit
      step();
    }
    key('Z', false);
    if (game_->roomName() != next) return "the scene of " + from + " did not take the player to " + next;
    step(kSettleFrames);
    return "";
  }

  // Walks out of the running room through a door that leads to `next`,
  // passing `via` first. An empty string when it arrived, else what went wrong.
  std::string walkTo(const std::string& next, const std::vector<Point>& via) {
    const std::string from = game_->roomName();
    Door door;
    if (std::string why = findDoor(next, door); !why.empty()) return why;
    for (const Point& p : via)
      if (std::string why = walkFeetTo(p); !why.empty()) return why;
    if (std::string why = walkFeetTo(door.front); !why.empty()) return why;
    // Through the door: push on towards its middle until the room changes.
    for (int i = 0; i < kThroughFrames && game_->roomName() == from; ++i) {
      const Point f = feet();
      press(door.middle.x - f.x, door.middle.y - f.y);
      step();
    }
    release();
    for (int i = 0; i < kThroughFrames && game_->roomName() == from; ++i) step();
    if (game_->roomName() == from) return "the door of " + from + " to " + next + " did not take the player";
    step(kSettleFrames);
    return "";
  }

 private:
  static constexpr int kLegFrames = 2400;    // 80 seconds to reach a point
  static constexpr int kThroughFrames = 90;  // to touch a door, and for its fade
  static constexpr int kSettleFrames = 4;    // for the arrival's fade-in to start
  static constexpr int kStuckFrames = 12;    // still for this long: blocked
  static constexpr double kNear = 4;         // close enough to a point, in light-world pixels
  static constexpr int kDetourFrames = 24;   // how long a step aside lasts

  struct Door {
    Point middle;  // of its box
    Point front;   // where the player's feet stand just inside the room
  };

  double scale() const { return global().darkzone > 0.5 ? 2 : 1; }
  obj_mainchara* player() { return game_->world().first<obj_mainchara>(); }
  // The middle of the player's feet (the walking mask), doubled in the dark world.
  Point feet() {
    const obj_mainchara* p = player();
    return p ? Point{p->x + 9 * scale(), p->y + 32 * scale()} : Point{0, 0};
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      if (eachFrame) eachFrame();
      game_->step();
    }
  }
  void key(int code, bool down) {
    if (onKey) onKey(code, down);
    game_->input()->setKey(code, down);
  }
  void release() {
    for (int k : {engine::vk::kLeft, engine::vk::kRight, engine::vk::kUp, engine::vk::kDown}) key(k, false);
  }
  // Holds the arrows towards (dx, dy); a component within kNear is not pressed.
  void press(double dx, double dy) {
    const double near = kNear * scale();
    key(engine::vk::kLeft, dx < -near);
    key(engine::vk::kRight, dx > near);
    key(engine::vk::kUp, dy < -near);
    key(engine::vk::kDown, dy > near);
  }

  // The doors standing in the room now: its own, and those its scenes placed.
  std::string findDoor(const std::string& next, Door& out) {
    const engine::RoomState& room = game_->room();
    const auto& order = game_->roomOrder();
    std::string found;
    game_->world().with<obj_doorparent>([&](obj_doorparent& inst) {
      const DoorKind* kind = doorKind(inst.objectName());
      if (!kind || !found.empty()) return;
      DoorPlace place{room.name, game_->roomIndex(), inst.x, inst.y, room.width, room.height};
      const DoorDestination d = chooseDoorDestination(
          *kind, place, global(), order.count(), [&](const std::string& n) { return order.find(n); },
          [] { return 1.0; });
      if (d.kind != DoorDestination::Kind::Room || order.entry(d.roomIndex).name != next) return;
      found = inst.objectName();
      placeDoor(inst.x, inst.y, inst.image_xscale, inst.image_yscale, room.width, room.height, out);
    });
    if (!found.empty()) return "";
    return room.name + " has no door that leads to " + next;
  }

  // The door's middle, and the front of it just inside the room.
  void placeDoor(double x, double y, double xscale, double yscale, double width, double height, Door& out) {
    const double w = 20 * xscale, h = 20 * yscale;
    out.middle = {x + w / 2, y + h / 2};
    // The front: the middle of the box moved into the room, off the edge the door stands on.
    const double in = 40 * scale();
    out.front = out.middle;
    if (x <= 0)
      out.front.x = x + w + in;
    else if (x + w >= width)
      out.front.x = x - in;
    else if (y + h >= height)
      out.front.y = y - in;
    else
      out.front.y = y + h + in;
  }

  // Across first, then along. A blocked move steps aside on the other axis
  // (up first, then down, or left, then right) and tries again.
  std::string walkFeetTo(Point target) {
    const double near = kNear * scale();
    int still = 0, detour = 0, aside = 0;
    Point last = feet();
    bool acrossFirst = true;
    for (int i = 0; i < kLegFrames; ++i) {
      if (!player()) return "no player in " + game_->roomName();
      const Point f = feet();
      const double dx = target.x - f.x, dy = target.y - f.y;
      if (detour == 0 && std::abs(dx) <= near && std::abs(dy) <= near) {
        release();
        return "";
      }
      if (detour > 0) {
        // aside is 1 or -1: up or down while walking across, left or right along
        if (acrossFirst)
          press(0, aside * 2 * near);
        else
          press(aside * 2 * near, 0);
        --detour;
      } else if (acrossFirst && std::abs(dx) > near) {
        press(dx, 0);
      } else {
        press(std::abs(dy) <= near ? dx : 0, dy);
      }
      step();
      const Point now = feet();
      still = std::abs(now.x - last.x) + std::abs(now.y - last.y) < 0.5 ? still + 1 : 0;
      last = now;
      if (still >= kStuckFrames) {
        still = 0;
        if (detour > 0) {
          aside = -aside;  // that side is blocked too: the other one
        } else {
          acrossFirst = std::abs(dx) > near;
          aside = -1;
        }
        detour = kDetourFrames;
      }
    }
    release();
    std::ostringstream why;
    why << "the player did not reach (" << target.x << ", " << target.y << ") in " << game_->roomName()
        << "; its feet are at (" << feet().x << ", " << feet().y << ")";
    return why.str();
  }

  engine::Game* game_;
};

}  // namespace korvanith::route_test
