// The scenes whose camera pans past a room's edge (the drive to school
// through four rooms, the lobby's arrival) show the place there, not black:
// drawn frames sampled through each scene, outside its fades, never leave a
// band at the picture's edge all black.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/gfx/graphics.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith {
namespace {

using namespace gametest::keys;

constexpr int kBand = 40;  // picture pixels along each edge
constexpr int kSampleEvery = 5;

struct EdgeCase {
  const char* name;
  const char* room;
  double plot;
  int frames;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// The edge bands of the picture that are black all through.
std::vector<std::string> blackBands(engine::Graphics& gfx) {
  SDL_Surface* s = gfx.copyPicture();
  if (!s) return {"no picture"};
  auto lit = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = x0; x < x1; ++x)
        if ((row[x] & 0x00FFFFFFu) != 0) return true;
    }
    return false;
  };
  std::vector<std::string> out;
  if (!lit(0, 0, kBand, 480)) out.push_back("left");
  if (!lit(640 - kBand, 0, 640, 480)) out.push_back("right");
  if (!lit(0, 0, 640, kBand)) out.push_back("top");
  if (!lit(0, 480 - kBand, 640, 480)) out.push_back("bottom");
  SDL_FreeSurface(s);
  return out;
}

class SceneEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SceneEdges, ShowThePlaceWhereTheCameraPassesTheRoomsEdge) {
  const EdgeCase& c = GetParam();
  gametest::TestGame g("scene-edges");
  g.options().room = c.room;
  g.make(true);
  global().plot = c.plot;
  g.enter(c.room);
  int sampled = 0;
  for (int f = 1; f <= c.frames; ++f) {
    // The boxes are read as a player reads them.
    if (f % 8 == 0) g.hold(kConfirm);
    g.step();
    g.release(kConfirm);
    if (f % kSampleEvery != 0) continue;
    bool fading = false;
    auto fades = [&](engine::Instance& o) { fading = fading || o.image_alpha > 0.05; };
    g.game().world().with<obj_fadeout>(fades);
    g.game().world().with<obj_persistentfadein>(fades);
    if (fading) continue;
    ++sampled;
    for (const std::string& band : blackBands(*g.game().graphics()))
      ADD_FAILURE() << "frame " << f << " in " << g.game().roomName() << ": the " << band << " edge is black";
  }
  EXPECT_GT(sampled, c.frames / kSampleEvery / 3) << "most of the scene is sampled";
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneEdges,
                         ::testing::Values(EdgeCase{"DriveToSchool", "room_town_davayard", 1, 1150},
                                           EdgeCase{"LobbyArrival", "room_schoollobby", 1, 390}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith
