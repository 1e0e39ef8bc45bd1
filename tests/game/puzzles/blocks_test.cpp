// The pushable blocks and their tiles: the push, the refused push, the
// solved look, the talking block, and the box puzzle room's own blocks.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/game.hpp"
#include "frame/audio/sound_ref.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/puzzles/blocks/obj_pushableblock.hpp"
#include "overworld/puzzles/glowtiles/floor_tiles.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::puzzle_test {
namespace {

std::string spriteOf(PuzzleGame& g, const engine::Instance& i) { return g.game().sprites().info(i.sprite_index).name; }

bool clicking(PuzzleGame& g) { return g.game().audio()->isPlaying(SoundRef("snd_noise").soundIndex()); }

// A block at (320, 200) that can be pushed, a tile two cells below it, a
// wall three cells to its right; the player stands above the block.
class BlockRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    g.make();
    global().darkzone = 1;
    g.setRoom("room_dark1", gametest::testRoomText("room_dark1", 640, 640, 640, 480,
                                                   "inst obj_blocktile 320 280\n"
                                                   "inst obj_soliddark 440 200 xscale=2 yscale=2\n"
                                                   "inst obj_pushableblock 320 200\n"
                                                   "inst obj_mainchara 320 90\n"));
    g.enter("room_dark1");
    block = g.game().world().first<obj_pushableblock>();
    ASSERT_NE(block, nullptr);
    block->event = 0;
    g.step();
  }
  // Walks into the block from `side` and confirms facing `arrow`.
  void pushFrom(double feetX, double feetY, int arrow) {
    ASSERT_TRUE(g.walkTo(feetX, feetY));
    g.face(arrow);
    g.key(kConfirm, true);
    g.step();
    g.key(kConfirm, false);
  }
  PuzzleGame g;
  obj_pushableblock* block = nullptr;
};

TEST_F(BlockRoom, APushSlidesOneCellEightPixelsAFrame) {
  pushFrom(340, 190, kDown);
  EXPECT_EQ(block->movecourse, 1);
  EXPECT_EQ(global().interact, 1) << "the slide holds the player";
  for (int f = 1; f <= 5; ++f) {
    g.step();
    EXPECT_EQ(block->y, 200 + 8 * f) << "frame " << f;
  }
  EXPECT_EQ(block->movecourse, 0);
  EXPECT_EQ(global().interact, 0);
  g.step(2);
  EXPECT_EQ(block->y, 240);
  EXPECT_EQ(spriteOf(g, *block), "spr_npc_block") << "not yet on the tile";
}

TEST_F(BlockRoom, ABlockOnATileLooksSolvedUntilItIsPushedOff) {
  for (int i = 0; i < 2; ++i) {
    pushFrom(340, g.feetY() > block->y ? g.feetY() : block->y - 10, kDown);
    g.step(8);
  }
  ASSERT_EQ(block->y, 280);
  EXPECT_EQ(spriteOf(g, *block), "spr_npc_block_solved");
  auto* tile = g.game().world().first<obj_blocktile>();
  EXPECT_EQ(tile->stepped, 1);
  EXPECT_EQ(spriteOf(g, *tile), "spr_glowtile_on");
  // Pushed on, off the tile: the plain look, also after the slide.
  pushFrom(340, block->y - 10, kDown);
  g.step(8);
  EXPECT_EQ(block->y, 320);
  EXPECT_EQ(spriteOf(g, *block), "spr_npc_block");
  EXPECT_EQ(tile->stepped, 0);
  EXPECT_EQ(spriteOf(g, *tile), "spr_glowtile_step");
}

TEST_F(BlockRoom, APushIntoAWallOnlyClicks) {
  // Right once (to x 360), then right again: the wall at x 440 is a cell away,
  // so the second push goes (to 400) and a third is refused.
  for (double expect : {360.0, 400.0, 400.0}) {
    g.step(10);  // the last click has ended
    pushFrom(block->x - 30, block->y + 10, kRight);
    EXPECT_TRUE(clicking(g)) << "every try clicks";
    g.step(8);
    EXPECT_EQ(block->x, expect);
  }
  EXPECT_EQ(global().interact, 0);
}

TEST_F(BlockRoom, ATalkingBlockSaysItsLineInstead) {
  block->event = 1;
  pushFrom(340, 190, kDown);
  g.step();
  EXPECT_EQ(global().interact, 1);
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_pushableblock_before"));
  EXPECT_EQ(block->y, 200);
  g.closeBoxes();
  g.step(2);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(block->myinteract, 0);
}

// The box puzzle room: its scene makes the blocks pushable; pushed by the
// arrow keys, both reach their tiles. The room is entered past its scene, so
// that nothing but the blocks moves.
void pastTheScene(GameState& s) { s.plot = 50; }

TEST(BoxPuzzleRoom, BothBlocksReachTheirTiles) {
  PuzzleGame g;
  g.start("room_field_boxpuzzle", pastTheScene);
  g.game().world().with<obj_pushableblock>([](obj_pushableblock& b) { b.event = 0; });
  g.play("box_puzzle.input");
  g.step(static_cast<int>(g.scriptEnd()) + 10);
  int solved = 0;
  g.game().world().with<obj_pushableblock>([&](obj_pushableblock& b) {
    if (spriteOf(g, b) == "spr_npc_block_solved") ++solved;
  });
  EXPECT_EQ(solved, 2);
}

void pushBoxPuzzle(PuzzleGame& g) {
  // The left block (520, 480) up twice onto (520, 400).
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(g.walkTo(g.feetX(), 600));
    ASSERT_TRUE(g.walkTo(540, 600));
    ASSERT_TRUE(g.walkTo(540, (i == 0 ? 480 : 440) + 50));
    g.face(kUp);
    g.confirm(8);
  }
  // The right block (720, 480) right twice onto (800, 480).
  ASSERT_TRUE(g.walkTo(g.feetX(), 600));
  ASSERT_TRUE(g.walkTo(680, 600));
  ASSERT_TRUE(g.walkTo(680, 500));
  g.face(kRight);
  g.confirm(8);
  ASSERT_TRUE(g.walkTo(720, 500));
  g.face(kRight);
  g.confirm(8);
}

TEST(BoxPuzzleRoom, DISABLED_WriteScript) {
  PuzzleGame g;
  g.start("room_field_boxpuzzle", pastTheScene);
  g.game().world().with<obj_pushableblock>([](obj_pushableblock& b) { b.event = 0; });
  g.recording = true;
  pushBoxPuzzle(g);
  g.writeScript(std::string(KORVANITH_DATA_DIR) + "/tests/data/puzzles/box_puzzle.input",
                "# Pushes both blocks of the box puzzle onto their tiles, once its scene has\n"
                "# made them pushable (the left one up twice, the right one right twice).\n");
}

}  // namespace
}  // namespace korvanith::puzzle_test
