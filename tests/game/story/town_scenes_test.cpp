// The town's evening scenes: the shelter's mix held within full volume, the
// police window, the mascot taking off the costume, the townsperson's call
// once she has talked, Dorodo's answers to the 3rd, 6th and 9th flush of a
// visit, and Rezore noticing Dava in the alley once a story.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "frame/audio/sound_ref.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/light/town/town_scenes.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using scene_test::StoryGame;

struct MixCase {
  const char* name;
  double y, song, hum;
};

// Named in the test output by the case name alone.
void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class ShelterMixAt : public ::testing::TestWithParam<MixCase> {};

TEST_P(ShelterMixAt, StaysWithinFullVolume) {
  const ShelterMix m = shelterMix(GetParam().y);
  EXPECT_DOUBLE_EQ(m.song, GetParam().song);
  EXPECT_DOUBLE_EQ(m.hum, GetParam().hum);
}

INSTANTIATE_TEST_SUITE_P(Places, ShelterMixAt,
                         ::testing::Values(MixCase{"above_the_fade", 419, 1, 0}, MixCase{"fade_top_capped", 420, 1, 0},
                                           MixCase{"fade_half", 820, 0.5, 0}, MixCase{"song_silent", 1020, 0, 0},
                                           MixCase{"hum_half", 1250, 0, 0.5}, MixCase{"hum_full", 1400, 0, 1},
                                           MixCase{"hum_capped", 1600, 0, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ShelterSound, StartsTheHumSilentAndMixesByDavasPlace) {
  StoryGame g("room_town_shelter", "en", [] { global().plot = 251; });
  auto* shelter = g.game().world().first<obj_town_shelter_event>();
  ASSERT_NE(shelter, nullptr);
  g.play(2);
  EXPECT_EQ(shelter->vol, 1);
  EXPECT_EQ(shelter->vol2, 0);
  bool hum = false;
  for (const Json& j : traced(g.trace(), "sound"))
    hum = hum || (j.value("name", "") == "snd_shelter_hum" && j.value("action", "") == "play");
  EXPECT_TRUE(hum);

  // The room runs deep enough to walk the whole mix: the song gone below
  // y 1020, the hum full from y 1400.
  const engine::Audio& audio = *g.game().audio();
  const auto gainOf = [&](double sound) { return audio.gain(SoundRef(sound).voice()); };
  ASSERT_TRUE(g.walkTo(150, 1030));
  EXPECT_EQ(shelter->vol, 0);
  EXPECT_EQ(gainOf(global().currentsong[1]), 0) << "the song silent";
  ASSERT_TRUE(g.walkTo(150, 1410));
  EXPECT_EQ(shelter->vol2, 1);
  EXPECT_EQ(gainOf(shelter->dk), 1) << "the hum at full volume";
}

obj_town_event* townEvent(StoryGame& g) { return g.game().world().first<obj_town_event>(); }

bool shown(const StoryGame& g, const std::string& key) {
  const std::vector<std::string> pages = g.pages();
  return std::find(pages.begin(), pages.end(), key) != pages.end();
}

TEST(TownEvent, ThePoliceWindowOpensAndSpeaksThenLetsDavaGo) {
  StoryGame g("room_town_south", "en", [] { global().plot = 251; });
  obj_town_event* t = townEvent(g);
  ASSERT_NE(t, nullptr);
  t->con = 50;
  g.play(5);
  EXPECT_EQ(global().interact, 1);
  ASSERT_TRUE(g.playUntil([&] { return t->con == 55; }, 600));
  EXPECT_TRUE(shown(g, "obj_town_event_52_0"));
  EXPECT_EQ(global().interact, 0);
  engine::Instance* window = g.game().world().find(t->policewindow);
  ASSERT_NE(window, nullptr);
  EXPECT_NEAR(window->image_index, 2.8, 0.11);
}

TEST(TownEvent, TheMascotBecomesZovevidirozBesideItsPlace) {
  StoryGame g("room_town_mid", "en", [] { global().plot = 251; });
  obj_town_event* t = townEvent(g);
  ASSERT_NE(t, nullptr);
  const double mx = t->x, my = t->y;
  t->con = 20;
  ASSERT_TRUE(g.playUntil([&] { return t->con == 28; }, 900));
  EXPECT_EQ(global().interact, 0);
  auto* z = g.game().world().find<obj_npc_room>(t->bnpc);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->x, mx + 8);
  EXPECT_EQ(z->sprite_index, g.game().sprites().get("spr_npc_zovevidiroz"));
  EXPECT_EQ(z->y, my + 4);
  g.game().world().with<obj_npc_room_animated>(
      [&](obj_npc_room_animated& m) { EXPECT_NE(m.sprite_index, g.game().sprites().get("spr_npc_icemascot1")); });
}

TEST(TownEvent, TheTownspersonCallsAfterDavaOnceWhenHeLeavesHerStretch) {
  StoryGame g("room_town_mid", "en", [] {
    global().plot = 251;
    global().flag[flags::kSquareTalked] = 1;
  });
  obj_town_event* t = townEvent(g);
  ASSERT_NE(t, nullptr);
  obj_mainchara* p = g.dava();
  p->x = 1100;
  p->y = 100;
  t->con = 70;
  g.play(10);
  EXPECT_EQ(global().interact, 0);
  p->x = 1000;  // left of the stretch and below it: facing up wins
  p->y = 130;
  g.play(1);
  EXPECT_EQ(global().interact, 1);
  EXPECT_EQ(global().facing, 2);
  ASSERT_TRUE(g.playUntil([&] { return t->con == 72; }, 900));
  EXPECT_EQ(global().flag[flags::kSquareTalked], 2);
  EXPECT_EQ(global().interact, 0);
}

TEST(TownEvent, DorodoAnswersTheThirdSixthAndNinthFlushOfAVisitOnly) {
  StoryGame g("room_dorbathroom", "en", [] { global().plot = 251; });
  obj_town_event* t = townEvent(g);
  ASSERT_NE(t, nullptr);
  std::vector<double> answered;
  for (int flush = 1; flush <= 10; ++flush) {
    const std::size_t before = g.pages().size();
    t->con = 60;
    ASSERT_TRUE(g.playUntil([&] { return t->con == 64; }, 900)) << flush;
    const std::vector<std::string> pages = g.pages();
    for (std::size_t i = before; i < pages.size(); ++i)
      if (pages[i].rfind("obj_town_event_69", 0) == 0) {
        answered.push_back(flush);
        break;
      }
    EXPECT_EQ(global().interact, 0) << flush;
  }
  EXPECT_EQ(answered, (std::vector<double>{3, 6, 9}));
}

// The flush's line is the light world's plain text, not the dark world's
// larger narrator, which runs off the box.
TEST(TownEvent, TheFlushSpeaksInTheLightWorldsPlainStyle) {
  StoryGame g("room_dorbathroom", "en", [] { global().plot = 251; });
  obj_town_event* t = townEvent(g);
  ASSERT_NE(t, nullptr);
  t->con = 60;
  ASSERT_TRUE(g.playUntil([&] { return t->con >= 62; }, 60));
  EXPECT_EQ(global().typer, 5);
  EXPECT_EQ(global().fc, 0);
}

class RezoreAlley : public ::testing::TestWithParam<std::string> {};

TEST_P(RezoreAlley, NoticesDavaOnceAndTalks) {
  StoryGame g("room_rezorealley", GetParam(), [] { global().plot = 251; });
  ASSERT_NE(g.game().world().first<obj_rezorealley_event>(), nullptr);
  g.stopWhenHeld = true;
  EXPECT_FALSE(g.walkTo(g.dava()->x, 150, false));
  ASSERT_TRUE(g.playUntil([] { return global().flag[flags::kRezoreTalked] == 1; }, 900));
  EXPECT_EQ(global().interact, 0);
  EXPECT_TRUE(shown(g, "obj_rezorealley_event_3_6"));
  auto* rezore = g.game().world().first<obj_npc_facing>();
  ASSERT_NE(rezore, nullptr);
  EXPECT_EQ(rezore->dfacing, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, RezoreAlley, ::testing::Values("en", "ja"), [](const auto& p) { return p.param; });

TEST(RezoreAlley, IsGoneOnceSheHasTalked) {
  StoryGame g("room_rezorealley", "en", [] {
    global().plot = 251;
    global().flag[flags::kRezoreTalked] = 1;
  });
  g.play(1);
  EXPECT_EQ(g.game().world().first<obj_rezorealley_event>(), nullptr);
}

}  // namespace
}  // namespace korvanith
