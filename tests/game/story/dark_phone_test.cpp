// The phone in the dark world: it rings 200 frames with the song paused,
// then cuts the first line for its own and ends on its 241st step; with no
// song playing nothing is resumed.
#include <gtest/gtest.h>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/night/obj_darkphone_event.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using scene_test::StoryGame;

TEST(DarkPhone, RingsThenCutsTheFirstLineForItsOwnAndEnds) {
  StoryGame g("room_castle_front", "en", [] { global().plot = 40; });
  GameState& s = global();
  s.currentsong[0] = snd_init("castletown_empty.ogg");
  s.currentsong[1] = mus_loop(s.currentsong[0]);
  auto* phone = g.game().world().create<obj_darkphone_event>(0, 0);
  const engine::InstanceId id = phone->id;
  g.step(40);
  EXPECT_EQ(s.interact, 1);
  g.step(2);
  EXPECT_TRUE(snd_is_playing("snd_phone_ring"));
  EXPECT_EQ(phone->sndplay, 1);
  g.step(197);
  EXPECT_TRUE(g.alive(id));
  g.step(2);
  EXPECT_FALSE(g.alive(id));
  EXPECT_FALSE(snd_is_playing("snd_phone_ring"));
  EXPECT_EQ(s.interact, 6);
  EXPECT_TRUE(d_ex());
  EXPECT_EQ(s.msg[0], scr_zq_get_lang_string("obj_darkphone_event_4_0"));
}

TEST(DarkPhone, WithNoSongPlayingResumesNothing) {
  StoryGame g("room_castle_front", "en", [] { global().plot = 40; });
  snd_free_all();
  auto* phone = g.game().world().create<obj_darkphone_event>(0, 0);
  g.step(42);
  EXPECT_EQ(phone->sndplay, 0);
  g.step(200);
  EXPECT_EQ(global().interact, 6);
}

}  // namespace
}  // namespace korvanith
