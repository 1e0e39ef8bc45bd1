// Every door of Dava's house, as a player finds it in a drawn run: where the
// doorway is drawn on the picture, walking straight at it (near either end
// of it or in its middle) goes through, as it does at a slant.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/graphics.hpp"
#include "engine/room/rooms.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"
#include "tests/game/frame/drawn_game.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith {
namespace {

using namespace gametest::keys;

constexpr double kScale = 2;      // the light world's view is shown at double size
constexpr double kDistance = 24;  // the player starts this far from the doorway
constexpr int kWalkFrames = 60;

class HouseGame : public gametest::TestGame {
 public:
  explicit HouseGame(const std::string& room) : TestGame("house-doors") {
    options().room = room;
    usePlaceholderArt();
    make(true);
    global().plot = 1;  // the morning's wake-up is over
    enter(room);
    step(3);
  }
  std::vector<uint32_t> picture() { return frame_test::picturePixels(game()); }
  obj_mainchara& player() { return *game().world().first<obj_mainchara>(); }
  // Puts the player at (x, y), free, facing its way, and lets the view follow.
  void place(double x, double y) {
    player().x = x;
    player().y = y;
    global().interact = 0;
    step(2);
  }
};

// A doorway drawn on the picture, in room pixels.
struct Doorway {
  double left, top, right, bottom;
};

// The doorways as drawn: the picture with the door tiles, less the picture
// without them, seen from a view that holds each tile.
std::vector<Doorway> drawnDoorways(HouseGame& g) {
  std::vector<Doorway> out;
  const std::string roomName = g.game().roomName();
  engine::RoomState& room = g.game().room();
  for (std::size_t l = 0; l < room.tileLayers.size(); ++l)
    for (std::size_t t = 0; t < room.tileLayers[l].tiles.size(); ++t) {
      const engine::TileSpec spec = room.tileLayers[l].tiles[t].spec;
      if (spec.sprite != "spr_tile_door_light") continue;
      // Stand well inside the room near the tile, so the view shows it.
      g.place(std::clamp(spec.x, 60.0, room.width - 80), room.height / 2 - 20);
      g.step(8);  // the arrival's turn and the walk cycle settle
      if (!::testing::Test::HasFailure()) {
        EXPECT_EQ(g.game().roomName(), roomName) << "looking at the doors went through one";
      }
      const std::vector<uint32_t> with = g.picture();
      room.tileLayers[l].tiles[t].spec.alpha = 0;
      g.step();
      const std::vector<uint32_t> without = g.picture();
      room.tileLayers[l].tiles[t].spec.alpha = spec.alpha;
      g.step();
      const std::vector<uint32_t> again = g.picture();  // what moves on its own is not the door
      const engine::ViewSpec& view = room.view;
      Doorway d{1e9, 1e9, -1e9, -1e9};
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * 640 + x);
          if (with[i] == without[i] || with[i] != again[i]) continue;
          d.left = std::min(d.left, view.x + x / kScale);
          d.right = std::max(d.right, view.x + (x + 1) / kScale);
          d.top = std::min(d.top, view.y + y / kScale);
          d.bottom = std::max(d.bottom, view.y + (y + 1) / kScale);
        }
      EXPECT_LT(d.left, d.right) << "a door tile at (" << spec.x << ", " << spec.y << ") is drawn";
      if (d.left < d.right) out.push_back(d);
    }
  return out;
}

struct Approach {
  double x, y;  // where the player starts
  int key;      // the one direction it walks
};

// Three straight approaches to a doorway: near its two ends and in its
// middle, the player's feet (its walking box) in line with the drawn door.
std::vector<Approach> approaches(const Doorway& d, const engine::RoomState& room) {
  // The player's walking box within its picture: x 2 to 16, y 26 to 37.
  constexpr double kFeetMidX = 9.5, kFeetMidY = 32, kFeetTop = 26, kFeetBottom = 38, kFeetLeft = 2, kFeetRight = 17;
  std::vector<Approach> out;
  for (const double t : {0.25, 0.5, 0.75}) {
    const double along = d.left + t * (d.right - d.left), down = d.top + t * (d.bottom - d.top);
    if (d.left <= 0)
      out.push_back({d.right + kDistance - kFeetLeft, down - kFeetMidY, kLeft});
    else if (d.right >= room.width)
      out.push_back({d.left - kDistance - kFeetRight, down - kFeetMidY, kRight});
    else if (d.bottom >= room.height)
      out.push_back({along - kFeetMidX, d.top - kDistance - kFeetBottom, kDown});
    else
      out.push_back({along - kFeetMidX, d.bottom + kDistance - kFeetTop, kUp});
  }
  return out;
}

class HouseDoors : public ::testing::TestWithParam<const char*> {};

TEST_P(HouseDoors, OpenWhenWalkedIntoStraightWhereTheyAreDrawn) {
  const std::string roomName = GetParam();
  HouseGame g(roomName);
  const std::vector<Doorway> doorways = drawnDoorways(g);
  ASSERT_FALSE(doorways.empty());
  for (const Doorway& d : doorways)
    for (const Approach& a : approaches(d, g.game().room())) {
      HouseGame walk(roomName);
      walk.place(a.x, a.y);
      ASSERT_FALSE(walk.game().collision().placeMeeting(walk.player(), a.x, a.y, engine::objectId<obj_solidblock>()))
          << "the start (" << a.x << ", " << a.y << ") stands in a wall";
      walk.hold(a.key);
      bool left = false;
      for (int f = 0; f < kWalkFrames && !left; ++f) {
        walk.step();
        left = walk.game().roomName() != roomName;
      }
      EXPECT_TRUE(left) << "walking straight from (" << a.x << ", " << a.y << ") into the doorway drawn at (" << d.left
                        << ", " << d.top << ") to (" << d.right << ", " << d.bottom << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(House, HouseDoors,
                         ::testing::Values("room_davaroom", "room_davahallway", "room_dorhouse", "room_dorkitchen",
                                           "room_dorbathroom"),
                         [](const auto& p) { return std::string(p.param).substr(5); });

}  // namespace
}  // namespace korvanith
