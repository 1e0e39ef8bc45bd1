/*
 * Reads each shop's stock and lines tables, checks them, and serves them to the shop machine by
 * shop number. The set registers itself at program start; shopData asks for the data tables to be
 * loaded, through which readShops runs, and readShops keeps a shop only if both its files passed.
 * The results and the list of language keys sit in one shared Loaded object that the registered
 * reset empties in place. shopTextKeys starts no load of its own, so it returns whatever has been
 * read by then.
 */
#include "party/shops/shop_data.hpp"

#include <set>
#include <sstream>

#include "engine/game.hpp"
#include "frame/tables/column_table.hpp"
#include "frame/tables/data_tables.hpp"
#include "party/tables/party_tables.hpp"

namespace korvanith {
namespace {

using tables::amount;
using tables::Column;
using tables::Fields;
using tables::key;
using tables::keys;
using tables::number;
using tables::word;

constexpr const char* kShopsFolder = "data/shops/";

// The highest id a lines row may carry. The id places nothing here: readLines files each row under
// its role.
constexpr std::size_t kMaxLineRowId = 999;

// Indexed by ShopRole, so the order must follow the enum exactly; a swapped pair would file texts
// under the wrong role without any error. The same words are the accepted values of the lines
// files' role column.
constexpr std::array<const char*, kShopRoleCount> kRoleNames = {"greeting_first",
                                                                "greeting_first_friendly",
                                                                "greeting_later",
                                                                "menu_buy",
                                                                "menu_sell",
                                                                "menu_talk",
                                                                "menu_exit",
                                                                "buy_exit",
                                                                "buy_question",
                                                                "buy_thanks",
                                                                "buy_thanks_friendly",
                                                                "buy_declined",
                                                                "buy_no_money",
                                                                "buy_no_room",
                                                                "buy_confirm",
                                                                "buy_suffix",
                                                                "buy_yes",
                                                                "buy_no",
                                                                "space_label",
                                                                "space_none",
                                                                "topic_label_0",
                                                                "topic_label_1",
                                                                "topic_label_2",
                                                                "topic_label_3",
                                                                "topic_label_2_later",
                                                                "topic_label_3_gift",
                                                                "topic_label_3_last",
                                                                "talk_exit",
                                                                "talk_question",
                                                                "sell_items",
                                                                "sell_weapons",
                                                                "sell_armours",
                                                                "sell_exit",
                                                                "sell_question",
                                                                "sell_sold_out",
                                                                "sell_empty",
                                                                "sell_items_question",
                                                                "sell_weapons_question",
                                                                "sell_armours_question",
                                                                "sell_thanks",
                                                                "sell_declined",
                                                                "sell_refuse_item",
                                                                "sell_refuse_gear",
                                                                "sell_confirm",
                                                                "sell_suffix",
                                                                "sell_yes",
                                                                "sell_no",
                                                                "farewell",
                                                                "farewell_friendly",
                                                                "topic_0",
                                                                "topic_1",
                                                                "topic_2",
                                                                "topic_3",
                                                                "topic_0_friendly",
                                                                "topic_1_friendly",
                                                                "topic_2_friendly",
                                                                "topic_3_friendly",
                                                                "topic_2_later",
                                                                "topic_3_after_gift",
                                                                "topic_3_gift",
                                                                "topic_3_door",
                                                                "topic_3_fight"};

// The roles only one of the shops has: the field shop's later talk, the
// castle shop's friendly forms.
const std::set<ShopRole>& fieldOnlyRoles() {
  static const std::set<ShopRole> r = {ShopRole::TopicLabel2Later, ShopRole::TopicLabel3Gift, ShopRole::TopicLabel3Last,
                                       ShopRole::Topic2Later,      ShopRole::Topic3AfterGift, ShopRole::Topic3Gift,
                                       ShopRole::Topic3Door,       ShopRole::Topic3Fight};
  return r;
}
const std::set<ShopRole>& castleOnlyRoles() {
  static const std::set<ShopRole> r = {ShopRole::GreetingFirstFriendly, ShopRole::BuyThanksFriendly,
                                       ShopRole::FarewellFriendly,      ShopRole::Topic0Friendly,
                                       ShopRole::Topic1Friendly,        ShopRole::Topic2Friendly,
                                       ShopRole::Topic3Friendly};
  return r;
}
// A role in neither set belongs to both shops. Each shop is tested against the other's set, so the
// field shop has topic_2_later but not farewell_friendly, and a number other than kFieldShop is
// treated as the castle's.
bool shopHasRole(int shop, ShopRole role) {
  return shop == kFieldShop ? !castleOnlyRoles().count(role) : !fieldOnlyRoles().count(role);
}

const std::vector<Column>& stockColumns() {
  static const std::vector<Column> c = {number("id"), word("kind", {"item", "weapon", "armor"}), number("item"),
                                        amount("price", {"table"}), key("desc")};
  return c;
}

const std::vector<Column>& lineColumns() {
  static const std::vector<Column> c = {
      number("id"), word("role", std::vector<std::string>(kRoleNames.begin(), kRoleNames.end())), keys("pages")};
  return c;
}

struct Loaded {
  std::array<ShopData, 3> shops{};  // by shop number, 0 unused
  // Each key with its place, gathered from both shops, also from rows of a shop that is then
  // refused.
  std::vector<std::pair<std::string, std::string>> keys;
};

// A function-local static is built on the first call, so it is ready whatever the order of static
// initialisation. The reset assigns into this same object, so the contents behind a reference from
// shopData change with it.
Loaded& loaded() {
  static Loaded l;
  return l;
}

const char* kindWord(StockKind kind) {
  return kind == StockKind::Item ? "item" : kind == StockKind::Weapon ? "weapon" : "armor";
}

// An id counts as known when its own kind's table has an entry for it, so the same id can pass as
// an item and fail as a weapon. The party's tables must be loaded before this runs.
bool inPartyTable(StockKind kind, double id) {
  const PartyTables& t = partyTables();
  switch (kind) {
    case StockKind::Item:
      return tableEntry(t.items, id) != nullptr;
    case StockKind::Weapon:
      return tableEntry(t.weapons, id) != nullptr;
    case StockKind::Armour:
      return tableEntry(t.armours, id) != nullptr;
  }
  return false;
}

// Gives false when the stock has a fault (each named in `errors`) or is
// missing.
bool readStock(const DataFolder& folder, int shop, ShopData& into, Loaded& l, std::vector<std::string>& errors) {
  const std::string file = kShopsFolder + ("shop" + std::to_string(shop) + "_stock.txt");
  // The error list is shared with the other reads, so success is judged by whether it grew during
  // this call, which also covers faults the table reader adds.
  const std::size_t before = errors.size();
  // The highest row id is 3. The loop uses the id as an index into stock and seen without a test
  // of its own, so this bound must stay one below their size.
  const auto table = tables::readColumnTable(folder, file, stockColumns(), kStockRows - 1, errors);
  if (!table) return false;
  std::array<bool, kStockRows> seen{};
  for (const tables::Row& row : table->rows) {
    const std::string place = table->place(row);
    const Fields f(stockColumns(), row);
    StockRow& s = into.stock[row.id];
    seen[row.id] = true;
    const std::string& kind = f.text("kind");
    s.kind = kind == "item" ? StockKind::Item : kind == "weapon" ? StockKind::Weapon : StockKind::Armour;
    s.id = f.num("item");
    // With the word "table" the optional stays empty and the machine charges the record's value. A
    // price of 0 is kept as the shop's own price, which is why 0 cannot stand for "none".
    if (f.text("price").empty()) s.price = f.num("price");  // a number, not "table"
    s.desc = f.text("desc");
    if (s.id <= 0 || !inPartyTable(s.kind, s.id)) {
      std::ostringstream m;
      m << kindWord(s.kind) << " " << s.id << " is not in the party's " << kindWord(s.kind) << " table";
      errors.push_back(table->problem(row, m.str()));
    }
    if (s.price && *s.price < 0) errors.push_back(table->problem(row, "a price cannot be below 0"));
    if (s.desc.empty())
      errors.push_back(table->problem(row, "every row needs its description (desc)"));
    else
      l.keys.emplace_back(s.desc, place);
  }
  // A file with rows 0, 1 and 3 is reported as having no row 2.
  for (std::size_t r = 0; r < kStockRows; ++r)
    if (!seen[r]) errors.push_back(table->problem("no row " + std::to_string(r) + " (a shop sells four)"));
  return errors.size() == before;
}

bool readLines(const DataFolder& folder, int shop, ShopData& into, Loaded& l, std::vector<std::string>& errors) {
  const std::string file = kShopsFolder + ("shop" + std::to_string(shop) + "_lines.txt");
  const std::size_t before = errors.size();
  const auto table = tables::readColumnTable(folder, file, lineColumns(), kMaxLineRowId, errors);
  if (!table) return false;
  // The line number of the row that gave each role, 0 while none has. It serves both the duplicate
  // message, which points at the first row, and the search for absent roles after the loop.
  std::array<int, kShopRoleCount> lineOf{};
  for (const tables::Row& row : table->rows) {
    const std::string place = table->place(row);
    const Fields f(lineColumns(), row);
    // The role column accepts only the words in kRoleNames, so the search ends on a match and r is
    // a valid index.
    std::size_t r = 0;
    while (r < kShopRoleCount && f.text("role") != kRoleNames[r]) ++r;
    const auto role = static_cast<ShopRole>(r);
    const std::vector<std::string> pages = f.pages("pages");
    if (!shopHasRole(shop, role)) {
      errors.push_back(table->problem(row, std::string("this shop has no role ") + kRoleNames[r]));
      continue;
    }
    if (lineOf[r] != 0) {
      errors.push_back(table->problem(
          row, std::string("role ") + kRoleNames[r] + " is given already on line " + std::to_string(lineOf[r])));
      // The first row of a role stays in force; the later one is dropped before it can replace the
      // pages or the line number.
      continue;
    }
    lineOf[r] = row.line;
    if (pages.empty()) errors.push_back(table->problem(row, std::string("role ") + kRoleNames[r] + " names no text"));
    // The test relies on the enum's order: menu_buy with two keys is a fault, topic_0 with two
    // keys is two pages.
    if (role < kFirstPagedRole && pages.size() > 1)
      errors.push_back(
          table->problem(row, std::string("role ") + kRoleNames[r] + " is a single line and takes one key"));
    for (const std::string& k : pages) l.keys.emplace_back(k, place);
    into.pages[r] = pages;
  }
  // The castle file is not asked for topic_3_gift, nor the field file for farewell_friendly.
  for (std::size_t r = 0; r < kShopRoleCount; ++r)
    if (lineOf[r] == 0 && shopHasRole(shop, static_cast<ShopRole>(r)))
      errors.push_back(table->problem(std::string("no row for role ") + kRoleNames[r]));
  return errors.size() == before;
}

// Each shop is read into a fresh ShopData, so a refused one leaves its place in shops as the reset
// made it: empty. One shop's fault does not hold back the other.
void readShops(const DataFolder& folder, std::vector<std::string>& errors) {
  Loaded& l = loaded();
  for (int shop : {kFieldShop, kCastleShop}) {
    ShopData data;
    // Both files are read before the results are combined. Joined directly with &&, a fault in the
    // stock would skip the lines file and hide its faults until the next run.
    const bool stockRead = readStock(folder, shop, data, l, errors);
    const bool linesRead = readLines(folder, shop, data, l, errors);
    if (stockRead && linesRead) l.shops[static_cast<std::size_t>(shop)] = std::move(data);
  }
}

// After the party's tables, which the stock is checked against.
const bool registered = registerDataTableSet({kLoadAfterRecords, [] { loaded() = Loaded{}; }, readShops});

}  // namespace

// Gives "?" for a number past the last role, Count included.
const char* shopRoleName(ShopRole role) {
  const auto r = static_cast<std::size_t>(role);
  return r < kShopRoleCount ? kRoleNames[r] : "?";
}

// With no running game there is no data folder to load from, and the call returns what is already
// there. An unknown shop number gets slot 0, which readShops never fills, so the caller receives
// an empty shop.
const ShopData& shopData(int shop) {
  if (engine::Game::hasCurrent()) loadDataTables(engine::Game::current().config().dataDir);
  const Loaded& l = loaded();
  return shop == kFieldShop || shop == kCastleShop ? l.shops[static_cast<std::size_t>(shop)] : l.shops[0];
}

const std::vector<std::pair<std::string, std::string>>& shopTextKeys() { return loaded().keys; }

}  // namespace korvanith
