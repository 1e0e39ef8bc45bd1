#pragma once
// The machine that both shops of the dark world run: a state `menu` with one
// cursor per state, the keeper's lines typed by writers that the shop makes
// and removes itself, and the buy, sell and talk screens. The whole machine,
// input included, runs once a frame in the shop's draw, block after block in
// a fixed order, so that a state an earlier block enters is handled by the
// later blocks of the same pass; the button guards keep one press from
// acting in two states.
//
// Each shop (obj_shop1, obj_shop2) gives its data (party/shops/shop_data),
// music, backdrop and keeper, and the choice of its lines.
#include <array>
#include <string>
#include <vector>

#include "engine/object/instance.hpp"
#include "party/party_caller.hpp"
#include "party/shops/shop_data.hpp"

namespace engine {
class Graphics;
}

namespace korvanith {

// The states of `menu`.
namespace shop_state {
inline constexpr double kMain = 0;
inline constexpr double kBuy = 1;
inline constexpr double kBuyConfirm = 2;
inline constexpr double kTalk = 3;
inline constexpr double kText = 4;
inline constexpr double kSell = 10;
inline constexpr double kSellItems = 11;
inline constexpr double kSellWeapons = 12;
inline constexpr double kSellArmours = 13;
inline constexpr double kConfirmItems = 15;
inline constexpr double kConfirmWeapons = 16;
inline constexpr double kConfirmArmours = 17;
}  // namespace shop_state

// What the text state shows (`sell`).
inline constexpr double kSellFarewell = 2;
inline constexpr double kSellFirstTopic = 3;  // topics 0 to 3 are 3 to 6

class ShopMachine : public engine::Instance {
 public:
  void onCreate() override;
  void onDraw() override;
  void onUser(int index) override;  // 1: leave, after the farewell
  void onAlarm(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  // ---- the machine's state
  double menu = 0;
  std::array<double, 20> menuc{};
  double menumax = 0;
  double pagemax = 0;
  double sell = 0, selling = 0;
  double sidemessage = 0, sidemessage2 = 0, mainmessage = 0;
  double sellvalue = 0;
  double tempmenu = 0;
  double onebuffer = 0, twobuffer = 0;
  double hold_up = 0, hold_down = 0;
  double minimenuy = 220;
  double cur_jewel = 0;

  // ---- the stock, by row 0..3
  double itemtotal = kStockRows;
  std::array<double, kStockRows> item{}, buyvalue{}, itematk{}, itemmagic{}, itemdef{};
  std::array<std::string, kStockRows> itemtype, shopitemname, shopdesc;
  std::array<std::array<double, 4>, kStockRows> canequip{};  // [row][hero 1..3]

  // The sell lists' weapon and armour names and prices, `noroom` and
  // `itemcount` of the inventory scripts.
  PartyCaller caller;

 protected:
  // ---- what each shop gives
  virtual int shopNumber() const = 0;
  virtual const char* musicFile() const = 0;
  virtual double musicPitch() const = 0;
  virtual const char* exitRoom() const = 0;
  // After the shared creation steps.
  virtual void onShopCreated() {}
  // The backdrop and the keeper, before the machine's boxes.
  virtual void drawKeeper(engine::Graphics* g) = 0;
  // The line of a role as the shop says it now (a friendly form ...).
  virtual ShopRole lineRole(ShopRole role) const { return role; }
  // A talk row's label and whether it is marked as new (yellow).
  virtual ShopRole topicLabel(int row, bool& marked) const;
  // Fills `msg` with the topic's pages (0 to 3) and does what the topic does.
  virtual void fillTopic(int topic) = 0;

  // The language text of a role, and the pages of a paged role into `msg`
  // from page 0 (pages beyond it keep what they held).
  std::string line(ShopRole role) const;
  void putPages(ShopRole role) const;

 private:
  // ---- the blocks of the pass, in their order
  void drawLowerBoxes(engine::Graphics* g);
  void mainMenu(engine::Graphics* g);
  void buyStates(engine::Graphics* g);
  void buyConfirm(engine::Graphics* g);
  void slidePreview();
  void talkList(engine::Graphics* g);
  void sellMenu(engine::Graphics* g);
  void sellListLine();
  void textState();
  void menuCursor();
  void moneyAndRoom(engine::Graphics* g);

  // scr_shopmenu: 0 the buy preview box, 4 the sell lists, 5 the input of
  // the sell confirmations; other phases do nothing.
  void scr_shopmenu(int phase, engine::Graphics* g);
  void previewBox(engine::Graphics* g);
  void sellLists(engine::Graphics* g);
  void sellConfirmInput();
  void drawSellConfirm(engine::Graphics* g);
  void scr_shopmorearrow(engine::Graphics* g);
  void scrollMarks(engine::Graphics* g, double listState);
  void moveListCursor(double listState);

  // ---- helpers
  bool writerExists() const;
  void removeWriter();
  // When no writer exists: the text into msg[0] and a writer at (atX, atY).
  void keepLine(const std::string& text, double atX, double atY);
  void buy();
  double stockPrice(int row) const;
  // The empty cells of a list (items, weapons or armours).
  double emptyCells(StockKind kind);
  double listValue(double listState, int cell) const;
  std::string listName(double listState, int cell) const;
  void refreshList(double listState);
  // The question, price line and the two choices of a confirmation.
  void drawConfirmation(engine::Graphics* g, const std::string& question, double price, const std::string& suffix,
                        const std::string& yes, const std::string& no, double cursor);
};

// Both shops' music: the same play at the shop's pitch, and the same
// purchase sound.
inline constexpr const char* kShopPurchaseSound = "snd_locker";

}  // namespace korvanith
