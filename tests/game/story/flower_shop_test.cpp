// The flower shop played as a player plays it: the meeting at its frames,
// then the gift when Dava makes for the street, given with its jingle when
// the light-item list has room, and kept for a later visit (with its own
// line and no jingle) when all eight cells are full; each entry with the
// gift still owed waits again; the stairs keep Dava's x and put Zozuza
// upstairs on the far side.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/flowershop/obj_flowershop_event.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using scene_test::StoryGame;
using Steps = std::vector<std::pair<double, int>>;

constexpr double kGift = 4;

TEST(FlowerShop, TheMeetingPlaysAloneFromTheCommandLineAtItsFrames) {
  TestSession session("flower-shop-meeting");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_flowershop_1f", {"plot=251"}, "confirm_every_8.input", 830);
  const Steps expected = {{1, 0},      {2.1, 30}, {2.2, 100}, {3, 130},  {4, 268},  {6, 298},  {8, 308},  {11, 360},
                          {12.1, 380}, {14, 400}, {15, 436},  {17, 466}, {18, 500}, {19, 500}, {21, 580}, {22.1, 590},
                          {23, 610},   {24, 692}, {26, 707},  {27, 707}, {29, 731}, {31, 746}, {32, 820}, {50, 820}};
  EXPECT_EQ(played.steps("obj_flowershop_event"), expected);
  EXPECT_EQ(played.global("interact"), 0);
  EXPECT_EQ(played.dump["globals"]["flag"]["262"].get<double>(), 1);
}

struct GiftCase {
  const char* name;
  bool full;
  const char* lang;
};

// Named in the test output by the case name alone.
void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.name; }

class FlowerShopGift : public ::testing::TestWithParam<GiftCase> {};

TEST_P(FlowerShopGift, IsGivenOnlyWhenTheListHasRoom) {
  const GiftCase& c = GetParam();
  StoryGame g("room_flowershop_1f", c.lang, [&] {
    global().plot = 251;
    if (c.full) std::fill(global().litem.begin(), global().litem.begin() + 8, 1);
  });
  auto* shop = g.game().world().first<obj_flowershop_event>();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(g.playUntil([&] { return shop->con == 50 && global().interact == 0; }, 1500));
  g.stopWhenHeld = true;
  EXPECT_FALSE(g.walkTo(150, 200, false));  // held on the way out
  ASSERT_TRUE(g.playUntil([&] { return shop->con == 70; }, 900));
  EXPECT_EQ(global().interact, 0);
  const std::vector<std::string> pages = g.pages();
  const auto shown = [&](const std::string& key) { return std::count(pages.begin(), pages.end(), key) > 0; };
  bool jingle = false;
  for (const Json& j : traced(g.trace(), "sound"))
    jingle = jingle || (j.value("name", "") == "snd_itemget" && j.value("action", "") == "play");
  const bool held = std::count(global().litem.begin(), global().litem.begin() + 8, kGift) == 1;
  if (c.full) {
    EXPECT_FALSE(held);
    EXPECT_EQ(global().flag[flags::kFlowerStory], 1);
    EXPECT_TRUE(shown("obj_flowershop_event_58_noroom"));
    EXPECT_TRUE(shown("obj_flowershop_event_62_noroom"));
    EXPECT_FALSE(jingle);
  } else {
    EXPECT_TRUE(held);
    EXPECT_EQ(global().flag[flags::kFlowerStory], 2);
    EXPECT_TRUE(shown("obj_flowershop_event_58_1"));
    EXPECT_TRUE(shown("obj_flowershop_event_62_0"));
    EXPECT_TRUE(jingle);
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, FlowerShopGift,
                         ::testing::Values(GiftCase{"with_room", false, "en"}, GiftCase{"full_list", true, "en"},
                                           GiftCase{"with_room_ja", false, "ja"}, GiftCase{"full_list_ja", true, "ja"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FlowerShop, AVisitWithTheGiftStillOwedWaitsForDavaToLeaveAgain) {
  StoryGame g("room_flowershop_1f", "en", [] {
    global().plot = 251;
    global().flag[flags::kFlowerStory] = 1;
  });
  auto* shop = g.game().world().first<obj_flowershop_event>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->con, 50);
  EXPECT_FALSE(shop->visible);
  EXPECT_EQ(global().interact, 0);
}

TEST(FlowerShop, TheStairsKeepDavasXAndPutZozuzaOnTheFarSide) {
  StoryGame g("room_flowershop_1f", "en", [] {
    global().plot = 251;
    global().flag[flags::kFlowerStory] = 2;
  });
  ASSERT_TRUE(g.walkTo(52, 90, false));
  // Up the stairs, letting go as the room changes.
  double x = 0;
  g.hold(gametest::keys::kUp);
  for (int i = 0; i < 60 && g.room() == "room_flowershop_1f"; ++i) {
    x = g.dava()->x;
    g.step();
  }
  g.release(gametest::keys::kUp);
  ASSERT_EQ(g.room(), "room_flowershop_2f");
  g.play(20);
  ASSERT_NE(g.dava(), nullptr);
  EXPECT_EQ(g.dava()->x, x);
  auto* upstairs = g.game().world().first<obj_flowershop_event>();
  ASSERT_NE(upstairs, nullptr);
  EXPECT_EQ(upstairs->x, 255);
  EXPECT_EQ(global().interact, 0);
}

}  // namespace
}  // namespace korvanith
