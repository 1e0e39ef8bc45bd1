// One door transition as the trace tells it: the fade-outs stacked frame by
// frame, the song fading and freed, the room change on the door's frame with
// its entrance, the fade-in carried across and the next room's song.
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "engine/trace/trace.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/doors/door_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith {
namespace {

using namespace door_test;
using namespace trace_test;

// The index of the first line of `event` about `about` in the whole trace.
std::size_t indexOf(const std::vector<Json>& all, const std::string& event, const std::string& about) {
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]["event"] == event && (all[i].value("object", all[i].value("to", std::string())) == about))
      return i;
  return all.size();
}

TEST(DoorTrace, AMusicFadeDoorFrameByFrame) {
  DoorGame g;
  g.room("room_dorhouse", "inst obj_musicer_darkcliff 0 0\n" + doorUnderPlayer("obj_doorX_musfade"));
  g.room("room_town_davayard", "inst obj_musicer_darkcastle 0 0\n" + std::string(DoorGame::kArrivals));
  global().flag[flags::kMusicVolume] = 1;
  std::ostringstream out;
  g.game().trace().open(out);
  g.start("room_dorhouse");
  g.step(30);
  const std::string text = out.str();

  // The first room, then the change at the end of frame 15: the door's
  // alarm of 15 frames, armed by the touch in frame 0.
  const std::vector<Json> rooms = traced(text, "room");
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0], Json::parse(R"({"frame":0,"event":"room","from":"","to":"room_dorhouse","entrance":0})"));
  EXPECT_EQ(rooms[1], Json::parse(R"({"frame":15,"event":"room","from":"room_dorhouse",)"
                                  R"("to":"room_town_davayard","entrance":24})"));

  // One fade-out for every frame of touch, the frame of the change included.
  std::vector<int> touchFrames(16);
  std::iota(touchFrames.begin(), touchFrames.end(), 0);
  EXPECT_EQ(framesOf(traced(text, "create", "obj_fadeout")), touchFrames);
  EXPECT_TRUE(traced(text, "destroy", "obj_fadeout").empty());  // they end with their room, unasked

  // The fade-in is made in the old room just before the change and ends
  // by itself twelve frames into the new one.
  const std::vector<Json> all = traceLines(text);
  EXPECT_EQ(framesOf(traced(text, "create", "obj_persistentfadein")), std::vector<int>{15});
  EXPECT_LT(indexOf(all, "create", "obj_persistentfadein"), indexOf(all, "room", "room_town_davayard"));
  EXPECT_EQ(framesOf(traced(text, "destroy", "obj_persistentfadein")), std::vector<int>{27});

  // The cliff song: started with the room at its pitch and volume, faded
  // towards silence over 14 frames at every touch, freed in frame 14; the
  // castle song starts as the next room begins.
  const std::vector<Json> song = traced(text, "sound", "creepylandscape.ogg");
  std::vector<Json> plays, fades, stops;
  for (const Json& j : song) {
    if (j["action"] == "play") plays.push_back(j);
    if (j["action"] == "gain" && j["frames"] == 14) fades.push_back(j);
    if (j["action"] == "stop") stops.push_back(j);
  }
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]["frame"], 0);
  EXPECT_EQ(plays[0]["music"], true);
  EXPECT_DOUBLE_EQ(plays[0]["pitch"].get<double>(), 0.95);
  EXPECT_DOUBLE_EQ(plays[0]["gain"].get<double>(), 0.5);
  std::vector<int> fadeFrames(14);
  std::iota(fadeFrames.begin(), fadeFrames.end(), 0);
  EXPECT_EQ(framesOf(fades), fadeFrames);
  for (const Json& f : fades) EXPECT_EQ(f["gain"], 0);
  EXPECT_EQ(framesOf(stops), std::vector<int>{14});
  const std::vector<Json> next = traced(text, "sound", "creepydoor.ogg");
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next[0]["frame"], 15);
  EXPECT_GT(indexOf(all, "create", "obj_musicer_darkcastle"), indexOf(all, "room", "room_town_davayard"));
}

}  // namespace
}  // namespace korvanith
