// The shops' data files: the shipped ones read cleanly and hold what the
// shops sell; a fault is named by file and line; the keepers' texts carry
// the page codes their roles need, in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/tables/data_tables.hpp"
#include "party/shops/shop_data.hpp"
#include "tests/case_names.hpp"
#include "tests/game/test_session.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShopData, TheShippedFilesReadCleanly) {
  EXPECT_TRUE(reloadDataTables(KORVANITH_DATA_DIR).empty());
  const ShopData& field = shopData(kFieldShop);
  EXPECT_EQ(field.stock[0].kind, StockKind::Item);
  EXPECT_DOUBLE_EQ(field.stock[0].id, 1);
  ASSERT_TRUE(field.stock[0].price.has_value());
  EXPECT_DOUBLE_EQ(*field.stock[0].price, 40);
  EXPECT_FALSE(field.stock[1].price.has_value());
  EXPECT_EQ(field.stock[3].kind, StockKind::Weapon);
  EXPECT_EQ(field.pages[static_cast<std::size_t>(ShopRole::Topic3Gift)].size(), 14u);
  EXPECT_EQ(field.pages[static_cast<std::size_t>(ShopRole::Topic2Later)].size(), 14u);
  EXPECT_EQ(field.pages[static_cast<std::size_t>(ShopRole::Topic3Fight)].size(), 8u);
  EXPECT_TRUE(field.pages[static_cast<std::size_t>(ShopRole::FarewellFriendly)].empty());
  const ShopData& castle = shopData(kCastleShop);
  EXPECT_EQ(castle.pages[static_cast<std::size_t>(ShopRole::Topic3)].size(), 7u);
  EXPECT_EQ(castle.pages[static_cast<std::size_t>(ShopRole::Topic2Friendly)].size(), 5u);
  EXPECT_TRUE(castle.pages[static_cast<std::size_t>(ShopRole::Topic3Gift)].empty());
}

struct FaultCase {
  const char* name;
  const char* file;    // replaced in a copy of the shipped data
  const char* search;  // a line of the shipped file, or "" to append
  const char* replace;
  const char* message;  // what the fault's message holds
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ShopDataFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ShopDataFaults, AreNamedByFileAndLine) {
  const FaultCase& c = GetParam();
  TestSession session("shopdata");
  session.copyProjectData("data/tables");
  session.copyProjectData("data/shops");
  const fs::path file = fs::path("data/shops") / c.file;
  std::string text = session.readFile(file);
  if (std::string(c.search).empty()) {
    text += c.replace;
  } else {
    const std::size_t at = text.find(c.search);
    ASSERT_NE(at, std::string::npos) << c.search;
    text.replace(at, std::string(c.search).size(), c.replace);
  }
  session.writeFile(file, text);
  const std::vector<std::string> faults = reloadDataTables(session.dir().string());
  ASSERT_FALSE(faults.empty());
  bool found = false;
  for (const std::string& f : faults) found = found || f.find(c.message) != std::string::npos;
  EXPECT_TRUE(found) << faults.front();
  // A faulty shop is not used.
  const int shop = std::string(c.file).find("shop1") == 0 ? kFieldShop : kCastleShop;
  EXPECT_TRUE(shopData(shop).pages[0].empty());
  reloadDataTables(KORVANITH_DATA_DIR);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopDataFaults,
    testing::Values(FaultCase{"unknown weapon", "shop1_stock.txt", "3   weapon  5 ", "3   weapon  42",
                              "data/shops/shop1_stock.txt:12: weapon 42 is not in the party's weapon table"},
                    FaultCase{"missing row", "shop2_stock.txt", "3   armor   1     table  obj_shop2_desc_3\n", "",
                              "data/shops/shop2_stock.txt: no row 3"},
                    FaultCase{"bad kind", "shop1_stock.txt", "1   item ", "1   food ", "data/shops/shop1_stock.txt:10"},
                    FaultCase{"unknown role", "shop1_lines.txt", "", "99  greeting_loud  obj_shop1_greeting_first\n",
                              "data/shops/shop1_lines.txt:69"},
                    FaultCase{"role twice", "shop1_lines.txt", "", "99  menu_buy  obj_shop1_menu_buy\n",
                              "role menu_buy is given already on line 16"},
                    FaultCase{"other shop's role", "shop1_lines.txt", "",
                              "99  farewell_friendly  obj_shop1_farewell_0\n",
                              "this shop has no role farewell_friendly"},
                    FaultCase{"single line with two pages", "shop2_lines.txt", "obj_shop2_menu_sell\n",
                              "obj_shop2_menu_sell,obj_shop2_menu_buy\n",
                              "role menu_sell is a single line and takes one key"},
                    FaultCase{"missing role", "shop2_lines.txt", "obj_shop2_farewell_friendly_0", "-",
                              "role farewell_friendly names no text"}),
    test_names::byName);

// The keepers' texts in both languages: a single line stays on screen, so it
// has neither the wait nor the close code; the farewell and the topics end
// each page with the wait code and the last with the close code (the field
// shop's topic 0 gets the wait of its first page from the shop).
TEST(ShopData, SingleLinesStayAndPagedTextsClose) {
  ASSERT_TRUE(reloadDataTables(KORVANITH_DATA_DIR).empty());
  for (const char* lang : {"en", "ja"}) {
    SCOPED_TRACE(lang);
    const auto file = nlohmann::json::parse(
        readText(fs::path(KORVANITH_DATA_DIR) / "lang" / (std::string("lang_") + lang + ".json")));
    for (int shop : {kFieldShop, kCastleShop}) {
      const ShopData& data = shopData(shop);
      for (std::size_t r = 0; r < kShopRoleCount; ++r) {
        const auto role = static_cast<ShopRole>(r);
        const auto& pages = data.pages[r];
        for (std::size_t p = 0; p < pages.size(); ++p) {
          SCOPED_TRACE(pages[p]);
          const std::string t = file.value(pages[p], std::string());
          ASSERT_FALSE(t.empty());
          if (role < kFirstPagedRole) {
            EXPECT_EQ(t.find('/'), std::string::npos);
            EXPECT_EQ(t.find('%'), std::string::npos);
            continue;
          }
          const bool last = p + 1 == pages.size();
          if (shop == kFieldShop && role == ShopRole::Topic0 && p == 0) {
            EXPECT_FALSE(t.ends_with("/") || t.ends_with("%")) << t;
            continue;
          }
          EXPECT_TRUE(t.ends_with("/") || t.ends_with("/%")) << t;
          if (!last) {
            EXPECT_FALSE(t.ends_with("%")) << t;
          }
        }
        // A friendly topic shorter than its regular one goes on with the
        // regular lines after it; every other paged text closes at its end.
        const bool goesOn = shop == kCastleShop && role >= ShopRole::Topic0Friendly &&
                            role <= ShopRole::Topic3Friendly && pages.size() < data.pages[r - 4].size();
        if (role >= kFirstPagedRole && !pages.empty() && !goesOn) {
          EXPECT_TRUE(file.value(pages.back(), std::string()).ends_with("/%")) << shopRoleName(role);
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvanith
