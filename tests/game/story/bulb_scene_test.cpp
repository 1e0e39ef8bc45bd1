// The bulb under the school yard: it wakes for 200 frames of standing on its
// spot and not before, glows, rises, talks and sinks back, once a story;
// walking away drains the count, a held Dava adds nothing, and a mood it has
// no face for keeps the face it had.
#include <gtest/gtest.h>

#include <string>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/town/obj_bulb_event.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using scene_test::StoryGame;

// Tests two objects that work together: the spot, which counts the frames Dava stands on it, and
// the body, which goes from hidden through glowing and rising to sinking. The long test follows a
// whole meeting and reads the flags the answers leave; the shorter ones take the count, the
// once-only rule and the face on their own. Dava is put on the spot by setting his position, so no
// walking frames enter the counts.
constexpr const char* kYard = "room_town_school";
// Where Dava stands on the bulb's spot, just left of where it rises.
constexpr double kOnTheSpotX = 395, kOnTheSpotY = 85;

obj_bulb_event* spot(StoryGame& g) { return g.game().world().first<obj_bulb_event>(); }
obj_bulbbody* body(StoryGame& g) { return g.game().world().first<obj_bulbbody>(); }
void standOnTheSpot(StoryGame& g) {
  g.dava()->x = kOnTheSpotX;
  g.dava()->y = kOnTheSpotY;
}

struct Talk {
  const char* name;
  const char* lang;
  double answer;                       // the same answer at every question
  double meeting, calls, named, mood;  // the flags it leaves; the mood of its last page
};
void PrintTo(const Talk& t, std::ostream* os) { *os << t.name; }

class BulbTalk : public ::testing::TestWithParam<Talk> {};

TEST_P(BulbTalk, WakesAfter200FramesOnItsSpotRisesTalksAndSinksOnce) {
  const Talk& t = GetParam();
  // The lambda sets the plot as part of the game's setup, ahead of the first frame played.
  StoryGame g(kYard, t.lang, [] { global().plot = 251; });
  ASSERT_NE(spot(g), nullptr);
  obj_bulbbody* b = body(g);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x, 460);
  EXPECT_EQ(b->y, 120);
  standOnTheSpot(g);
  g.play(200);
  EXPECT_EQ(global().flag[flags::kBulbMeeting], 0) << "200 frames on the spot, not yet";
  // These numbers fit a count that loses one a frame and gains two on contact. The first frame has
  // nothing to lose and ends at 2, the second at 3, the 200th at 201; the next frame's loss brings
  // it to the 200 that wakes the bulb.
  EXPECT_EQ(spot(g)->bulbcount, 201) << "200 drained by one a frame, and this frame's contact";
  g.play(1);
  EXPECT_EQ(global().flag[flags::kBulbMeeting], 1) << "the frame after finds 200";
  EXPECT_EQ(global().interact, 1);
  EXPECT_EQ(global().facing, 1);
  g.play(10);
  EXPECT_EQ(b->on, obj_bulbbody::kGlow);
  g.play(50);
  EXPECT_EQ(b->on, obj_bulbbody::kRising);
  // The height grows by half a unit a frame on average: 126 frames give 63.
  g.play(126);
  EXPECT_EQ(b->bulbh, 63) << "full height after 126 frames";
  g.answer = t.answer;
  ASSERT_TRUE(g.playUntil([&] { return engine::req(b->on, obj_bulbbody::kSinking); }, 3000));
  EXPECT_EQ(global().flag[flags::kBulbMeeting], t.meeting);
  EXPECT_EQ(global().flag[flags::kBulbCallsDava], t.calls);
  EXPECT_EQ(global().flag[flags::kBulbName], t.named);
  EXPECT_EQ(global().flag[flags::kTextMood], t.mood);
  EXPECT_EQ(global().interact, 1) << "held while it sinks";
  // The check asks the world instead of reading `b`, because the body is destroyed here and `b`
  // must not be used afterwards.
  ASSERT_TRUE(g.playUntil([&] { return !g.game().world().exists<obj_bulbbody>(); }, 151));
  EXPECT_FALSE(g.game().world().exists<obj_bulb_event>());
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(global().facing, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, BulbTalk,
                         ::testing::Values(Talk{"FriendsInEnglish", "en", 0, 2, 1, 1, 5},
                                           Talk{"FriendsInJapanese", "ja", 0, 2, 1, 1, 5},
                                           Talk{"TurnedAwayInEnglish", "en", 1, 3, 0, 0, 1},
                                           Talk{"TurnedAwayInJapanese", "ja", 1, 3, 0, 0, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BulbSpot, WalkingAwayDrainsTheCountAndAHeldDavaAddsNothing) {
  StoryGame g(kYard, "en", [] { global().plot = 251; });
  standOnTheSpot(g);
  g.play(150);
  EXPECT_EQ(spot(g)->bulbcount, 151);
  // Off the spot only the loss is left: 151 - 100 = 51.
  g.dava()->x = 200;
  g.play(100);
  EXPECT_EQ(spot(g)->bulbcount, 51);
  standOnTheSpot(g);
  // Dava stands on the spot again, but while `interact` is 1 his contact adds nothing, so 51
  // frames take the count exactly to 0.
  global().interact = 1;
  g.play(51);
  EXPECT_EQ(spot(g)->bulbcount, 0);
  global().interact = 0;
  // From 0, 199 frames bring the count to 200, still short of the 201 that the waking frame needs
  // to start from. Anything left over from before would wake the bulb here.
  g.play(199);
  EXPECT_EQ(global().flag[flags::kBulbMeeting], 0) << "the count starts again from nothing";
}

TEST(BulbSpot, NeverRisesAgainOnceMet) {
  StoryGame g(kYard, "en", [] {
    global().plot = 251;
    global().flag[flags::kBulbMeeting] = 2;
  });
  standOnTheSpot(g);
  // Twice the 200 frames that would wake it on a first meeting.
  g.play(400);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(body(g)->on, obj_bulbbody::kHidden);
  EXPECT_EQ(spot(g)->con, 0);
}

TEST(BulbBody, AMoodWithoutAFaceKeepsTheFaceItHad) {
  StoryGame g(kYard, "en", [] { global().plot = 251; });
  obj_bulbbody* b = body(g);
  // Setting the state directly shows the face without the 200 frames of waiting.
  b->on = obj_bulbbody::kRising;
  global().flag[flags::kTextMood] = 3;
  g.play(2);
  const double three = g.game().sprites().get("spr_bulb_mood3");
  EXPECT_EQ(b->face, three);
  global().flag[flags::kTextMood] = 8;
  g.play(2);
  EXPECT_EQ(b->face, three);
  // A mood that has a face must still change it after one that had none, so the kept face is not
  // stuck.
  global().flag[flags::kTextMood] = 5;
  g.play(2);
  EXPECT_EQ(b->face, g.game().sprites().get("spr_bulb_mood5"));
}

}  // namespace
}  // namespace korvanith
