// The forest's enemies: the vediva's block grid and falling blocks, the
// diverav's rabbits and carrot thrower, the head zirer's heart shapers and
// the dareduru's puzzle-piece pairs.
#include <array>

#include "battle/display/monster_departure.hpp"
#include "battle/patterns/pattern_objects.hpp"
#include "battle/patterns/pattern_tools.hpp"
#include "battle/patterns/patterns.hpp"
#include "engine/collision/collision.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "overworld/named_objects.hpp"

namespace korvanith::patterns {
namespace {

constexpr const char* kBlock = "spr_blockbullet";
constexpr double kStopped = 1;   // a falling block's `halt` once it rests
constexpr double kFadeAway = 3;  // a falling block's `con` that fades it out
constexpr int kColumns = 4;

engine::Game& game() { return engine::Game::current(); }

// The falling block resting at the point, or null.
engine::Instance* blockAt(double x, double y) {
  const engine::ObjectId block = engine::ObjectRegistry::get().find(objects::kFallingBlock);
  if (block == engine::kNoObject) return nullptr;
  return game().collision().instancePosition(x, y, block);
}

// A full bottom row of blocks fades away.
void clearFullRow(double left, double floor) {
  // Probes four points 34 apart, at 15, 49, 83 and 117 from `left`. The first gap returns before
  // any block is touched, so a row fades whole or not at all.
  std::array<engine::Instance*, kColumns> row{};
  for (int k = 0; k < kColumns; ++k) {
    row[static_cast<std::size_t>(k)] = blockAt(left + 15 + 34 * k, floor);
    if (!row[static_cast<std::size_t>(k)]) return;
  }
  for (engine::Instance* b : row) setField(b, "con", kFadeAway);
}

}  // namespace

// Spawns a two by two grid to the right, shifts some of its blocks to vary the gaps, then sends
// all four left with the same motion.
void blockGrid(obj_dbulletcontroller& self) {
  if (spawnDue(self, byEnemies(35, 52.5, 77))) {
    // One offset from -80 to 80 serves the whole grid, so its rows start 80 apart at `80 + o` and
    // `160 + o` below the view's top.
    const double o = -80 + random(160);
    std::array<std::array<obj_regularbullet*, 2>, 2> grid{};  // [column][row]
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        obj_regularbullet* b = regularBullet(viewX() + 500 + 80 * i, viewY() + 80 + o + 80 * j, kBlock);
        if (b) b->image_alpha = 0;
        grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = b;
      }
    for (auto& column : grid) {
      // A column changes only if row 0 or 1 is picked and the drop is 40 rather than 0: 2/3 times
      // 1/2, or one time in three.
      const int row = pick(3);  // row 0, row 1 or neither
      const double drop = pick(2) * 40;
      if (row < 2 && column[static_cast<std::size_t>(row)]) column[static_cast<std::size_t>(row)]->y += drop;
    }
    // The lower right block gets a fresh position: its `y` is assigned, not added to, so a drop
    // given to it by the loop above is lost.
    if (obj_regularbullet* corner = grid[1][1]) {
      corner->x -= pick(2) * 40;
      corner->y = viewY() + 160 + o + pick(2) * 40;
    }
    // Negative friction adds speed each step, and adds more when two or more enemies remain, which
    // offsets their longer interval.
    const double friction = scr_monsterpop() >= 2 ? -0.1 : -0.07;
    for (auto& column : grid)
      for (obj_regularbullet* b : column) {
        if (!b) continue;
        b->setHspeed(-2);
        // Steers the grid back towards the middle height: with `o` at 80 it starts low and drifts
        // up at 0.5 a step, with -80 it drifts down.
        b->setVspeed(-o / 160);
        b->friction = friction;
        passAll(self, b);
      }
  }
  const engine::SpriteIndex block = game().sprites().find(kBlock);
  // Runs on every step, not just at a spawn: blocks made with alpha 0 are opaque after ten steps.
  // It reaches all regular bullets with this sprite, whichever dispatcher made them.
  game().world().with<obj_regularbullet>([block](obj_regularbullet& b) {
    if (b.sprite_index == block) b.image_alpha += 0.1;
  });
}

void fallingBlocks(obj_dbulletcontroller& self) {
  const obj_battlesolid* box = solidBox();
  if (!box) return;
  // The box's position is its centre, so half its size is taken off or added to reach the left
  // edge and the bottom.
  const double left = box->x - box->spriteWidth() / 2 + 8, floor = box->y + box->spriteHeight() / 2 - 15;
  if (spawnDue(self, byEnemies(15, 25.5, 34.5))) {
    double c = pick(kColumns);
    // One new draw, not a ban: the same column still comes up again about one time in sixteen
    // instead of one in four.
    if (engine::req(c, self.lastcolumn)) c = pick(kColumns);
    self.lastcolumn = c;
    engine::Instance* block = make(objects::kFallingBlock, box->x, box->y);
    if (block) {
      setField(block, "xpos", c);
      passAll(self, block);
      // The block has to exist before this test, since its sprite's size gives the column's place
      // and the height to probe, three blocks and 10 above `floor`. Only a block already at rest
      // there counts as a full column.
      const engine::Instance* top =
          blockAt(left + c * block->spriteWidth() + 8, floor - 3 * block->spriteHeight() - 10);
      // The column is full: the new block goes at once.
      if (top && namedField(*const_cast<engine::Instance*>(top), "halt").value_or(0) == kStopped) block->destroy();
    }
  }
  clearFullRow(left, floor);
}

void rabbits(obj_dbulletcontroller& self) {
  const obj_battlesolid* box = solidBox();
  // The box is tested first, because spawnDue resets `btimer`; without a box the count keeps
  // rising and a rabbit comes as soon as there is one.
  if (!box || !spawnDue(self, byEnemies(34, 46, 60))) return;
  passAll(self, make(objects::kRabbit, box->x + box->spriteWidth(), box->y));
}

// Has no interval: it acts on its first step and then destroys its dispatcher, or turns it into
// pattern 30, which starts on the next step.
void carrotThrower(obj_dbulletcontroller& self) {
  const engine::ObjectId thrower = engine::ObjectRegistry::get().find(objects::kCarrotThrower);
  if (thrower != engine::kNoObject && game().world().exists(thrower)) {
    // A second thrower is not made: this one sends rabbits instead.
    self.type = 30;
    return;
  }
  const obj_battlesolid* box = solidBox();
  const double bx = box ? box->x : viewX() + 320, by = box ? box->y : viewY() + 170;
  passAll(self, make(objects::kCarrotThrower, bx, by));
  self.destroy();
}

void heartShapers(obj_dbulletcontroller& self) {
  const obj_battlesolid* box = solidBox();
  // `ratio` was fixed when the dispatcher was made, so unlike byEnemies this interval, 26, 41.6 or
  // 59.8, does not shorten as enemies leave.
  if (!box || !spawnDue(self, 26 * self.ratio)) return;
  engine::Instance* shaper = make(objects::kHeartShaper, box->x, box->y);
  setField(shaper, "maxradius", 50);
  setField(shaper, "type", 1);
  setField(shaper, "thisx", box->x - 50 + random(100));
  setField(shaper, "thisy", box->y - 50 + random(100));
  passAll(self, shaper);
}

void puzzlePiecePairs(obj_dbulletcontroller& self) {
  const int type = static_cast<int>(self.type);
  const double every = type == 81 ? 30 : type == 82 ? 26 : 19;
  const obj_battlesolid* box = solidBox();
  double sx = 0, sy = 0;
  // `btimer` is reset only after all three tests pass, so a missing box or soul delays the pair
  // instead of skipping it.
  if (!box || self.btimer < every || !aimPoint(sx, sy)) return;
  self.btimer = 0;
  // 81 alternates, starting with the vertical pair; 82 and 83 choose at random.
  const bool vertical = type == 81 ? engine::req(std::fmod(self.made, 2), 0) : pick(2) == 0;
  self.made += 1;
  struct Piece {
    double x, y, side;
  };
  // The pair closes in on the soul's line from opposite sides: at its `x`, 150 above and below the
  // box's centre, or at its `y`, 150 to the right and left. `side` is 3 for top, 1 for bottom, 2
  // for right and 0 for left.
  const std::array<Piece, 2> pair = vertical ? std::array<Piece, 2>{{{sx, box->y - 150, 3}, {sx, box->y + 150, 1}}}
                                             : std::array<Piece, 2>{{{box->x + 150, sy, 2}, {box->x - 150, sy, 0}}};
  for (const Piece& p : pair) {
    engine::Instance* piece = make(objects::kPuzzlePiece, p.x, p.y);
    setField(piece, "side", p.side);
    if (type == 82) setField(piece, "timer", 10);
    if (type == 83) setField(piece, "timer", 15);
    passAll(self, piece);
  }
  // Comes after the pair is made so that it includes the new pieces; pieces still present from
  // earlier pairs are set again too.
  if (type == 83) {
    const engine::ObjectId puzzlePiece = engine::ObjectRegistry::get().find(objects::kPuzzlePiece);
    if (puzzlePiece != engine::kNoObject)
      game().world().with(puzzlePiece, [](engine::Instance& piece) { setField(&piece, "virer", 1); });
  }
}

}  // namespace korvanith::patterns
