// What long story scenes ask of the runtime: alarms armed with worked-out
// numbers, handles that stay safe after their instance is gone, instances
// switched off and on, and a room kept while another runs.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/object/alarms.hpp"
#include "engine/object/culling.hpp"
#include "engine/object/instance.hpp"
#include "engine/object/instance_fields.hpp"
#include "tests/engine/core/test_game.hpp"

namespace {

// Notes the frame of each alarm it gets.
class obj_alarmprobe : public engine::Instance {
  ENGINE_OBJECT(obj_alarmprobe, engine::Instance)
 public:
  void onAlarm(int index) override { fired.push_back({index, static_cast<int>(game().frame())}); }
  // Pairs of alarm index and frame number, in the order the alarms fired.
  std::vector<std::pair<int, int>> fired;
};
ENGINE_REGISTER_OBJECT(obj_alarmprobe);

// One row for the rounding test: the number of frames asked for and the number that alarmFrames
// must give back.
struct FramesCase {
  const char* name;
  double asked;
  double armed;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of its raw bytes.
void PrintTo(const FramesCase& c, std::ostream* os) { *os << c.name; }

class AlarmFrames : public ::testing::TestWithParam<FramesCase> {};

TEST_P(AlarmFrames, AreRoundedUpToWholeFramesAtLeastOne) {
  EXPECT_EQ(engine::alarmFrames(GetParam().asked), GetParam().armed);
}

// Rounding up has a small tolerance: 2 + 1e-9 stays at 2 while 1.0001 becomes 2, so the noise of
// floating-point sums costs no extra frame. Zero, negative and not-a-number inputs all give 1. The
// names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AlarmFrames,
                         ::testing::Values(FramesCase{"whole", 30, 30}, FramesCase{"fraction", 2.5, 3},
                                           FramesCase{"just_over_one", 1.0001, 2},
                                           FramesCase{"sum_of_tenths", 0.1 + 0.2 + 0.7, 1},
                                           FramesCase{"a_hair_over_whole", 2 + 1e-9, 2},
                                           FramesCase{"below_one", 0.3, 1}, FramesCase{"zero", 0, 1},
                                           FramesCase{"negative", -12, 1},
                                           FramesCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), 1}),
                         [](const ::testing::TestParamInfo<FramesCase>& i) { return std::string(i.param.name); });

TEST(SceneServices, AWorkedOutAlarmFiresOnItsRoundedFrame) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* p = game->world().create<obj_alarmprobe>(0, 0);
  engine::setAlarm(*p, 4, 2.5);
  engine::setAlarm(*p, 5, 0);
  for (int i = 0; i < 5; ++i) game->step();
  // Frames count from 0. The 0 is armed as 1 and fires in the first step, frame 0; the 2.5 is
  // armed as 3 and fires in the third step, frame 2.
  EXPECT_EQ(p->fired, (std::vector<std::pair<int, int>>{{5, 0}, {4, 2}}));
}

TEST(SceneServices, AnAlarmOutsideTheTwelveIsLoggedAndArmsNothing) {
  std::vector<std::string> captured;
  engine::setLogCapture(&captured);
  engine::setLogQuiet(true);
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* p = game->world().create<obj_alarmprobe>(0, 0);
  // Valid indices run from 0 to 11, so 12 and -1 are the nearest wrong ones on either side.
  engine::setAlarm(*p, 12, 3);
  engine::setAlarm(*p, -1, 3);
  engine::setLogCapture(nullptr);
  engine::setLogQuiet(false);
  // An idle alarm holds -1, so this shows that no neighbouring alarm was armed by mistake.
  for (double a : p->alarm) EXPECT_EQ(a, -1);
  EXPECT_EQ(captured.size(), 2u);
}

