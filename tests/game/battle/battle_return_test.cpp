// The end of a battle over a field room: the marker copies fly back, the
// leader and the followers stand where they were, the player is free again
// and the field song comes back, each as `specialbattle` says.
#include <gtest/gtest.h>

#include "battle/battle_end.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/tables/encounter_table.hpp"
#include "battle/turn_scripts.hpp"
#include "engine/audio/audio.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "tests/game/followers/follower_fixture.hpp"

namespace korvanith::battle_test {
namespace {

struct ReturnCase {
  const char* name;
  double specialbattle;
  bool markers, freesPlayer, leaderAtHeroPlace;
};

void PrintTo(const ReturnCase& c, std::ostream* out) { *out << c.name; }

class BattleReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(BattleReturn, GivesTheFieldBack) {
  const ReturnCase& c = GetParam();
  follower_test::FollowerGame f(2);
  f.startAt(300, 400);
  f.step(3);
  GameState& g = global();
  obj_mainchara& leader = f.player();
  obj_caterpillarchara* zared = f.follower(0);
  ASSERT_NE(zared, nullptr);
  const double followerX = zared->x, followerY = zared->y;

  // As the way into battle starts one: the field song paused, the party
  // hidden and held, the battle song and the background.
  g.currentsong[0] = snd_init("forest.ogg");
  g.currentsong[1] = mus_loop(g.currentsong[0]);
  g.batmusic[0] = snd_init("castletown_empty.ogg");
  g.flag[flags::kBattleSong] = 1;
  g.specialbattle = c.specialbattle;
  g.interact = 2;
  leader.cutscene = 1;
  leader.visible = false;
  zared->visible = false;
  snd_pause(g.currentsong[1]);
  scr_encountersetup(1);
  f.game().world().create<obj_battleback>(0, 0);
  f.game().world().create<obj_battlecontroller>(0, 0);
  engine::Audio* audio = gameAudio();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->isPlaying(SoundRef(g.batmusic[1]).voice()));
  f.step(12);

  g.tension = 120;
  battleController()->skipvictory = 1;
  scr_wincombat();
  bool sawMarkers = false;
  for (int i = 0;
       i < 200 && (f.game().world().exists<obj_battlecontroller>() || f.game().world().exists<obj_endbattle>()); ++i) {
    f.step();
    sawMarkers |= f.game().world().exists<obj_endbattle>() && f.game().world().exists<obj_marker>();
  }
  ASSERT_FALSE(f.game().world().exists<obj_endbattle>());
  EXPECT_EQ(sawMarkers, c.markers);
  EXPECT_FALSE(f.game().world().exists<obj_marker>()) << "the markers are gone";
  EXPECT_EQ(g.fighting, 0);
  EXPECT_EQ(g.tension, 0);
  EXPECT_TRUE(leader.visible);
  EXPECT_TRUE(zared->visible);
  EXPECT_EQ(g.interact, c.freesPlayer ? 0 : 2);
  EXPECT_EQ(leader.cutscene, engine::req(c.specialbattle, 3) ? 1 : 0);
  if (c.leaderAtHeroPlace) {
    EXPECT_EQ(leader.x, g.heromakex[0]);
  } else {
    EXPECT_EQ(leader.x, 300);
    EXPECT_EQ(leader.y, 400);
    EXPECT_EQ(zared->x, followerX);
    EXPECT_EQ(zared->y, followerY);
  }
  EXPECT_EQ(f.game().roomName(), "room_dark1");

  // The battle song is freed and the field song fades back in over 20 frames.
  EXPECT_FALSE(audio->streamOpen(SoundRef(g.batmusic[0]).stream()));
  const engine::VoiceId field = SoundRef(g.currentsong[1]).voice();
  EXPECT_FALSE(audio->isPaused(field));
  EXPECT_LT(audio->gain(field), 0.5);
  f.step(21);
  EXPECT_DOUBLE_EQ(audio->gain(field), 1);

  // The background fades out and goes.
  f.step(12);
  EXPECT_FALSE(f.game().world().exists<obj_battleback>());
}

INSTANTIATE_TEST_SUITE_P(Specialbattle, BattleReturn,
                         ::testing::Values(ReturnCase{"ordinary", 0, true, true, false},
                                           ReturnCase{"scene_keeps_control", 3, true, false, false},
                                           ReturnCase{"party_stays_where_heroes_stood", 2, false, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith::battle_test
