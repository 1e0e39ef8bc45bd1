// Two routes walked through the real rooms with the arrow keys, as a player
// walks them: from Dava's bedroom through the town to the school, and from
// the first room of the dark world to the castle. Each leg finds the door of
// its room that leads to the next room of the route (by the door's own table,
// with the story state of the run), walks to the front of it and through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/boot.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/room/room_data.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/door_targets.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/test_session.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith {
namespace {

struct Point {
  double x, y;
};

// One room of a route: its name and, where the straight way to its door is
// blocked, the points (of the player's feet) to pass on the way.
struct Leg {
  std::string room;
  std::vector<Point> via;
};

struct Route {
  std::string name;
  std::vector<Leg> legs;                          // the first is where the walk starts
  std::function<void(GameState&)> storyState;     // set before the first room is entered again
};

class RouteWalker {
 public:
  explicit RouteWalker(const std::string& room) {
    engine::RunOptions options;
    options.headless = true;
    options.dataDir = KORVANITH_DATA_DIR;
    options.saveDir = session_.dir().string();
    options.room = room;
    game_ = engine::makeGame(options, gameSetup(), false);
    game_->start(game_->roomOrder().find(room));
  }

  engine::Game& game() { return *game_; }

  // Enters the running room again, so that its objects see the state just set.
  void reenter() {
    game_->gotoRoom(game_->roomIndex());
    step();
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
    for (int i = 0; i < frames; ++i) game_->step();
  }
  void key(int code, bool down) { game_->input()->setKey(code, down); }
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

  std::string findDoor(const std::string& next, Door& out) {
    std::vector<std::string> errors;
    const engine::RoomData room = game_->loadRoomData(game_->roomIndex(), errors);
    const auto& order = game_->roomOrder();
    for (const auto& inst : room.instances) {
      const DoorKind* kind = doorKind(inst.object);
      if (!kind) continue;
      DoorPlace place{room.name, game_->roomIndex(), inst.x, inst.y, room.width, room.height};
      const DoorDestination d = chooseDoorDestination(
          *kind, place, global(), order.count(), [&](const std::string& n) { return order.find(n); },
          [] { return 1.0; });
      if (d.kind != DoorDestination::Kind::Room || order.entry(d.roomIndex).name != next) continue;
      const double w = 20 * inst.xscale, h = 20 * inst.yscale;
      out.middle = {inst.x + w / 2, inst.y + h / 2};
      // The front: the middle of the box moved into the room, off the edge the door stands on.
      const double in = 40 * scale();
      out.front = out.middle;
      if (inst.x <= 0) out.front.x = inst.x + w + in;
      else if (inst.x + w >= room.width) out.front.x = inst.x - in;
      else if (inst.y + h >= room.height) out.front.y = inst.y - in;
      else out.front.y = inst.y + h + in;
      return "";
    }
    return room.name + " has no door that leads to " + next;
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
        if (acrossFirst) press(0, aside * 2 * near);
        else press(aside * 2 * near, 0);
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

  TestSession session_{"routes"};
  std::unique_ptr<engine::Game> game_;
};

void PrintTo(const Route& route, std::ostream* os) { *os << route.name; }

class WalkingRoute : public ::testing::TestWithParam<Route> {};

TEST_P(WalkingRoute, PassesItsRoomsInOrder) {
  const Route& route = GetParam();
  RouteWalker walker(route.legs.front().room);
  ASSERT_EQ(walker.game().roomName(), route.legs.front().room);
  route.storyState(global());
  walker.reenter();

  std::vector<std::string> passed{walker.game().roomName()};
  for (size_t i = 1; i < route.legs.size(); ++i) {
    const std::string why = walker.walkTo(route.legs[i].room, route.legs[i - 1].via);
    ASSERT_EQ(why, "") << "on the way from " << route.legs[i - 1].room;
    passed.push_back(walker.game().roomName());
    ASSERT_EQ(passed.back(), route.legs[i].room);
  }
  std::vector<std::string> expected;
  for (const Leg& leg : route.legs) expected.push_back(leg.room);
  EXPECT_EQ(passed, expected);
}

std::vector<Route> routes() {
  return {
      // The evening town, when Dava may walk where she likes.
      {"HomeThroughTheTownToTheSchool",
       {{"room_davaroom", {}},
        {"room_davahallway", {}},
        {"room_dorhouse", {}},
        {"room_town_davayard", {}},
        {"room_town_north", {}},
        {"room_town_mid", {}},
        {"room_town_south", {}},
        {"room_town_church", {}},
        {"room_town_school", {}},
        {"room_schoollobby", {}}},
       [](GameState& g) {
         g.plot = 251;
         g.interact = 0;  // the first entry, at plot 0, began the morning, which holds the player
       }},
      // The cliffs with their scenes past and the eye puzzle solved; the
      // passage of the eye chamber is at y 320 to 400.
      {"DarkWorldToTheCastle",
       {{"room_dark1", {}},
        {"room_dark1a", {}},
        {"room_dark2", {}},
        {"room_dark3", {}},
        {"room_dark7", {}},
        {"room_dark_eyepuzzle", {{900, 360}, {1120, 360}}},
        {"room_dark_wobbles", {}},
        {"room_dark_chase1", {}},
        {"room_dark_chase2", {}},
        {"room_castle_outskirts", {}},
        {"room_castle_town", {}},
        {"room_castle_front", {}}},
       [](GameState& g) {
         g.plot = 33;
         g.flag[flags::kDarkEyesOpen] = 1;
       }},
  };
}

INSTANTIATE_TEST_SUITE_P(Rooms, WalkingRoute, ::testing::ValuesIn(routes()),
                         [](const ::testing::TestParamInfo<Route>& p) { return p.param.name; });

}  // namespace
}  // namespace korvanith
