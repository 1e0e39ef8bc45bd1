#pragma once
// What the two shops of the dark world sell and say, read from data/shops/:
// each shop has a stock file (its four rows: kind, id, price, the preview
// box's description) and a lines file (the language keys of every text it
// shows, by role). The files are read once and checked as they are read:
// every fault is named by file and line, and a shop with a fault is not
// used (the executable refuses to start, app/boot.cpp). A missing file is
// logged, and its shop sells and says nothing.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvanith {

inline constexpr std::size_t kStockRows = 4;
inline constexpr int kFieldShop = 1;   // obj_shop1, Zide's shop in the field
inline constexpr int kCastleShop = 2;  // obj_shop2, Durer's shop in the card castle

enum class StockKind { Item, Weapon, Armour };

struct StockRow {
  StockKind kind = StockKind::Item;
  double id = 0;
  std::optional<double> price;  // the shop's own price; none: the record's value
  std::string desc;             // the language key of the preview box's text
};

// The roles of the shops' texts. Single lines (every role before
// kFirstPagedRole) are one page that stays on screen until the shop removes
// its writer; the farewell and the talk topics are pages that the player
// reads to their end.
enum class ShopRole : std::size_t {
  GreetingFirst,
  GreetingFirstFriendly,
  GreetingLater,
  MenuBuy,
  MenuSell,
  MenuTalk,
  MenuExit,
  BuyExit,
  BuyQuestion,
  BuyThanks,
  BuyThanksFriendly,
  BuyDeclined,
  BuyNoMoney,
  BuyNoRoom,
  BuyConfirm,
  BuySuffix,
  BuyYes,
  BuyNo,
  SpaceLabel,
  SpaceNone,
  TopicLabel0,
  TopicLabel1,
  TopicLabel2,
  TopicLabel3,
  TopicLabel2Later,
  TopicLabel3Gift,
  TopicLabel3Last,
  TalkExit,
  TalkQuestion,
  SellItems,
  SellWeapons,
  SellArmours,
  SellExit,
  SellQuestion,
  SellSoldOut,
  SellEmpty,
  SellItemsQuestion,
  SellWeaponsQuestion,
  SellArmoursQuestion,
  SellThanks,
  SellDeclined,
  SellRefuseItem,
  SellRefuseGear,
  SellConfirm,
  SellSuffix,
  SellYes,
  SellNo,
  // ---- paged texts
  Farewell,
  FarewellFriendly,
  Topic0,
  Topic1,
  Topic2,
  Topic3,
  Topic0Friendly,
  Topic1Friendly,
  Topic2Friendly,
  Topic3Friendly,
  Topic2Later,
  Topic3AfterGift,
  Topic3Gift,
  Topic3Door,
  Topic3Fight,
  Count
};
inline constexpr std::size_t kShopRoleCount = static_cast<std::size_t>(ShopRole::Count);
inline constexpr ShopRole kFirstPagedRole = ShopRole::Farewell;

// The role's word in the lines files ("greeting_first" ...).
const char* shopRoleName(ShopRole role);

struct ShopData {
  std::array<StockRow, kStockRows> stock{};
  std::array<std::vector<std::string>, kShopRoleCount> pages;  // by role; empty for a role the shop lacks
};

// The shop's data (kFieldShop or kCastleShop), from data/shops/: data
// tables of columns (frame/tables/), checked against the party's tables and
// read with the other data tables from the running game's data folder on
// first use; an empty shop when its files are faulty.
const ShopData& shopData(int shop);
// Every language key the shop files name, with the place ("file:line").
const std::vector<std::pair<std::string, std::string>>& shopTextKeys();

}  // namespace korvanith
