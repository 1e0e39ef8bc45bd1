#pragma once
// The followers' walking sprites. Every follower starts with Zared's set
// (her second look from plot 240 on); Ziriru's creator gives him his own,
// with side views that blush. Two sprites double as the follower's identity:
// Zared's up sprite (the same in both of her looks) and Ziriru's down sprite.
#include "engine/assets/sprites.hpp"

namespace korvanith {

struct CaterpillarSprites {
  engine::SpriteIndex dsprite = engine::kNoSprite, rsprite = engine::kNoSprite;
  engine::SpriteIndex usprite = engine::kNoSprite, lsprite = engine::kNoSprite;
  engine::SpriteIndex dsprite_blush = engine::kNoSprite, rsprite_blush = engine::kNoSprite;
  engine::SpriteIndex usprite_blush = engine::kNoSprite, lsprite_blush = engine::kNoSprite;
};

// Zared's set for the story so far: blushing is not hers, so her blush
// sprites are her ordinary ones.
CaterpillarSprites zaredSprites(engine::Sprites& sprites, double plot);
// Ziriru's set: his front and back views do not change when he blushes.
CaterpillarSprites ziriruSprites(engine::Sprites& sprites);

engine::SpriteIndex zaredUpSprite(const engine::Sprites& sprites);
engine::SpriteIndex ziriruDownSprite(const engine::Sprites& sprites);

}  // namespace korvanith
