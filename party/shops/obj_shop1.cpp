// Zide's field shop: its music, its keeper who slides aside while the party
// buys and talks as the text types, and the talk whose last topic follows
// the optional boss in the card castle's prison.
#include <cmath>

#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_ref.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/shops/obj_shops.hpp"
#include "party/shops/shop_draw.hpp"

namespace korvanith {

using namespace shop_state;

namespace {

constexpr double kGiftKeyItem = 4;  // the key handle, one of the three parts of the prison door's key
constexpr double kDoorTalked = 1, kDoorOpened = 5, kFightOver = 6;  // flag 241
constexpr double kKeeperBaseX = 160, kKeeperY = 30;
constexpr double kAsideX = -80;
constexpr double kTalkHold = 16;  // frames the talking sprite stays after the text stops
constexpr double kMouthStep = 0.2;
constexpr double kIdleWait = 60, kIdleFrames = 5;

double bossProgress() { return global().flag[flags::kOptionalBoss]; }
bool giftGiven() { return engine::req(global().flag[flags::kShopKeeperGift], 1); }

// The talking sprite's frames come in threes; the last of each three is the
// mouth at rest.
bool mouthAtRest(double frame) {
  const double r = std::fmod(frame + 1, 3);
  return engine::req(r, 0) || engine::req(r, 3);
}

const char* talkSprite(double fe) {
  if (engine::req(fe, 1)) return "spr_zide_talk_1";
  if (engine::req(fe, 2)) return "spr_zide_talk_2";
  if (engine::req(fe, 3)) return "spr_zide_talk_3";
  return "spr_zide_talk_0";
}

}  // namespace

const char* obj_shop1::musicFile() const { return "shop1.ogg"; }
const char* obj_shop1::exitRoom() const { return "room_field_shop1"; }

void obj_shop1::drawKeeper(engine::Graphics*) {
  engine::Game& gm = game();
  const engine::SpriteIndex bg = gm.sprites().get("spr_shopbg_field");
  gm.drawSpriteExt(bg, 0, 0, 0, kDarkWorldScale, kDarkWorldScale, 0, shop_draw::kWhite, 1);
  gm.drawSpriteExt(bg, 2, 0, 0, kDarkWorldScale, kDarkWorldScale, 0, shop_draw::kWhite,
                   std::fabs(std::sin(siner / 30)));
  siner += 1;
  slideKeeper();
  animateKeeper(kKeeperBaseX + shopcharx);
}

void obj_shop1::slideKeeper() {
  if (engine::req(menu, kBuy) || engine::req(menu, kBuyConfirm)) {
    if (shopcharx > -20) shopcharx -= 4;
    if (shopcharx > -40) shopcharx -= 4;
    if (shopcharx > kAsideX) shopcharx -= 4;
    if (shopcharx < kAsideX) shopcharx = kAsideX;
    return;
  }
  if (shopcharx < -50) shopcharx += 4;
  if (shopcharx < -30) shopcharx += 4;
  if (shopcharx < 0) shopcharx += 4;
  if (shopcharx > 0) shopcharx = 0;
}

void obj_shop1::animateKeeper(double keeperX) {
  engine::Game& gm = game();
  GameState& g = global();
  bool typing = false;
  gm.world().with<obj_writer>([&](obj_writer& w) { typing = typing || w.pos < w.length; });
  if (typing) {
    if (talkbuffer < 0) talkfacer = 0;
    talkbuffer = kTalkHold;
    idletimer = 0;
    idlefacer = 0;
    talkfacer += kMouthStep;
  }
  // A face other than the plain one stays on screen until a text sets it back.
  if (!engine::req(g.fe, 0) && talkbuffer < 0) talkbuffer = 0;
  if (talkbuffer >= 0) {
    gm.drawSpriteExt(gm.sprites().get(talkSprite(g.fe)), talkfacer, keeperX, kKeeperY, kDarkWorldScale, kDarkWorldScale,
                     0, shop_draw::kWhite, 1);
    // The mouth finishes its movement once the text has stopped.
    if (talkbuffer < kTalkHold && !mouthAtRest(talkfacer)) talkfacer += kMouthStep;
  } else {
    gm.drawSpriteExt(gm.sprites().get("spr_zide_idle"), idlefacer, keeperX, kKeeperY, kDarkWorldScale, kDarkWorldScale,
                     0, shop_draw::kWhite, 1);
    idletimer += 1;
    if (idletimer >= kIdleWait) idlefacer += kMouthStep;
    if (engine::rge(idlefacer, kIdleFrames)) {
      idletimer = 0;
      idlefacer = 0;
    }
  }
  talkbuffer -= 1;
}

ShopRole obj_shop1::topicLabel(int row, bool& marked) const {
  const double boss = bossProgress();
  marked = false;
  if (row == 2 && engine::rge(boss, kFightOver)) {
    marked = true;
    return ShopRole::TopicLabel2Later;
  }
  if (row == 3) {
    if (engine::rge(boss, kFightOver)) {
      marked = true;
      return ShopRole::TopicLabel3Last;
    }
    if (engine::rge(boss, kDoorTalked)) {
      marked = !giftGiven();
      return ShopRole::TopicLabel3Gift;
    }
  }
  return ShopMachine::topicLabel(row, marked);
}

void obj_shop1::fillTopic(int topic) {
  GameState& g = global();
  const double boss = bossProgress();
  switch (topic) {
    case 0:
      putPages(ShopRole::Topic0);
      g.msg[0] += "/";
      return;
    case 1:
      putPages(ShopRole::Topic1);
      return;
    case 2:
      putPages(engine::rge(boss, kFightOver) ? ShopRole::Topic2Later : ShopRole::Topic2);
      return;
    default:
      break;
  }
  // Each part that holds writes over the one before it, so the topic says
  // the lines of the last part that holds.
  putPages(ShopRole::Topic3);
  if (engine::rge(boss, kDoorTalked) && giftGiven()) putPages(ShopRole::Topic3AfterGift);
  if (engine::rge(boss, kDoorTalked) && !giftGiven()) {
    putPages(ShopRole::Topic3Gift);
    g.writersnd[0] = snd_asset("snd_itemget");
    scr_keyitemget(kGiftKeyItem, caller);
    g.flag[flags::kShopKeeperGift] = 1;
  }
  if (giftGiven() && engine::rge(boss, kDoorOpened)) putPages(ShopRole::Topic3Door);
  if (giftGiven() && engine::rge(boss, kFightOver)) putPages(ShopRole::Topic3Fight);
}

void obj_shop1::walkFields(engine::GlobalsVisitor& v) {
  ShopMachine::walkFields(v);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, shopcharx);
  ENGINE_FIELD(v, talkbuffer);
  ENGINE_FIELD(v, talkfacer);
  ENGINE_FIELD(v, idletimer);
  ENGINE_FIELD(v, idlefacer);
}

ENGINE_REGISTER_OBJECT(obj_shop1);

}  // namespace korvanith
