// Tile layers as the frame draws them: a repeated tile is laid side by side
// at its own size, so wall art keeps its pixels however long the wall is;
// only the tiles in sight are drawn, and none in a headless run, whose Draw
// events still run.
#include <gtest/gtest.h>

#include "engine/game.hpp"
#include "engine/object/instance.hpp"
#include "engine/room/room_data.hpp"
#include "tests/engine/core/test_game.hpp"
#include "tests/engine/gfx/gfx_test_support.hpp"

namespace engine {
namespace {

using gfx_test::GfxFixture;
using gfx_test::Pixel;
using gfx_test::pixelAt;
using gfx_test::SurfacePtr;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kBlack{0, 0, 0, 255};

// Draws a rectangle in its Draw event and counts the events.
class obj_tile_draw_probe : public Instance {
  ENGINE_OBJECT(obj_tile_draw_probe, Instance)
 public:
  int draws = 0;
  void onDraw() override {
    ++draws;
    if (Game::current().graphics()) Game::current().graphics()->drawRectangle(0, 0, 1, 1, false);
  }
};
ENGINE_REGISTER_OBJECT(obj_tile_draw_probe);

class TileLayerDraw : public GfxFixture {
 protected:
  std::unique_ptr<Game> game_;

  // The picture of one frame of a room holding the given lines, drawn with a
  // 4 x 4 tile: its left half red, its right half blue.
  SurfacePtr drawRoomWithTile(const std::string& tileLine, bool software = true) {
    writeSheet("spr_wall", 1, 4, 4, [](int, int x, int) { return x < 2 ? kRed : kBlue; });
    game_ = enginetest::makeGame({"room_wall"});
    Game* game = game_.get();
    std::ofstream(dir_ / "sprites.json") << R"({"sprites": {"spr_wall": {"size": [4, 4]}}})";
    EXPECT_TRUE(game->sprites().loadManifest((dir_ / "sprites.json").string(), dir_.string()));
    auto graphics = std::make_unique<Graphics>(game->sprites());
    if (software)
      EXPECT_TRUE(graphics->useSoftware());
    else
      graphics->useNull();
    game->setGraphics(std::move(graphics));
    std::vector<std::string> errors;
    game->setRoomData("room_wall", parseRoom("room room_wall\n" + tileLine + "\n", "room_wall.room", errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    game->start();
    game->step();
    return SurfacePtr(game->graphics()->copyPicture(), &SDL_FreeSurface);
  }
};

TEST_F(TileLayerDraw, RepeatedTileIsLaidSideBySideNotStretched) {
  auto pic = drawRoomWithTile("tile sprite=spr_wall depth=0 left=0 top=0 w=4 h=4 x=10 y=20 hrepeat=3 vrepeat=2");
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      const int x = 10 + col * 4, y = 20 + row * 4;
      EXPECT_EQ(pixelAt(pic.get(), x, y), kRed) << "copy " << col << "," << row;
      EXPECT_EQ(pixelAt(pic.get(), x + 3, y + 3), kBlue) << "copy " << col << "," << row;
    }
  EXPECT_EQ(pixelAt(pic.get(), 22, 20), kBlack);  // right of the last copy
  EXPECT_EQ(pixelAt(pic.get(), 10, 28), kBlack);  // below the last row
}

TEST_F(TileLayerDraw, ScaledRepeatedTileStepsByItsScaledSize) {
  auto pic = drawRoomWithTile("tile sprite=spr_wall depth=0 left=0 top=0 w=4 h=4 x=0 y=0 xscale=2 yscale=2 hrepeat=2");
  // Each copy is 8 pixels wide: red 0..3, blue 4..7, then red again.
  EXPECT_EQ(pixelAt(pic.get(), 3, 7), kRed);
  EXPECT_EQ(pixelAt(pic.get(), 4, 7), kBlue);
  EXPECT_EQ(pixelAt(pic.get(), 8, 0), kRed);
  EXPECT_EQ(pixelAt(pic.get(), 15, 0), kBlue);
  EXPECT_EQ(pixelAt(pic.get(), 16, 0), kBlack);
  EXPECT_EQ(pixelAt(pic.get(), 0, 8), kBlack);
}

TEST_F(TileLayerDraw, OnlyTheTilesInSightAreDrawnAndTheEdgesStayWhole) {
  // 200 copies, 800 pixels, under a view scrolled 30 pixels to the right.
  auto pic = drawRoomWithTile(
      "view 30 0 640 480 port 0 0 640 480\n"
      "tile sprite=spr_wall depth=0 left=0 top=0 w=4 h=4 x=0 y=0 hrepeat=200\n"
      "tile sprite=spr_wall depth=0 left=0 top=0 w=4 h=4 x=32 y=8 xscale=-1");
  EXPECT_EQ(pixelAt(pic.get(), 0, 0), kBlue) << "the copy cut by the view's left edge";
  EXPECT_EQ(pixelAt(pic.get(), 2, 0), kRed);
  EXPECT_EQ(pixelAt(pic.get(), 639, 0), kRed) << "the copy cut by the right edge";
  EXPECT_EQ(pixelAt(pic.get(), 0, 8), kRed) << "a mirrored tile reaching into sight from the left";
  EXPECT_EQ(pixelAt(pic.get(), 1, 8), kRed);
  // 160 copies show whole and two in part, and the mirrored one.
  EXPECT_LE(game_->graphics()->drawCalls(), 164);
}

TEST_F(TileLayerDraw, AHeadlessRunDrawsNoTilesButRunsTheDrawEvents) {
  drawRoomWithTile(
      "tile sprite=spr_wall depth=0 left=0 top=0 w=4 h=4 x=0 y=0 hrepeat=160 vrepeat=120\n"
      "inst obj_tile_draw_probe 0 0",
      false);
  const obj_tile_draw_probe* probe = game_->world().first<obj_tile_draw_probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->draws, 1);
  EXPECT_EQ(game_->graphics()->drawCalls(), 1) << "the probe's rectangle alone";
}

}  // namespace
}  // namespace engine