TEST(SceneServices, AStaleHandleFindsNothingAndIsNeverGivenAgain) {
  auto game = enginetest::makeGame({"room_a", "room_b"});
  game->start();
  auto* gone = game->world().create<obj_alarmprobe>(0, 0);
  // The id is copied while the instance still exists; the pointer is not used again after the
  // step.
  const engine::InstanceId stale = gone->id;
  gone->destroy();
  game->step();
  // Gathers 250 new ids, 200 before and 50 after a room change and a restart, so neither heavy
  // reuse nor a reset may hand the old id out again.
  std::set<engine::InstanceId> given;
  for (int i = 0; i < 200; ++i) given.insert(game->world().create<obj_alarmprobe>(0, 0)->id);
  game->gotoRoom(1);
  game->step();
  game->restart();
  game->step();
  for (int i = 0; i < 50; ++i) given.insert(game->world().create<obj_alarmprobe>(0, 0)->id);
  EXPECT_EQ(given.count(stale), 0u);
  EXPECT_EQ(game->world().find(stale), nullptr);
  // findAny also sees switched-off instances, so null here means the instance is gone and not
  // merely inactive.
  EXPECT_EQ(game->world().findAny(stale), nullptr);
  EXPECT_EQ(game->world().find<obj_alarmprobe>(stale), nullptr);
  bool ran = false;
  // For a missing instance, with returns false and leaves the callback uncalled, so a caller can
  // tell that nothing happened.
  EXPECT_FALSE(game->world().with(stale, [&](engine::Instance&) { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(game->world().find(engine::kNoone), nullptr);
}

TEST(SceneServices, ASwitchedOffInstanceKeepsItsAlarmUntilSwitchedOn) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* p = game->world().create<obj_alarmprobe>(0, 0);
  p->alarm[2] = 3;
  game->step();  // 2 left
  game->world().deactivate(*p);
  for (int i = 0; i < 10; ++i) game->step();
  EXPECT_TRUE(p->fired.empty());
  EXPECT_EQ(p->alarm[2], 2);
  EXPECT_EQ(game->world().count<obj_alarmprobe>(), 0) << "queries skip it";
  EXPECT_EQ(game->world().findAny(p->id), p);
  game->world().activate(*p);
  // The number of the next frame to run. The alarm still has 2 frames, so it goes to 1 on that
  // frame and fires on the following one, back + 1.
  const int back = static_cast<int>(game->frame());
  game->step(), game->step();
  EXPECT_EQ(p->fired, (std::vector<std::pair<int, int>>{{2, back + 1}}));
}

// An alarm pending when the room was left fires on return, after the frames
// it still had, and not while the room was away.
TEST(SceneServices, AKeptRoomsPendingAlarmFiresAfterTheReturn) {
  auto game = enginetest::makeGame({"room_a", "room_b"});
  game->start();
  auto* p = game->world().create<obj_alarmprobe>(0, 0);
  const engine::InstanceId id = p->id;
  game->setRoomPersistent(true);
  p->alarm[4] = 3;
  game->gotoRoom(1);
  game->step();  // 2 left, then the room is left
  for (int i = 0; i < 30; ++i) game->step();
  game->gotoRoom(0);
  game->step();  // the last frame away
  const int back = static_cast<int>(game->frame());
  // One step more than the alarm needs, so a second firing would show up in the list as well.
  for (int i = 0; i < 3; ++i) game->step();
  auto* again = game->world().find<obj_alarmprobe>(id);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->fired, (std::vector<std::pair<int, int>>{{4, back + 1}}));
  // Released, the room is built afresh on the next entry.
  game->setRoomPersistent(false);
  // The flag applies to the current room, so it had to be cleared before leaving room_a.
  game->gotoRoom(1);
  game->step();
  game->gotoRoom(0);
  game->step();
  EXPECT_EQ(game->world().findAny(id), nullptr);
}

// A stray kind, and a keeper that holds one by id.
class obj_strayprobe : public engine::Instance {
  ENGINE_OBJECT(obj_strayprobe, engine::Instance)
};
ENGINE_REGISTER_OBJECT(obj_strayprobe);
// Runs during start-up, before the tests, and marks the kind as one that may be removed when more
// than 100 outside the room. The constant exists for that call; its value is not read.
[[maybe_unused]] const bool kProbesStray = engine::cullStrays(engine::objectId<obj_strayprobe>(), 100);

class obj_strayholder : public engine::Instance {
  ENGINE_OBJECT(obj_strayholder, engine::Instance)
 public:
  // Lists held for code that walks an instance's fields. An id kept in a field left out of this
  // list would not be visible to such a walk.
  void walkFields(engine::GlobalsVisitor& v) override { ENGINE_FIELD(v, held); }
  engine::InstanceId held = engine::kNoone;
};
ENGINE_REGISTER_OBJECT(obj_strayholder);

// Five instances separate the conditions: inside the room, 90 outside with a margin of 100, far
// out and unheld, far out but held by id, and far out but of an unmarked kind. Only the third may
// go.
TEST(SceneServices, AStrayFarOutsideTheRoomThatNoOneHoldsIsRemoved) {
  auto game = enginetest::makeGame({"room_a"});
  game->start();
  auto* inside = game->world().create<obj_strayprobe>(600, 400);
  auto* nearby = game->world().create<obj_strayprobe>(-90, 200);
  auto* far = game->world().create<obj_strayprobe>(5000, 200);
  auto* kept = game->world().create<obj_strayprobe>(200, -3000);
  auto* other = game->world().create<obj_alarmprobe>(9000, 9000);
  game->world().create<obj_strayholder>(0, 0)->held = kept->id;
  // Ids are taken now because the pointer to a removed instance can no longer be used after the
  // loop.
  const engine::InstanceId ids[] = {inside->id, nearby->id, far->id, kept->id, other->id};
  far->setHspeed(10);
  // Runs for one full check interval, so a check falls within the loop.
  for (int i = 0; i < engine::kStrayCheckFrames; ++i) game->step();
  EXPECT_NE(game->world().findAny(ids[0]), nullptr);
  EXPECT_NE(game->world().findAny(ids[1]), nullptr) << "within the margin";
  EXPECT_EQ(game->world().findAny(ids[2]), nullptr);
  EXPECT_NE(game->world().findAny(ids[3]), nullptr) << "another instance holds it";
  EXPECT_NE(game->world().findAny(ids[4]), nullptr) << "not a kind that strays";
}

}  // namespace
