// The bake sale in the forest: a bun paid for sends Dadodi and Zared off
// with the money, back in from the left, and they settle before their stand
// with `plot` 80; a refusal or too little gold leaves them waiting.
#include <gtest/gtest.h>

#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/bakesale/obj_dadodibakesale_event.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

// Plays the stand's scene from the approach to its end and checks the story state it leaves and
// the frames between its beats. `BakeSale` writes the globals and starts the room, `askForABun`
// opens the talk and `readAll` goes through it with the case's answer. The scene's `con` tells how
// far it has got, and `frameOf` looks up the frame at which it reached a value.
constexpr const char* kScene = "obj_dadodibakesale_event";

struct BakeSale : StoryGame {
  // The globals are written before start(), so the room begins with them in place.
  explicit BakeSale(double gold, double plot = 75, const std::string& lang = "en")
      : StoryGame("room_forest_savepoint2", lang) {
    global().plot = plot;
    global().char_[1] = 3;
    global().gold = gold;
    start();
    step(2);
  }
  obj_dadodibakesale_event* scene() { return game().world().first<obj_dadodibakesale_event>(); }
  // Up to the stand and a word with it.
  void askForABun() {
    player()->x = 1000;
    player()->y = 200;
    tap(kUp);
    tap(kConfirm);
  }
};

struct SaleCase {
  const char* name;
  double gold, answer;
  bool sold;
  const char* lang;
};
void PrintTo(const SaleCase& c, std::ostream* os) { *os << c.name; }
class BakeSaleScene : public ::testing::TestWithParam<SaleCase> {};

TEST_P(BakeSaleScene, RunsOnlyOnceABunIsPaidFor) {
  const SaleCase& c = GetParam();
  BakeSale b(c.gold, 75, c.lang);
  b.askForABun();
  ASSERT_TRUE(b.readAll({c.answer}));
  b.step(120);
  // Without a sale `con` must still be 1 after 120 more frames; the return keeps the beats below,
  // which belong to a sale, from being looked up.
  if (!c.sold) {
    EXPECT_EQ(b.scene()->con, 1);
    EXPECT_EQ(global().plot, 75);
    EXPECT_EQ(global().gold, c.gold);
    return;
  }
  EXPECT_EQ(global().gold, c.gold - 40);
  // Each gap counts from the beat before it, so the frame of con 12 itself is free to differ
  // between cases. Con 34 comes 29 + 5 + 6 + 10 + 7 = 57 frames after it.
  EXPECT_EQ(b.frameOf(kScene, 16), b.frameOf(kScene, 12) + 29);
  EXPECT_EQ(b.frameOf(kScene, 27), b.frameOf(kScene, 16) + 5);
  EXPECT_EQ(b.frameOf(kScene, 29), b.frameOf(kScene, 27) + 6);
  EXPECT_EQ(b.frameOf(kScene, 31), b.frameOf(kScene, 29) + 10);
  EXPECT_EQ(b.frameOf(kScene, 34), b.frameOf(kScene, 31) + 7);
  EXPECT_EQ(global().plot, 80);
  EXPECT_EQ(global().flag[flags::kBakeSaleOver], 1);
  EXPECT_EQ(global().interact, 0);
  EXPECT_NE(b.game().world().find<obj_npc_facing>(b.scene()->lnpc), nullptr);
  EXPECT_NE(b.game().world().find<obj_npc_facing>(b.scene()->snpc), nullptr);
}

// TooPoor gives the buyers' answer, so its 20 gold against the price of 40 is what stops it;
// Refused has the gold and differs only in its answer.
INSTANTIATE_TEST_SUITE_P(Sales, BakeSaleScene,
                         ::testing::Values(SaleCase{"Bought", 100, 0, true, "en"},
                                           SaleCase{"BoughtInJapanese", 100, 0, true, "ja"},
                                           SaleCase{"Refused", 100, 1, false, "en"},
                                           SaleCase{"TooPoor", 20, 0, false, "en"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Starts at the plot of 80 that a finished sale leaves, so the room has to set up its later state
// without the scene being played.
TEST(BakeSaleAfter, OnlyTheStandIsLeft) {
  BakeSale b(100, 80);
  EXPECT_EQ(b.scene()->con, obj_dadodibakesale_event::kOver);
  EXPECT_NE(b.game().world().find<obj_npc_room>(b.scene()->npc), nullptr);
  EXPECT_EQ(b.game().world().find(b.scene()->s), nullptr);
}

}  // namespace
}  // namespace korvanith
