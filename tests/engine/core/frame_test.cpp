// The order of a frame, alarms, creation and destruction, and `with`.
#include <gtest/gtest.h>

#include "engine/object/instance.hpp"
#include "tests/engine/core/test_game.hpp"

namespace {

// The game creates the objects, so they have no reference to the test that is running; this
// pointer leads their events to its vector. It is null outside a FrameTest, and note then drops
// the event.
std::vector<std::string>* g_events = nullptr;
void note(const std::string& e) {
  if (g_events) g_events->push_back(e);
}

class obj_probe : public engine::Instance {
  ENGINE_OBJECT(obj_probe, engine::Instance)
 public:
  void onCreate() override { note("create"); }
  void onDestroy() override { note("destroy"); }
  void onBeginStep() override { note("begin"); }
  void onAlarm(int a) override { note("alarm" + std::to_string(a)); }
  void onStep() override { note("step"); }
  void onEndStep() override { note("end"); }
  void onDraw() override { note("draw"); }
  void onDrawGui() override { note("gui"); }
  void onRoomStart() override { note("roomstart"); }
  void onRoomEnd() override { note("roomend"); }
};
ENGINE_REGISTER_OBJECT(obj_probe);

// A door: arms alarm 8 when touched (here: on its first step) and changes
// room when it fires.
class obj_testdoor : public engine::Instance {
  ENGINE_OBJECT(obj_testdoor, engine::Instance)
 public:
  bool touched = false;
  void onStep() override {
    // Arms the alarm once. Without the guard every step would set it back to 8 and it would not
    // run out.
    if (!touched) {
      touched = true;
      // Set during the step, after this frame's alarms have been counted, so the first count falls
      // in the next frame and 8 means eight frames later.
      alarm[8] = 8;
    }
  }
  void onAlarm(int a) override {
    // The room changes at the end of the frame, so the rest of this frame still runs in the old
    // room.
    if (a == 8) game().gotoRoom(1);
  }
};
ENGINE_REGISTER_OBJECT(obj_testdoor);

// A dialogue box: its alarm 1, armed in Create, makes its writer.
class obj_testwriter : public engine::Instance {
  ENGINE_OBJECT(obj_testwriter, engine::Instance)
 public:
  uint64_t bornFrame = 0;
  // Keeps the number of the frame in which Create ran, which tells the test when the box's alarm
  // fired.
  void onCreate() override { bornFrame = game().frame(); }
};
ENGINE_REGISTER_OBJECT(obj_testwriter);

class obj_testbox : public engine::Instance {
  ENGINE_OBJECT(obj_testbox, engine::Instance)
 public:
  void onCreate() override { alarm[1] = 1; }
  void onAlarm(int a) override {
    if (a == 1) game().world().create<obj_testwriter>(x, y);
  }
};
ENGINE_REGISTER_OBJECT(obj_testbox);

// A scene: each step that arms alarm 4 moves on one step when it fires.
class obj_testscene : public engine::Instance {
  ENGINE_OBJECT(obj_testscene, engine::Instance)
 public:
  // At even values the step acts and moves on to an odd one; at odd values it waits until the
  // alarm adds 1. The path is 0, 1, 2, 3, 4 and then 99.
  double con = 0;
  std::vector<uint64_t> reached;
  void onStep() override {
    if (con == 0) {
      con = 1;
      alarm[4] = 5;
    }
    if (con == 2) {
      reached.push_back(game().frame());
      con = 3;
      alarm[4] = 0.5;  // a fraction fires on the next count
    }
    if (con == 4) {
      reached.push_back(game().frame());
      // No branch and no armed alarm is left at this value, so the scene stays finished.
      con = 99;
    }
  }
  void onAlarm(int a) override {
    if (a == 4) con += 1;
  }
};
ENGINE_REGISTER_OBJECT(obj_testscene);

struct FrameTest : ::testing::Test {
  std::vector<std::string> events;
  // The probe's events go into this test's own vector, and TearDown clears the pointer before that
  // vector is destroyed.
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
};

TEST_F(FrameTest, EventsRunInFrameOrder) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* p = game->world().create<obj_probe>(0, 0);
  // Armed between frames, so a value of 1 runs out in the very next step, between begin and step.
  p->alarm[0] = 1;
  // Drops the create event, so that what remains is one frame.
  events.clear();
  game->step();
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "alarm0", "step", "end", "draw", "gui"}));
}

TEST_F(FrameTest, DoorAlarmChangesRoomOnTheEighthFrame) {
  auto game = enginetest::makeGame({"room_a", "room_b"});
  game->start();
  game->world().create<obj_testdoor>(0, 0);
  game->step();  // frame 0: touched, alarm armed
  // These seven frames count the alarm from 8 down to 1, and the room must not change early.
  for (int f = 1; f < 8; ++f) {
    game->step();
    EXPECT_EQ(game->roomIndex(), 0) << "frame " << f;
  }
  game->step();  // frame 8: the alarm fires and the room changes at its end
  EXPECT_EQ(game->roomIndex(), 1);
}

