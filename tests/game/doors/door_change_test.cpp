// Doors that go along the room order: the frame of the room change, the
// entrance code, the landing marker, and the overlays that fade the screen
// out and back in around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/real.hpp"
#include "engine/input/input.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/field_kinds.hpp"
#include "tests/game/doors/door_fixture.hpp"

namespace korvanith {
namespace {

using namespace door_test;

// Field bullets that the doors switch off.
class obj_test_doorbullet : public obj_overworldbulletparent {
  ENGINE_OBJECT(obj_test_doorbullet, obj_overworldbulletparent)
};
ENGINE_REGISTER_OBJECT(obj_test_doorbullet);

// Around room_town_church (index 11) of the real order, rooms 8 to 14.
constexpr int kBase = 11;

TEST(DoorChange, OrderDoorsMoveAlongTheRoomOrderOnTheirFrame) {
  struct Case {
    const char* door;
    int step;
    double entrance;
    const char* marker;
    int frames;  // from the touch (frame 0) to the frame of the change
  };
  const Case cases[] = {
      {"obj_doorA", 1, 1, "obj_markerA", 8},   {"obj_doorA_musfade", 1, 1, "obj_markerA", 15},
      {"obj_doorB", -1, 2, "obj_markerB", 8},  {"obj_doorB_musfade", -1, 2, "obj_markerB", 15},
      {"obj_doorC", 2, 4, "obj_markerC", 8},   {"obj_doorC_musfade", 2, 4, "obj_markerC", 15},
      {"obj_doorD", -2, 5, "obj_markerD", 8},  {"obj_doorD_musfade", -2, 5, "obj_markerD", 15},
      {"obj_doorE", 3, 6, "obj_markerE", 8},   {"obj_doorF", -3, 7, "obj_markerF", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door);
    DoorGame g;
    const std::string base = g.game().roomOrder().entry(kBase).name;
    const std::string target = g.game().roomOrder().entry(kBase + c.step).name;
    g.room(base, doorUnderPlayer(c.door));
    g.arrivalRoom(target);
    g.start(base);
    g.step();  // frame 0: the touch
    EXPECT_DOUBLE_EQ(global().interact, 3);
    EXPECT_EQ(g.count<obj_fadeout>(), 1);
    g.step(c.frames - 1);  // frames 1 to the one before the change
    EXPECT_EQ(g.roomName(), base);
    EXPECT_DOUBLE_EQ(global().entrance, 0);
    EXPECT_EQ(g.count<obj_fadeout>(), c.frames);  // one more each frame of touch
    g.step();  // the frame of the change
    ASSERT_EQ(g.roomName(), target);
    EXPECT_DOUBLE_EQ(global().entrance, c.entrance);
    EXPECT_DOUBLE_EQ(global().interact, 0);
    ASSERT_NE(g.player(), nullptr);
    EXPECT_DOUBLE_EQ(g.player()->x, arrivalX(c.marker));
    EXPECT_DOUBLE_EQ(g.player()->y, 300);
    EXPECT_EQ(g.count<obj_fadeout>(), 0);
    EXPECT_EQ(g.count<obj_persistentfadein>(), 1);
    EXPECT_TRUE(g.log().empty()) << g.log().front();
  }
}

// Frame by frame through door A: the stacked fade-outs, the persistent
// fade-in carried over the change, and a player free from the first frame
// of the new room.
TEST(DoorChange, FadeAlphasByFrame) {
  DoorGame g;
  const auto& order = g.game().roomOrder();
  const std::string base = order.entry(kBase).name, next = order.entry(kBase + 1).name;
  g.room(base, doorUnderPlayer("obj_doorA"));
  g.arrivalRoom(next, 800, 600);
  g.start(base);
  for (int frame = 0; frame < 8; ++frame) {
    g.step();
    std::vector<double> alphas;
    g.game().world().with<obj_fadeout>([&](obj_fadeout& f) { alphas.push_back(f.image_alpha); });
    ASSERT_EQ(alphas.size(), static_cast<size_t>(frame + 1));
    for (size_t i = 0; i < alphas.size(); ++i)
      EXPECT_NEAR(alphas[i], 0.08 * static_cast<double>(frame + 1 - static_cast<int>(i)), 1e-9) << "frame " << frame;
  }
  g.step();  // frame 8: the change; the fade-in was drawn once in the old room
  ASSERT_EQ(g.roomName(), next);
  auto* fade = g.game().world().first<obj_persistentfadein>();
  ASSERT_NE(fade, nullptr);
  EXPECT_NEAR(fade->image_alpha, 0.92, 1e-9);
  // Resized to the new room at its start.
  EXPECT_DOUBLE_EQ(fade->length, 10 + 800 / 4);
  EXPECT_DOUBLE_EQ(fade->height, 10 + 600 / 4);
  const engine::InstanceId id = fade->id;
  const double startX = g.player()->x;
  g.game().input()->setKey(39, true);  // right
  for (int frame = 9; frame <= 19; ++frame) {
    g.step();
    auto* f = g.game().world().find<obj_persistentfadein>(id);
    ASSERT_NE(f, nullptr) << "frame " << frame;
    EXPECT_NEAR(f->image_alpha, 1 - 0.08 * (frame - 7), 1e-9) << "frame " << frame;
  }
  EXPECT_GT(g.player()->x, startX);  // walking while the room fades in
  g.step();  // frame 20: its 13th drawn frame takes it below 0
  EXPECT_EQ(g.game().world().find(id), nullptr);
}

TEST(DoorChange, OneFrameOfTouchStillChangesRoom) {
  DoorGame g;
  const auto& order = g.game().roomOrder();
  const std::string base = order.entry(kBase).name, next = order.entry(kBase + 1).name;
  g.room(base, doorUnderPlayer("obj_doorA"));
  g.arrivalRoom(next);
  g.start(base);
  g.step();
  g.game().world().first<obj_doorA>()->x = 600;  // the touch ends
  g.step(7);
  EXPECT_EQ(g.count<obj_fadeout>(), 1);
  EXPECT_DOUBLE_EQ(global().interact, 3);
  g.step();
  EXPECT_EQ(g.roomName(), next);
}

// Door A stops the field bullets at every touch; door B when it leaves.
TEST(DoorChange, FieldBulletsStop) {
  struct Case {
    const char* door;
    int step;
    double activeAfterTouch;
  };
  for (const Case& c : {Case{"obj_doorA", 1, 0}, Case{"obj_doorB", -1, 1}, Case{"obj_doorC", 2, 1}}) {
    SCOPED_TRACE(c.door);
    DoorGame g;
    const auto& order = g.game().roomOrder();
    const std::string base = order.entry(kBase).name;
    // The room persists so that the bullet can be read after the change.
    g.room(base, "persistent true\ninst obj_test_doorbullet 400 400\n" + doorUnderPlayer(c.door));
    g.arrivalRoom(order.entry(kBase + c.step).name);
    g.start(base);
    auto* bullet = g.game().world().first<obj_test_doorbullet>();
    const engine::InstanceId id = bullet->id;
    g.step();
    EXPECT_DOUBLE_EQ(bullet->active, c.activeAfterTouch);
    bullet->active = 1;
    g.step(7);
    EXPECT_DOUBLE_EQ(bullet->active, c.activeAfterTouch);
    bullet->active = 1;
    g.step();  // leaving
    g.game().gotoRoom(base);
    g.step();
    auto* back = g.game().world().find<obj_test_doorbullet>(id);
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->active, std::string(c.door) == "obj_doorC" ? 1 : 0);
  }
}

TEST(Fades, OverlaysByFrame) {
  DoorGame g;
  g.room("room_town_church", "inst obj_mainchara 100 100\n", 400, 320);
  g.room("room_graveyard", "inst obj_mainchara 100 100\n");
  g.start("room_town_church");
  auto& world = g.game().world();
  auto* out = world.create<obj_fadeout>(0, 0);
  auto* in = world.create<obj_fadein>(0, 0);
  EXPECT_EQ(std::make_pair(out->x, out->y), std::make_pair(-20.0, -20.0));
  EXPECT_DOUBLE_EQ(out->length, 10 + 400 / 4);
  EXPECT_DOUBLE_EQ(out->height, 10 + 320 / 4);
  EXPECT_EQ(out->image_blend, 0u);
  EXPECT_DOUBLE_EQ(out->image_alpha, 0);
  EXPECT_DOUBLE_EQ(in->image_alpha, 1);
  const engine::InstanceId outId = out->id, inId = in->id;
  g.step(12);
  EXPECT_NEAR(out->image_alpha, 0.96, 1e-9);
  ASSERT_NE(world.find(inId), nullptr);
  EXPECT_NEAR(in->image_alpha, 0.04, 1e-9);
  g.step();
  EXPECT_EQ(world.find(inId), nullptr);  // clear on its 13th drawn frame
  g.step(30);
  ASSERT_NE(world.find(outId), nullptr);  // a fade-out holds the black
  EXPECT_GT(out->image_alpha, 1);

  // Only the persistent fade-in lives through a room change.
  world.create<obj_fadein>(0, 0);
  const engine::InstanceId keep = world.create<obj_persistentfadein>(0, 0)->id;
  g.game().gotoRoom("room_graveyard");
  g.step();
  EXPECT_EQ(g.count<obj_fadeout>(), 0);
  EXPECT_EQ(g.count<obj_fadein>(), 0);
  EXPECT_NE(world.find(keep), nullptr);

  EXPECT_DOUBLE_EQ(fadeoutSpeed(engine::OsType::MacOs), 0.14);
  EXPECT_DOUBLE_EQ(fadeoutSpeed(engine::OsType::Linux), 0.08);
  EXPECT_DOUBLE_EQ(fadeoutSpeed(engine::OsType::Windows), 0.08);
}

}  // namespace
}  // namespace korvanith
