/*
 * Darkens the field while battle mode is on. The caller owns the darkness value and passes it to
 * darkenerFrame once per drawn frame; that moves it one step towards its goal, then applies it to
 * the tile layer, the black rectangle and the followers' tint.
 */
#include "overworld/hazards/field_darkness.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/effects/effects_props.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/hazards/field_bodies.hpp"

namespace korvanith {
namespace {

constexpr double kCap = 0.5;
constexpr double kGladeLayer = 777777, kMazeLayer = 222222;
constexpr double kUsualMargin = 100, kUsualRight = 740, kUsualBottom = 540;

double layerOfRoom(const std::string& room) {
  if (room == "room_forest_moonstrider" || room == "room_dark_wobbles") return kGladeLayer;
  if (room == "room_forest_maze1" || room == "room_forest_maze2") return kMazeLayer;
  return 0;
}

}  // namespace

// Moves by one step per call and reports whether the value changed, which stops being so once it
// has reached the cap or 0.
bool followBattleMode(double& value, bool on, double cap) {
  const double was = value;
  if (on && engine::rlt(value, cap)) value += kDarknessStep;
  if (!on && engine::rgt(value, 0)) value -= kDarknessStep;
  return engine::rne(was, value);
}

void setTileLayerAlpha(double depth, double alpha) {
  engine::TileLayer* layer = engine::Game::current().room().tileLayer(depth);
  if (!layer) return;
  for (engine::Tile& t : layer->tiles) t.spec.alpha = alpha;
}

void drawDarkRectangle(double alpha, double margin, double right, double bottom) {
  engine::Graphics* g = engine::Game::current().graphics();
  if (!g || !engine::rgt(alpha, 0)) return;
  const engine::ViewSpec& v = engine::Game::current().room().view;
  const uint32_t colour = g->colour();
  g->setColour(engine::kBlack);
  g->setAlpha(alpha);
  // The rectangle is placed from the view's corner, so it follows the camera, and it reaches past
  // a 640 x 480 view by 100 px at the left and top.
  g->drawRectangle(v.x - margin, v.y - margin, v.x + right, v.y + bottom, false);
  g->setAlpha(1);
  g->setColour(colour);
}

void drawDarkness(double alpha) { drawDarkRectangle(alpha, kUsualMargin, kUsualRight, kUsualBottom); }

void tintFollowers(double amount) {
  // Zero or less gives plain white, which also undoes the tint of earlier frames once the darkness
  // is gone.
  const uint32_t blend = engine::rgt(amount, 0)
                             ? engine::mixColour(engine::kWhite, engine::kBlack, engine::clamp(amount, 0, 1))
                             : engine::kWhite;
  engine::Game::current().world().with<obj_caterpillarchara>(
      [blend](obj_caterpillarchara& c) { c.image_blend = blend; });
}

void setFairyFactor(double darkness) {
  // Doubled so that a darkness of 0.5 gives the full factor of 1.
  engine::Game::current().world().with<obj_lightfairy>([darkness](obj_lightfairy& f) { f.factor = 2 * darkness; });
}

void darkenerFrame(double& value, double cap, double tiledepth, double scale, double tintShare) {
  // The layer's tiles are rewritten only when the value moved, while the rectangle has to be drawn
  // again in every frame. With a cap of 0.5 and scale 1 the layer ends at alpha 2 x 0.5 = 1.
  if (followBattleMode(value, inBattleMode(), cap) && engine::rne(tiledepth, 0))
    setTileLayerAlpha(tiledepth, 2 * value * scale);
  drawDarkness(value * scale);
  tintFollowers(value * scale * tintShare);
}

void obj_battlealphaer::onCreate() {
  depth = kDarknessDepth;
  setFieldBodies();
  tiledepth = layerOfRoom(game().roomName());
  // Matches the starting darkness of the layer by hand, since no write follows until battle mode
  // first changes the value.
  if (engine::rne(tiledepth, 0)) setTileLayerAlpha(tiledepth, 0);
}

void obj_battlealphaer::onDraw() { darkenerFrame(battlealpha, kCap, tiledepth); }

void obj_battlealphaer::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, battlealpha);
  ENGINE_FIELD(v, tiledepth);
}

ENGINE_REGISTER_OBJECT(obj_battlealphaer);

}  // namespace korvanith
