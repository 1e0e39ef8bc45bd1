// Durer's card-castle shop: its music, its keeper built from parts (a face
// that the texts' expression codes change, a hand, a foot, steam, two
// sparkles and four worms), and the friendly forms of its lines once the
// checkers game with Durer is over.
#include <cmath>

#include "engine/core/real.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "party/shops/obj_shops.hpp"
#include "party/shops/shop_draw.hpp"

namespace korvanith {

namespace {

constexpr double kFriendlyPlot = 175;  // the checkers game with Durer is over
constexpr double kFaceX = 250, kFaceY = 40;
constexpr double kHandX = 330, kHandY = 130, kFootX = 270, kFootY = 190;
constexpr double kSteamX = 360, kSteamY = 20;
constexpr double kSparkle1X = 120, kSparkle1Y = 60, kSparkle2X = 520, kSparkle2Y = 90;
constexpr double kWormsX = 460, kWormsY = 200;

void part(engine::Game& gm, const char* sprite, double frame, double x, double y, double yscale = kDarkWorldScale,
          double alpha = 1) {
  gm.drawSpriteExt(gm.sprites().get(sprite), frame, x, y, kDarkWorldScale, yscale, 0, shop_draw::kWhite, alpha);
}

}  // namespace

const char* obj_shop2::musicFile() const { return "cool_shop.ogg"; }
const char* obj_shop2::exitRoom() const { return "room_cc_5f"; }

void obj_shop2::onShopCreated() {
  GameState& g = global();
  g.fe = 0;
  if (engine::rge(g.plot, kFriendlyPlot)) friendly = 1;
  engine::Random& r = game().random();
  for (std::size_t i = 0; i < worm_siner.size(); ++i) {
    worm_siner[i] = r.random(999);
    worm_image[i] = r.irandom(3);
    worm_y[i] = r.randomRange(-4, 4);
  }
}

void obj_shop2::drawKeeper(engine::Graphics*) {
  engine::Game& gm = game();
  siner += 1;
  const double t = siner;
  part(gm, "spr_shopbg_castle", 0, 0, 0);
  const double sparkles[2][3] = {{kSparkle1X, kSparkle1Y, std::sin(t / 8)}, {kSparkle2X, kSparkle2Y, std::cos(t / 8)}};
  for (const auto& s : sparkles) {
    // Unseen while its wave is below one half.
    part(gm, "spr_shop_sparkle", 0, s[0] + 4 * std::sin(t / 6), s[1] + 4 * std::cos(t / 6), 3 * s[2] - 1, 2 * s[2] - 1);
  }
  part(gm, "spr_durer_shopface", global().fe, kFaceX, kFaceY);
  part(gm, "spr_durer_shophand", t / 3.73, kHandX, kHandY);
  part(gm, "spr_durer_shopfoot", t / 3.73, kFootX, kFootY);
  part(gm, "spr_durer_shopsteam", t / 20, kSteamX, kSteamY + 2 * std::sin(t / 8));
  for (std::size_t i = 0; i < worm_siner.size() && i < static_cast<std::size_t>(worm_max); ++i) {
    worm_image[i] += 0.2;
    if (worm_image[i] >= 3) worm_siner[i] += worm_image[i] / 3;
    if (worm_image[i] >= 6) worm_image[i] -= 6;
    const double phase = worm_siner[i];
    part(gm, "spr_shop_worm", worm_image[i], kWormsX + 20 * std::sin(phase / 50) + 2 * std::sin(phase / 3),
         kWormsY + std::cos(phase / 8) + worm_y[i]);
  }
}

ShopRole obj_shop2::lineRole(ShopRole role) const {
  if (!engine::truthy(friendly)) return role;
  if (role == ShopRole::GreetingFirst) return ShopRole::GreetingFirstFriendly;
  if (role == ShopRole::BuyThanks) return ShopRole::BuyThanksFriendly;
  if (role == ShopRole::Farewell) return ShopRole::FarewellFriendly;
  return role;
}

void obj_shop2::fillTopic(int topic) {
  static constexpr ShopRole kRegular[] = {ShopRole::Topic0, ShopRole::Topic1, ShopRole::Topic2, ShopRole::Topic3};
  static constexpr ShopRole kFriendly[] = {ShopRole::Topic0Friendly, ShopRole::Topic1Friendly, ShopRole::Topic2Friendly,
                                           ShopRole::Topic3Friendly};
  const auto i = static_cast<std::size_t>(engine::clamp(topic, 0, 3));
  putPages(kRegular[i]);
  // The friendly lines take the places of the regular lines of the same number.
  if (engine::truthy(friendly)) putPages(kFriendly[i]);
}

void obj_shop2::walkFields(engine::GlobalsVisitor& v) {
  ShopMachine::walkFields(v);
  ENGINE_FIELD(v, friendly);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, worm_max);
  ENGINE_FIELD(v, worm_siner);
  ENGINE_FIELD(v, worm_image);
  ENGINE_FIELD(v, worm_y);
}

ENGINE_REGISTER_OBJECT(obj_shop2);

}  // namespace korvanith
