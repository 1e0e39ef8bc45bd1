// Rezore's classroom played: the late arrival from the command line at the
// frames of its steps; the classmate's second answer, given as a player gives
// it, starts the lesson's interruption, whose waits hold between its steps
// and which ends at plot 3 with the way out open; the evening classroom is
// empty; Dorodo's classroom has its props and light.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "dialogue/writer/obj_writer.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/walls.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/readables/readables.hpp"
#include "story/light/classroom/obj_classscene.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kClass = "obj_classscene";

int count(const Json& dump, const std::string& object) {
  int n = 0;
  for (const Json& inst : dump["instances"]) n += inst["object"] == object ? 1 : 0;
  return n;
}

TEST(ClassroomArrival, TheTeacherGreetsTheLateComerAndTheClassGoesToFreePlay) {
  TestSession session("class-arrival");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_rezoreclass", {"plot=0"}, "confirm_every_8.input", 320);
  // The teacher speaks 30 frames in; the door opens once her line is read,
  // Dava walks in 30 frames later for 10 frames, the door shuts, and 30
  // frames on she speaks again; free play follows her three pages.
  const Steps expected = {{2, 29}, {3, 76}, {5, 106}, {7, 116}, {9, 146}};
  EXPECT_EQ(played.steps(kClass), expected);
  EXPECT_EQ(played.global("plot"), 2);
  EXPECT_EQ(played.global("interact"), 0);
  // The doorway is shut by the teacher's readable and a wall block, and the
  // teacher is a character of the room again.
  EXPECT_EQ(count(played.dump, "obj_doorB"), 0);
  bool readable = false, wall = false;
  for (const Json& inst : played.dump["instances"]) {
    readable = readable || (inst["object"] == "obj_readable_room1" && inst["x"] == 244 && inst["y"] == 51);
    wall = wall || (inst["object"] == "obj_solidblock" && inst["x"] == 236 && inst["y"] == 52);
  }
  EXPECT_TRUE(readable);
  EXPECT_TRUE(wall);
  EXPECT_EQ(count(played.dump, "obj_npc_facing"), 7);  // six classmates and the teacher
}

class ClassroomInterruption : public ::testing::Test {
 protected:
  scene_test::StoryGame g{"room_rezoreclass", "en", [] { global().plot = 0; }};
  // Free play, then Dava goes to the classmate in the front row, left, and
  // answers her question with the second option.
  void askedAndAnswered() {
    using namespace gametest::keys;
    ASSERT_TRUE(g.playUntil([] { return global().plot == 2 && global().interact == 0; }, 600));
    ASSERT_TRUE(g.walkTo(240, 58, false));
    ASSERT_TRUE(g.walkTo(82, 58));
    ASSERT_TRUE(g.walkTo(82, 100));
    g.answer = 1;
    g.talkTowards(kLeft);
    const bool asked = g.playUntil([&] { return g.game().world().first<obj_classscene>()->con >= 20; }, 600);
    ASSERT_TRUE(asked);
  }
};

TEST_F(ClassroomInterruption, ZaredBurstsInAndTheLessonEndsWithTheDoorOpen) {
  askedAndAnswered();
  engine::InstanceId teacher = g.game().world().first<obj_classscene>()->rezore;
  // The teacher turns to Zared in the frame the fifth of her seven pages
  // comes up, not before.
  auto pageShown = [&](const std::string& key) {
    const auto p = g.pages();
    return !p.empty() && p.back() == key;
  };
  ASSERT_TRUE(g.playUntil([&] { return pageShown("obj_classscene_55_3"); }, 4000));
  teacher = g.game().world().first<obj_classscene>()->rezore;
  EXPECT_EQ(g.game().world().find(teacher)->sprite_index, g.game().sprites().get("spr_rezored"));
  ASSERT_TRUE(g.playUntil(
      [&] {
        const std::optional<double> shown = scr_getmsgno();
        return shown && *shown >= 4;
      },
      200));
  EXPECT_EQ(g.game().world().find(teacher)->sprite_index, g.game().sprites().get("spr_rezorer"));
  ASSERT_TRUE(g.playUntil([] { return global().plot == 3; }, 2000));
  g.play(5);

  // Between the steps that wait for frames, exactly their frames.
  const Steps s = g.steps(kClass);
  auto at = [&](double con) { return scene_test::enteredAt(s, con); };
  const std::vector<std::pair<double, int>> waits = {{23, 4},  {25, 6},  {27, 50}, {33, 30}, {36, 40},
                                                     {39, 26}, {41, 30}, {44, 20}, {46, 20}, {48, 30},
                                                     {53, 90}, {56, 15}, {58, 50}};
  for (const auto& [from, frames] : waits) EXPECT_EQ(at(from + 2) - at(from), frames) << "after step " << from;
  // Rows that wait for frames and then for a box: at least their frames.
  EXPECT_GE(at(22) - at(20), 2);
  EXPECT_GE(at(31) - at(29), 20);
  EXPECT_GE(at(33) - at(31), 40);

  // The end: the way out is open, the teacher is a character again, and every
  // classmate's talk starts over.
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(global().facing, 0);
  auto placed = [&](auto* kind, double x, double y) {
    using Kind = std::remove_pointer_t<decltype(kind)>;
    int n = 0;
    g.game().world().with<Kind>([&](Kind& i) { n += i.x == x && i.y == y ? 1 : 0; });
    return n;
  };
  EXPECT_EQ(placed(static_cast<obj_doorB*>(nullptr), 242, 51), 1);
  EXPECT_EQ(placed(static_cast<obj_readable_room1*>(nullptr), 244, 51), 0);
  EXPECT_EQ(placed(static_cast<obj_solidblock*>(nullptr), 236, 52), 0);
  int characters = 0, talkedTo = 0;
  g.game().world().with<obj_npc_facing>([&](obj_npc_facing& n) {
    ++characters;
    talkedTo += n.talked > 0 ? 1 : 0;
  });
  EXPECT_EQ(characters, 7);
  EXPECT_EQ(talkedTo, 0);
}

TEST(ClassroomEvening, IsEmptyWithItsWayOutAndItsLight) {
  TestSession session("class-evening");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_rezoreclass", {"plot=3"}, "", 30);
  EXPECT_TRUE(played.steps(kClass).empty());
  EXPECT_EQ(count(played.dump, "obj_npc_facing"), 0);
  EXPECT_EQ(count(played.dump, kClass), 0);
  bool door = false, light = false;
  for (const Json& inst : played.dump["instances"]) {
    door = door || (inst["object"] == "obj_doorB" && inst["x"] == 242 && inst["y"] == 48);
    light = light || (inst["sprite"] == "spr_rezoreclass_sunset" && inst["depth"] == 2000 && inst["x"] == 3);
  }
  EXPECT_TRUE(door);
  EXPECT_TRUE(light);
}

TEST(DorodoClassroom, StandsItsNinePropsAndTheEveningLight) {
  TestSession session("dorodo-class");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_dorodoclass", {"plot=3"}, "", 5);
  int props = 0, light = 0;
  for (const Json& inst : played.dump["instances"]) {
    if (inst["object"] != "obj_marker") continue;
    const std::string sprite = inst["sprite"].get<std::string>();
    props += sprite.rfind("spr_dorodoclass_", 0) == 0 ? 1 : 0;
    light += sprite == "spr_rezoreclass_sunset" && inst["depth"] == 2000 ? 1 : 0;
  }
  EXPECT_EQ(props, 9);
  EXPECT_EQ(light, 1);
}

}  // namespace
}  // namespace korvanith
