/*
 * Looks up sprites by name and returns them as whole sets, which a follower copies over its own.
 * The two single lookups at the end let a follower find out whose set it carries.
 */
#include "overworld/followers/caterpillar_sprites.hpp"

#include "engine/core/real.hpp"

namespace korvanith {
namespace {

// From this point of the story Zared looks different from the front and the sides.
constexpr double kZaredSecondLookPlot = 240;

}  // namespace

CaterpillarSprites zaredSprites(engine::Sprites& sprites, double plot) {
  const bool later = engine::rge(plot, kZaredSecondLookPlot);
  CaterpillarSprites s;
  s.dsprite = sprites.get(later ? "spr_zaredd_alt" : "spr_zaredd");
  s.rsprite = sprites.get(later ? "spr_zaredr_alt" : "spr_zaredr");
  s.usprite = sprites.get("spr_zaredu");
  s.lsprite = sprites.get(later ? "spr_zaredl_alt" : "spr_zaredl");
  // Filling the blush fields with the ordinary sprites means that swapping to them changes
  // nothing, so no field stays at kNoSprite for want of a blush.
  s.dsprite_blush = s.dsprite;
  s.rsprite_blush = s.rsprite;
  s.usprite_blush = s.usprite;
  s.lsprite_blush = s.lsprite;
  return s;
}

CaterpillarSprites ziriruSprites(engine::Sprites& sprites) {
  CaterpillarSprites s;
  s.dsprite = sprites.get("spr_zirirud");
  s.rsprite = sprites.get("spr_zirirur");
  s.usprite = sprites.get("spr_ziriruu");
  s.lsprite = sprites.get("spr_zirirul");
  s.dsprite_blush = s.dsprite;
  s.rsprite_blush = sprites.get("spr_zirirur_blush");
  s.usprite_blush = s.usprite;
  s.lsprite_blush = sprites.get("spr_zirirul_blush");
  return s;
}

// This name and the one below must stay the same as in the sets above: followers compare the
// indices to choose their offset and to decide who can blush.
engine::SpriteIndex zaredUpSprite(const engine::Sprites& sprites) { return sprites.find("spr_zaredu"); }

engine::SpriteIndex ziriruDownSprite(const engine::Sprites& sprites) { return sprites.find("spr_zirirud"); }

}  // namespace korvanith
