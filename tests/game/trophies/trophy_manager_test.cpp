// obj_event_manager: counting, queueing and unlocking by platform, the loss
// of HP, the PlayStation 5 activity and the unlock-state reply.
#include <gtest/gtest.h>

#include "engine/core/value.hpp"
#include "frame/state/game_state.hpp"
#include "tests/case_names.hpp"
#include "trophy_fixture.hpp"

namespace korvanith::trophy_test {
namespace {

std::vector<double> unlockedGlobal() { return trophyGlobals().trophies.value_or(std::vector<double>{}); }

struct PlatformCase {
  const char* platform;
  bool trophies;  // trophies exist there
};
void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.platform; }
class TrophiesByPlatform : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(TrophiesByPlatform, CountsQueuesAndUnlocksAtRoomEnd) {
  const PlatformCase c = GetParam();
  TrophyGame f(c.platform, "PLACE_CONTACT");
  obj_event_manager& m = f.start();
  GameState& g = global();

  // The chest trophy counts to 110; the 110th report queues it, later ones
  // leave the counter alone.
  for (int i = 0; i < 109; ++i) m.trigger_event(kEventTrophy, 23, 939);
  EXPECT_TRUE(m.trophies_queue.empty());
  m.trigger_event(kEventTrophy, 23, 939);
  m.trigger_event(kEventTrophy, 23, 939);
  // A game over queues the trophy for being hurt first, whatever its counters.
  m.trigger_event(kEventTrophy, 13);
  m.trigger_event(kEventTrophy, 9);
  m.trigger_event(kEventTrophy, 9);

  if (c.trophies) {
    EXPECT_EQ(g.flag[939], 110);
    EXPECT_EQ(g.flag[932], 0);
    EXPECT_EQ(m.trophies_queue, (std::vector<double>{23, 5, 13, 9}));
  } else {
    EXPECT_EQ(g.flag[939], 0);
    EXPECT_TRUE(m.trophies_queue.empty());
  }

  ASSERT_TRUE(f.game().gotoRoom("room_firstrun"));
  f.step();
  EXPECT_EQ(f.game().roomName(), "room_firstrun");
  EXPECT_TRUE(m.trophies_queue.empty());
  const std::vector<double> expected = c.trophies ? std::vector<double>{23, 5, 13, 9} : std::vector<double>{};
  EXPECT_EQ(unlockedGlobal(), expected);
  EXPECT_EQ(f.journal().trophiesUnlocked, expected);

  // Reporting an unlocked trophy again changes nothing, its counter included.
  m.trigger_event(kEventTrophy, 23, 939);
  EXPECT_TRUE(m.trophies_queue.empty());
  EXPECT_EQ(g.flag[939], c.trophies ? 110 : 0);
}

INSTANTIATE_TEST_SUITE_P(Platforms, TrophiesByPlatform,
                         ::testing::Values(PlatformCase{"ps4", true}, PlatformCase{"ps5", true},
                                           PlatformCase{"desktop", false}, PlatformCase{"switch", false}),
                         [](const auto& p) { return std::string(p.param.platform); });

TEST(TrophyManager, LossesOfHpCountOncePerTenFrames) {
  struct Case {
    int gap;
    double counted;
  };
  for (const Case c : {Case{5, 1}, Case{11, 2}}) {
    TrophyGame f("ps4", "PLACE_CONTACT");
    obj_event_manager& m = f.start();
    GameState& g = global();
    g.char_ = {1, 0, 0};
    g.hp[1] = 30;
    for (int hit = 0; hit < 2; ++hit) {
      scr_damage_cache();
      g.hp[1] -= 5;
      scr_damage_check();
      f.step(c.gap);
    }
    EXPECT_EQ(g.flag[932], c.counted) << c.gap;
    // Damage that takes nothing away is no loss.
    f.step(20);
    scr_damage_cache();
    scr_damage_check();
    EXPECT_EQ(g.flag[932], c.counted) << c.gap;
    EXPECT_TRUE(m.trophies_queue.empty());
  }
}

TEST(TrophyManager, ActivityOnlyOnPlayStation5) {
  TrophyGame f("ps5", "PLACE_CONTACT");
  obj_event_manager& m = f.start();
  m.load_trophies(0);
  m.trigger_event(kEventActivity, 0);
  m.trigger_event(kEventActivity, 1);
  const auto& posts = f.journal().activities;
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].type, "activityStart");
  EXPECT_EQ(posts[0].data, (engine::ValueMap{{"activityId", std::string("activity_ch1_end")}}));
  EXPECT_EQ(posts[1].type, "activityEnd");
  EXPECT_EQ(posts[1].data, (engine::ValueMap{{"activityId", std::string("activity_ch1_end")},
                                             {"outcome", std::string("completed")}}));
  EXPECT_EQ(posts[1].pad, 0);

  TrophyGame ps4("ps4", "PLACE_CONTACT");
  ps4.start().trigger_event(kEventActivity, 0);
  EXPECT_TRUE(ps4.journal().activities.empty());
}

TEST(TrophyManager, UnlockStateReplyRebuildsTheList) {
  TrophyGame f("ps4", "PLACE_CONTACT");
  obj_event_manager& m = f.start();
  trophyGlobals().trophies = std::vector<double>{3, 4};
  // The stand-in's account has nothing unlocked: its reply empties the list.
  m.load_trophies(1);
  EXPECT_EQ(f.journal().trophyPad, 1);
  f.step(5);
  EXPECT_TRUE(unlockedGlobal().empty());

  engine::AsyncEvent reply{engine::AsyncKind::Social, {{"id", engine::kTrophyStateReplyId}, {"succeeded", 1.0}}};
  for (int i = 0; i < kTrophyCount; ++i) reply.data["trophy_data_unlocked_" + std::to_string(i)] = i == 7 ? 1.0 : 0.0;
  m.onAsync(reply);
  EXPECT_EQ(unlockedGlobal(), (std::vector<double>{7}));
  EXPECT_TRUE(m.trophies_enabled);

  // A failed reply leaves the list as it was.
  m.onAsync({engine::AsyncKind::Social, {{"id", engine::kTrophyStateReplyId}, {"succeeded", 0.0}}});
  EXPECT_EQ(unlockedGlobal(), (std::vector<double>{7}));

  // All of them unlocked: nothing more to report.
  for (int i = 0; i < kTrophyCount; ++i) reply.data["trophy_data_unlocked_" + std::to_string(i)] = 1.0;
  m.onAsync(reply);
  EXPECT_EQ(unlockedGlobal().size(), static_cast<std::size_t>(kTrophyCount));
  EXPECT_FALSE(m.trophies_enabled);
  m.trigger_event(kEventTrophy, 23, 939);
  EXPECT_EQ(global().flag[939], 0);
}

TEST(TrophyManager, BadReportsAreIgnored) {
  TrophyGame f("ps4", "PLACE_CONTACT");
  obj_event_manager& m = f.start();
  m.trigger_event(kEventTrophy, 30);
  m.trigger_event(kEventTrophy, -1);
  m.trigger_event(kEventTrophy, 2.5);
  m.trigger_event(kEventTrophy, 14, 1e9);  // no such flag: the trophy still counts
  m.trigger_event(7, 14);
  EXPECT_EQ(m.trophies_queue, (std::vector<double>{14}));
}

}  // namespace
}  // namespace korvanith::trophy_test