TEST_F(FrameTest, AlarmOneInCreateRunsOnTheNextFrame) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  // Uses up frame 0, so the box is made between frames and its alarm falls in frame 1.
  game->step();  // frame 0
  game->world().create<obj_testbox>(0, 0);
  // Create has only armed the alarm; the writer does not exist until it fires.
  EXPECT_FALSE(game->world().exists<obj_testwriter>());
  game->step();  // frame 1: the alarm fires
  auto* w = game->world().first<obj_testwriter>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->bornFrame, 1u);
}

TEST_F(FrameTest, SceneAlarmFourHandsOverAfterItsFrames) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* s = game->world().create<obj_testscene>(0, 0);
  // Runs well past the last expected change, so an alarm that fired once too often would push con
  // beyond 99.
  for (int f = 0; f < 12; ++f) game->step();
  // Armed on frame 0 with 5: fires on frame 5, so step 2 runs in frame 5;
  // armed with 0.5 there, it fires on frame 6.
  EXPECT_EQ(s->reached, (std::vector<uint64_t>{5, 6}));
  EXPECT_EQ(s->con, 99);
}

TEST_F(FrameTest, AlarmsAtZeroOrBelowNeverFire) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* p = game->world().create<obj_probe>(0, 0);
  p->alarm[2] = 0;
  p->alarm[3] = -5;
  events.clear();
  // Three frames would be enough for a small positive alarm to fire; zero and negative values mean
  // the alarm is off.
  for (int f = 0; f < 3; ++f) game->step();
  EXPECT_EQ(std::count(events.begin(), events.end(), "alarm2"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "alarm3"), 0);
}

TEST_F(FrameTest, DestroyRunsAtOnceAndDeadIdsAreSafe) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* p = game->world().create<obj_probe>(0, 0);
  // Copied before the destroy, because from then on the test reaches the instance by id.
  const engine::InstanceId id = p->id;
  events.clear();
  p->destroy();
  p->destroy();  // a second destroy does nothing
  // Read before any step, so the destroy event ran inside the call and ran once for the two calls.
  EXPECT_EQ(events, (std::vector<std::string>{"destroy"}));
  // The id stops resolving at once, not at the end of the frame; the check after the step shows
  // that it stays so.
  EXPECT_EQ(game->world().find(id), nullptr);
  game->step();
  EXPECT_EQ(game->world().find(id), nullptr);
  // With no live target the callback is not run and the result is false.
  EXPECT_FALSE(game->world().with(id, [](engine::Instance&) { FAIL(); }));
  // New ids never reuse the old one.
  EXPECT_GT(game->world().create<obj_probe>(0, 0)->id, id);
}

TEST_F(FrameTest, WithVisitsChildrenInCreationOrderAndSkipsNewOnes) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* a = game->world().create<obj_probe>(1, 0);
  auto* b = game->world().create<obj_testbox>(2, 0);
  auto* c = game->world().create<obj_probe>(3, 0);
  std::vector<double> seen;
  // The base class matches both kinds of object. Each visit adds a probe that matches too, so
  // without a fixed list of targets the loop would go on feeding itself.
  game->world().with(engine::objectId<engine::Instance>(), [&](engine::Instance& i) {
    seen.push_back(i.x);
    game->world().create<obj_probe>(9, 0);
  });
  EXPECT_EQ(seen, (std::vector<double>{1, 2, 3}));
  // Two probes from the start plus one for each of the three visits; the box does not count as a
  // probe.
  EXPECT_EQ(game->world().count<obj_probe>(), 5);
  // Counted from 0 among probes only, so the box created between a and c is passed over.
  EXPECT_EQ(game->world().nth<obj_probe>(1), c);
  (void)a, (void)b;
}

TEST_F(FrameTest, DeactivatedInstancesGetNoEventsAndHideFromQueries) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* p = game->world().create<obj_probe>(0, 0);
  game->world().deactivateObject(engine::objectId<obj_probe>());
  events.clear();
  game->step();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(game->world().exists<obj_probe>());
  // Even the exact id finds nothing while the instance is inactive, although p is still alive.
  EXPECT_EQ(game->world().find(p->id), nullptr);
  game->world().activateObject(engine::objectId<obj_probe>());
  // Activation brings back the same object, not a new one.
  EXPECT_EQ(game->world().find(p->id), p);
}

class obj_setter : public engine::Instance {
  ENGINE_OBJECT(obj_setter, engine::Instance)
 public:
  void onCreate() override { depth = 10; }
};

TEST_F(FrameTest, CreatorAssignmentsWinOverCreate) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* s = game->world().create<obj_setter>(0, 0);
  // Create has already run inside create(), so this later value replaces its 10.
  s->depth = 20;
  EXPECT_EQ(s->depth, 20);
}

}  // namespace
