/*
 * Runs a shop's screen as one state machine that onDraw both steps and draws. The number in menu
 * picks the state, menuc holds a cursor per state, and the states' methods test menu themselves,
 * so a change made early in a pass is acted on by the methods after it. onebuffer and twobuffer
 * keep one key press from counting in two states. The keeper speaks through an obj_writer, whose
 * removal makes way for the next line. Leaving goes from textState through user event 1 to two
 * alarms and the exit room.
 */
#include "party/shops/shop_machine.hpp"

#include <cmath>

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/player/facing.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/shops/shop_draw.hpp"
#include "party/shops/shop_layout.hpp"
#include "party/tables/records.hpp"

namespace korvanith {

using namespace shop_state;
using namespace shop_layout;
namespace draw = shop_draw;

namespace {

constexpr double kShopTextStyle = 6;
constexpr double kNoRoomFlag = 1;

// Both ends count. The ranges go by the states' numbers, so a state numbered between two others
// joins the ranges that span them.
bool in(double menu, double a, double b) { return engine::rge(menu, a) && engine::rle(menu, b); }

}  // namespace

// ---------------------------------------------------------------- creation

void ShopMachine::onCreate() {
  GameState& g = global();
  g.msc = 0;
  // Slot 0 keeps the loaded file and slot 1 the playing sound, which onUser fades out.
  g.currentsong[0] = snd_init(musicFile());
  g.currentsong[1] = mus_loop_ext(g.currentsong[0], 1, musicPitch());

  const ShopData& data = shopData(shopNumber());
  // The stock file gives only kind, id, price and description; name, value and stats come from the
  // matching record. Stats a kind has no use for keep the zeros set here.
  for (std::size_t row = 0; row < kStockRows; ++row) {
    const StockRow& s = data.stock[row];
    item[row] = s.id;
    itematk[row] = itemmagic[row] = itemdef[row] = 0;
    canequip[row] = {0, 0, 0, 0};
    switch (s.kind) {
      case StockKind::Item: {
        const ItemRecord r = scr_iteminfo(s.id);
        itemtype[row] = "item";
        shopitemname[row] = r.itemnameb;
        buyvalue[row] = r.value;
        break;
      }
      case StockKind::Armour: {
        const GearRecord r = scr_armorinfo(s.id);
        itemtype[row] = "armor";
        shopitemname[row] = r.name;
        buyvalue[row] = r.value;
        itemdef[row] = r.df;
        canequip[row] = {0, r.char1, r.char2, r.char3};
        break;
      }
      case StockKind::Weapon: {
        const GearRecord r = scr_weaponinfo(s.id);
        itemtype[row] = "weapon";
        shopitemname[row] = r.name;
        buyvalue[row] = r.value;
        itematk[row] = r.at;
        itemmagic[row] = r.mag;
        canequip[row] = {0, r.char1, r.char2, r.char3};
        break;
      }
    }
    shopdesc[row] = s.desc.empty() ? std::string(" ") : langTextOfTable(s.desc);
  }
  // The shop's own price, where it has one, wins over the record's.
  for (std::size_t row = 0; row < kStockRows; ++row)
    if (data.stock[row].price) buyvalue[row] = *data.stock[row].price;
  onShopCreated();
}

// ---------------------------------------------------------------- the pass

void ShopMachine::onDraw() {
  engine::Graphics* g = game().graphics();
  drawKeeper(g);
  // Covers whatever the keeper's drawing puts below y 240, so it must come after drawKeeper and
  // before the boxes and text.
  draw::fill(g, 0, kLowerTop, kScreenRight, kScreenBottom, draw::kBlack);
  scr_shopmenu(0, g);
  drawLowerBoxes(g);
  mainMenu(g);
  buyStates(g);
  talkList(g);
  sellMenu(g);
  sellListLine();
  scr_shopmenu(4, g);
  drawSellConfirm(g);
  scr_shopmenu(5, g);
  textState();
  menuCursor();
  moneyAndRoom(g);
  // Counted down at the end of the pass: a guard set to 2 is tested as 1, 0 and -1 in the next
  // three passes, so a test for below 0 opens on the third. There is no floor; any negative value
  // means open.
  onebuffer -= 1;
  twobuffer -= 1;
}

void ShopMachine::drawLowerBoxes(engine::Graphics*) {
  if (in(menu, kMain, kTalk) || in(menu, kSell, kConfirmArmours)) {
    scr_darkbox_black(cur_jewel, 0, kLowerTop, kLeftBoxRight, kScreenBottom);
    scr_darkbox_black(cur_jewel, kRightBoxLeft, kLowerTop, kScreenRight, kScreenBottom);
  } else if (engine::req(menu, kText)) {
    scr_darkbox_black(cur_jewel, 0, kLowerTop, kScreenRight, kScreenBottom);
  }
}

// ---------------------------------------------------------------- state 0

void ShopMachine::mainMenu(engine::Graphics* g) {
  if (!engine::req(menu, kMain)) return;
  // Coming back here clears what the other states left: the chosen topic, the keeper's reply and
  // the cursors of states 1 to 4. menuc[0] is kept, so the heart stays on the row last chosen.
  sell = selling = sidemessage = 0;
  for (std::size_t i = 1; i <= 4; ++i) menuc[i] = 0;
  // mainmessage turns 1 on the first confirm, so the first greeting is used until then and the
  // later one after a return. The text style is set here too; keepLine sets none itself.
  if (!writerExists()) {
    global().typer = kShopTextStyle;
    keepLine(line(lineRole(engine::req(mainmessage, 0) ? ShopRole::GreetingFirst : ShopRole::GreetingLater)),
             kLeftTextX, kLineY);
  }
  menumax = 3;
  scr_zq_set_draw_font("mainbig");
  const ShopRole rows[] = {ShopRole::MenuBuy, ShopRole::MenuSell, ShopRole::MenuTalk, ShopRole::MenuExit};
  for (int i = 0; i < 4; ++i) draw::text(g, kMenuTextX, rowY(i), line(rows[i]));
  draw::heart(game(), kMenuHeartX, rowY(menuc[0]) + kHeartDrop);

  // The main menu takes confirm even while the guard runs.
  if (!button1_p()) return;
  // buyStates and talkList run later in this same pass, while the press still counts; the guard
  // stops it from choosing a row there as well.
  onebuffer = 2;
  mainmessage = 1;
  removeWriter();
  const double row = menuc[0];
  if (engine::req(row, 0)) menu = kBuy;
  if (engine::req(row, 1)) {
    menu = kSell;
    sidemessage = 0;
  }
  if (engine::req(row, 2)) menu = kTalk;
  if (engine::req(row, 3)) {
    sell = kSellFarewell;
    menu = kText;
  }
}

// ---------------------------------------------------------------- states 1 and 2

void ShopMachine::buyStates(engine::Graphics* g) {
  if (!engine::req(menu, kBuy) && !engine::req(menu, kBuyConfirm)) return;
  scr_zq_set_draw_font("mainbig");
  for (int row = 0; row < static_cast<int>(kStockRows); ++row) {
    draw::text(g, kListTextX, rowY(row), shopitemname[static_cast<std::size_t>(row)]);
    draw::text(g, kListPriceX, rowY(row), "$" + draw::number(buyvalue[static_cast<std::size_t>(row)]));
  }
  draw::text(g, kListTextX, rowY(4), line(ShopRole::BuyExit));

  if (engine::req(menu, kBuy)) {
    menumax = 4;
    static constexpr ShopRole kLines[] = {ShopRole::BuyQuestion, ShopRole::BuyThanks, ShopRole::BuyDeclined,
                                          ShopRole::BuyNoMoney, ShopRole::BuyNoRoom};
    // sidemessage is the keeper's reply to the last purchase attempt and indexes kLines: 0
    // question, 1 thanks, 2 declined, 3 no money, 4 no room.
    const auto which = static_cast<std::size_t>(engine::clamp(sidemessage, 0, 4));
    keepLine(line(lineRole(kLines[which])), kRightTextX, kLineY);
    draw::heart(game(), kListHeartX, rowY(menuc[1]) + kHeartDrop);
    if (button1_p() && engine::rlt(onebuffer, 0)) {
      onebuffer = 2;
      removeWriter();
      menu = engine::req(menuc[1], 4) ? kMain : kBuyConfirm;
    } else if (button2_p() && engine::rlt(twobuffer, 0) && engine::rlt(onebuffer, 2)) {
      // Cancel tests onebuffer against 2 and not 0, so it is blocked in the pass that opened the
      // list but works from the next one.
      twobuffer = 2;
      minimenuy = kPreviewStart;
      removeWriter();
      menu = kMain;
    }
    // Reset on each pass that stays in the list, so the confirmation opens on Yes.
    if (engine::req(menu, kBuy)) menuc[2] = 0;
  }
  // Runs also in the pass that opened the confirmation; the guard just set holds off that press.
  buyConfirm(g);
  if (engine::req(menu, kBuy) || engine::req(menu, kBuyConfirm)) slidePreview();
}

void ShopMachine::buyConfirm(engine::Graphics* g) {
  if (!engine::req(menu, kBuyConfirm)) return;
  menumax = 1;
  const auto row = static_cast<int>(engine::clamp(menuc[1], 0, kStockRows - 1));
  drawConfirmation(g, line(ShopRole::BuyConfirm), stockPrice(row), line(ShopRole::BuySuffix), line(ShopRole::BuyYes),
                   line(ShopRole::BuyNo), menuc[2]);
  if (button2_p() && engine::rlt(twobuffer, 0)) {
    sidemessage = 2;
    onebuffer = 2;
    twobuffer = 2;
    menu = kBuy;
    return;
  }
  if (!button1_p() || !engine::rlt(onebuffer, 0) || !engine::rlt(twobuffer, 0)) return;
  // Row 0 is Yes. buy sets the reply itself, refusals included, and either way the list comes back
  // to show it.
  if (engine::req(menuc[2], 0))
    buy();
  else
    sidemessage = 2;
  menu = kBuy;
}

void ShopMachine::buy() {
  GameState& g = global();
  const auto row = static_cast<std::size_t>(engine::clamp(menuc[1], 0, kStockRows - 1));
  const double price = buyvalue[row];
  if (engine::rlt(g.gold, price)) {
    sidemessage = 3;
    return;
  }
  // The get scripts report a full list through noroom. It is cleared first so that a 1 left by an
  // earlier refusal is not read as the answer to this purchase.
  caller.noroom = 0;
  const StockKind kind = shopData(shopNumber()).stock[row].kind;
  if (kind == StockKind::Item) scr_itemget(item[row], caller);
  if (kind == StockKind::Weapon) scr_weaponget(item[row], caller);
  if (kind == StockKind::Armour) scr_armorget(item[row], caller);
  if (engine::req(caller.noroom, kNoRoomFlag)) {
    sidemessage = 4;
    return;
  }
  // Paid only after the goods went in, so a purchase that finds no room costs nothing. The exact
  // price is enough: 100 gold buys at 100 and leaves 0.
  g.gold -= price;
  sidemessage = 1;
  snd_play(kShopPurchaseSound);
}

double ShopMachine::stockPrice(int row) const { return buyvalue[static_cast<std::size_t>(row)]; }

void ShopMachine::slidePreview() {
  if (engine::rlt(menuc[1], 4)) {
    if (engine::rle(minimenuy, kPreviewTop)) {
      minimenuy = kPreviewTop;
    } else {
      // Fast at first and slow near the top, as each threshold is tested on the value already
      // lowered. From 220 one pass gives 215, 210, 202, 192; the next passes end at 164 and 146,
      // and from 50 up it moves 5 a pass.
      minimenuy -= 5;
      if (minimenuy > 50) minimenuy -= 5;
      if (minimenuy > 100) minimenuy -= 8;
      if (minimenuy > 150) minimenuy -= 10;
    }
  } else if (engine::rlt(minimenuy, kPreviewLow)) {
    // On the exit row the box drops 40 a pass: from 20 it goes to 60, 100, 140, 180 and 220, and
    // the last is cut to 200.
    minimenuy += 40;
  }
  if (minimenuy > kPreviewLow) minimenuy = kPreviewLow;
}

// ---------------------------------------------------------------- states 3 and 4

ShopRole ShopMachine::topicLabel(int row, bool& marked) const {
  marked = false;
  static constexpr ShopRole kLabels[] = {ShopRole::TopicLabel0, ShopRole::TopicLabel1, ShopRole::TopicLabel2,
                                         ShopRole::TopicLabel3};
  return kLabels[row];
}

void ShopMachine::talkList(engine::Graphics* g) {
  if (!engine::req(menu, kTalk)) return;
  menumax = 4;
  scr_zq_set_draw_font("mainbig");
  for (int row = 0; row < 4; ++row) {
    bool marked = false;
    const ShopRole label = topicLabel(row, marked);
    draw::text(g, kListTextX, rowY(row), line(label), marked ? draw::kYellow : draw::kWhite);
  }
  draw::text(g, kListTextX, rowY(4), line(ShopRole::TalkExit));
  draw::heart(game(), kListHeartX, rowY(menuc[3]) + kHeartDrop);
  keepLine(line(ShopRole::TalkQuestion), kRightTextX, kLineY);
  if (button1_p() && engine::rlt(onebuffer, 0)) {
    onebuffer = 2;
    removeWriter();
    if (engine::rlt(menuc[3], 4)) {
      // Carries the row in sell; textState subtracts kSellFirstTopic to get it back, so row 2 asks
      // fillTopic for topic 2.
      sell = menuc[3] + kSellFirstTopic;
      menu = kText;
    } else {
      menu = kMain;
    }
  } else if (button2_p() && engine::rlt(twobuffer, 0) && engine::rlt(onebuffer, 0)) {
    twobuffer = 2;
    removeWriter();
    menu = kMain;
  }
}

void ShopMachine::textState() {
  if (!engine::req(menu, kText)) return;
  // selling is the progress of the text: 0 not shown yet, 1 being read, 2 leaving. The pages must
  // be in place before the writer is made, and an earlier writer must be gone first.
  if (!writerExists() && engine::req(selling, 0)) {
    if (engine::req(sell, kSellFarewell))
      putPages(lineRole(ShopRole::Farewell));
    else
      fillTopic(static_cast<int>(engine::clamp(sell - kSellFirstTopic, 0, 3)));
    game().world().create<obj_writer>(kLeftTextX, kLineY);
    selling = 1;
  }
  if (engine::req(selling, 1) && !writerExists()) {
    if (engine::req(sell, kSellFarewell)) {
      // The value 2 matches neither test, so the leaving event is raised once although the state
      // stays kText until the room changes.
      selling = 2;
      eventUser(1);
    } else {
      menu = kTalk;
      sell = 0;
      selling = 0;
    }
  }
}

// ---------------------------------------------------------------- cursor, money, room

void ShopMachine::menuCursor() {
  if (in(menu, kSellItems, kSellArmours)) return;
  // The cursor is the menuc entry with the state's own number, wrapped by the menumax last set:
  // with 4, down from row 4 gives 0 and up from row 0 gives 4.
  double& cursor = menuc[static_cast<std::size_t>(engine::clamp(menu, 0, 19))];
  if (down_p()) {
    cursor += 1;
    if (cursor > menumax) cursor = 0;
  }
  if (up_p()) {
    cursor -= 1;
    if (cursor < 0) cursor = menumax;
  }
}

void ShopMachine::moneyAndRoom(engine::Graphics* g) {
  if (!in(menu, kMain, kTalk) && !in(menu, kSell, kConfirmArmours)) return;
  scr_zq_set_draw_font("mainbig");
  draw::text(g, kMoneyX, kMoneyY, "$" + draw::number(global().gold));
  if (!in(menu, kBuy, kBuyConfirm) || !engine::rlt(menuc[1], 4)) return;
  const auto row = static_cast<std::size_t>(engine::clamp(menuc[1], 0, kStockRows - 1));
  const double free = emptyCells(shopData(shopNumber()).stock[row].kind);
  scr_zq_set_draw_font("dotumche");
  // A count below 10 gets a leading zero: 3 shows as 03, 12 as 12.
  if (free >= 1) {
    const std::string count = (free < 10 ? "0" : "") + draw::number(free);
    draw::text(g, kRoomX, kRoomY, line(ShopRole::SpaceLabel) + count);
  } else {
    draw::text(g, kRoomX, kRoomY, line(ShopRole::SpaceNone));
  }
}

// An empty cell holds id 0, so the check scripts are asked for id 0 and leave the number of
// matches in caller.itemcount.
double ShopMachine::emptyCells(StockKind kind) {
  if (kind == StockKind::Item) scr_itemcheck(0, caller);
  if (kind == StockKind::Weapon) scr_weaponcheck_inventory(0, caller);
  if (kind == StockKind::Armour) scr_armorcheck_inventory(0, caller);
  return caller.itemcount;
}

// ---------------------------------------------------------------- leaving

void ShopMachine::onUser(int index) {
  if (index != 1) return;
  GameState& g = global();
  mus_volume(g.currentsong[1], 0, kLeaveFadeFrames);
  auto* fade = game().world().create<obj_fadeout>(0, 0);
  fade->depth = kFadeOverWriters;
  g.entrance = kLeaveEntrance;
  g.interact = 3;
  // The music fades over 30 frames, the sounds are freed at 38 and the room changes at 40; changed
  // timings must keep that order.
  alarm[kFreeMusicAlarm] = kFreeMusicFrames;
  alarm[kLeaveAlarm] = kLeaveFrames;
}

void ShopMachine::onAlarm(int index) {
  if (index == kFreeMusicAlarm) snd_free_all();
  if (index != kLeaveAlarm) return;
  global().facing = kFacingDown;
  game().world().create<obj_persistentfadein>(0, 0)->depth = kFadeOverWriters;
  game().gotoRoom(exitRoom());
}

// ---------------------------------------------------------------- helpers

std::string ShopMachine::line(ShopRole role) const {
  // Takes the first page only, which is all a single-line role may have. A role without pages
  // gives a space.
  const auto& pages = shopData(shopNumber()).pages[static_cast<std::size_t>(role)];
  return pages.empty() ? std::string(" ") : langTextOfTable(pages.front());
}

void ShopMachine::putPages(ShopRole role) const {
  const auto& pages = shopData(shopNumber()).pages[static_cast<std::size_t>(role)];
  GameState& g = global();
  for (std::size_t i = 0; i < pages.size() && i < g.msg.size(); ++i) g.msg[i] = langTextOfTable(pages[i]);
}

bool ShopMachine::writerExists() const { return game().world().exists<obj_writer>(); }

void ShopMachine::removeWriter() {
  game().world().with<obj_writer>([](obj_writer& w) { w.destroy(); });
}

void ShopMachine::keepLine(const std::string& text, double atX, double atY) {
  // The states call this on each pass. A writer already there goes on undisturbed, so a changed
  // text shows only after removeWriter.
  if (writerExists()) return;
  global().msg[0] = text;
  game().world().create<obj_writer>(atX, atY);
}

void ShopMachine::drawConfirmation(engine::Graphics* g, const std::string& question, double price,
                                   const std::string& suffix, const std::string& yes, const std::string& no,
                                   double cursor) {
  scr_zq_set_draw_font("mainbig");
  const std::string priceLine = "$" + draw::number(price) + suffix;
  // Japanese says the price before the question.
  const bool ja = localization().lang == "ja";
  // The two lines swap places: in Japanese the price is at 260 and the question at 300, otherwise
  // the other way round.
  draw::text(g, kConfirmTextX, ja ? kConfirmFirstY : kConfirmSecondY, priceLine);
  draw::text(g, kConfirmTextX, ja ? kConfirmSecondY : kConfirmFirstY, question);
  draw::text(g, kChoiceTextX, kYesY, yes);
  draw::text(g, kChoiceTextX, kNoY, no);
  draw::heart(game(), kChoiceHeartX, (engine::req(cursor, 0) ? kYesY : kNoY) + kHeartDrop);
}

// A new member that the visitor should see needs its own line here.
void ShopMachine::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, menu);
  ENGINE_FIELD(v, menuc);
  ENGINE_FIELD(v, menumax);
  ENGINE_FIELD(v, pagemax);
  ENGINE_FIELD(v, sell);
  ENGINE_FIELD(v, selling);
  ENGINE_FIELD(v, sidemessage);
  ENGINE_FIELD(v, sidemessage2);
  ENGINE_FIELD(v, mainmessage);
  ENGINE_FIELD(v, sellvalue);
  ENGINE_FIELD(v, tempmenu);
  ENGINE_FIELD(v, onebuffer);
  ENGINE_FIELD(v, twobuffer);
  ENGINE_FIELD(v, hold_up);
  ENGINE_FIELD(v, hold_down);
  ENGINE_FIELD(v, minimenuy);
  ENGINE_FIELD(v, cur_jewel);
  ENGINE_FIELD(v, item);
  ENGINE_FIELD(v, itemtype);
  ENGINE_FIELD(v, shopitemname);
  ENGINE_FIELD(v, buyvalue);
  ENGINE_FIELD(v, itematk);
  ENGINE_FIELD(v, itemmagic);
  ENGINE_FIELD(v, itemdef);
}

}  // namespace korvanith
