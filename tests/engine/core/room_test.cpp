// Room changes, room files, persistence and restart.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/object/instance.hpp"
#include "tests/engine/core/test_game.hpp"

namespace {

// Points at the running fixture's log between SetUp and TearDown and is null the rest of the time,
// so the probe and the code blocks below test it before writing.
std::vector<std::string>* g_log = nullptr;

// Turns the engine's callbacks into log lines, so a test can compare the order of events as a list
// of strings. Room lines carry the name the game gives at that moment, which shows that room end
// still sees the old room.
class obj_roomprobe : public engine::Instance {
  ENGINE_OBJECT(obj_roomprobe, engine::Instance)
 public:
  // Goes up by one per step the instance takes part in; the persistent room test reads it to tell
  // a kept instance from a new one.
  double counter = 0;
  void onCreate() override {
    // The position is already set when onCreate runs, so x can label the instance. The cast drops
    // any fraction: 10.0 is logged as "create 10".
    if (g_log) g_log->push_back("create " + std::to_string(static_cast<int>(x)));
  }
  void onDestroy() override {
    if (g_log) g_log->push_back("destroy");
  }
  void onStep() override { counter += 1; }
  void onRoomStart() override {
    if (g_log) g_log->push_back("start " + game().roomName());
  }
  void onRoomEnd() override {
    if (g_log) g_log->push_back("end " + game().roomName());
  }
};
ENGINE_REGISTER_OBJECT(obj_roomprobe);

// Named by the first inst line of kRoomB. It overwrites the y of 20 from the room file, so finding
// 77 later proves it ran after the instance was placed.
ENGINE_INSTANCE_CODE(test_inst_code) {
  if (g_log) g_log->push_back("inst code");
  self.y = 77;
}
// Logs how many probes exist when the room code runs; a 2 means both instances of kRoomB were made
// before it.
ENGINE_ROOM_CODE(test_room_code) {
  if (g_log) g_log->push_back("room code " + std::to_string(game.world().count<obj_roomprobe>()));
}

struct RoomTest : ::testing::Test {
  std::vector<std::string> log;
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
};

// The two tiles share depth 500, so they must end up in one layer. The first leaves out the
// repeats and the second sets them, and only the first instance has code, so defaults are covered
// along with given values.
const char* kRoomB = R"(# a test room
room room_b
size 400 300
speed 20
colour 0x00FF00
view 0 0 320 240 port 0 0 640 480
tile sprite=spr_tiles depth=500 left=0 top=0 w=20 h=20 x=40 y=60
tile sprite=spr_tiles depth=500 left=20 top=0 w=20 h=20 x=0 y=0 hrepeat=32 vrepeat=3
code test_room_code
inst obj_roomprobe 10 20 code=test_inst_code
inst obj_roomprobe 30 40 xscale=-1
)";

TEST_F(RoomTest, RoomFileParsesAndRoundTrips) {
  std::vector<std::string> errors;
  engine::RoomData d = engine::parseRoom(kRoomB, "room_b.room", errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(d.width, 400);
  EXPECT_EQ(d.speed, 20);
  EXPECT_EQ(d.colour, 0x00FF00u);
  EXPECT_TRUE(d.view.enabled);
  EXPECT_EQ(d.view.portW, 640);
  ASSERT_EQ(d.instances.size(), 2u);
  EXPECT_EQ(d.instances[1].xscale, -1);
  EXPECT_EQ(d.instances[0].code, "test_inst_code");
  ASSERT_EQ(d.tileLayers.size(), 1u);
  ASSERT_EQ(d.tileLayers[0].tiles.size(), 2u);
  EXPECT_EQ(d.tileLayers[0].tiles[0].hrepeat, 1);
  EXPECT_EQ(d.tileLayers[0].tiles[1].hrepeat, 32);
  EXPECT_EQ(d.tileLayers[0].tiles[1].vrepeat, 3);
  std::vector<std::string> errors2;
  // Formats the parsed room, parses that text again and compares the two formatted texts. A field
  // that the formatter drops would slip through this comparison, which is why the values are also
  // checked one by one above.
  engine::RoomData again = engine::parseRoom(engine::formatRoom(d), "again", errors2);
  EXPECT_TRUE(errors2.empty());
  EXPECT_EQ(engine::formatRoom(again), engine::formatRoom(d));
}

TEST_F(RoomTest, BadLinesAreReportedWithFileAndLine) {
  const struct {
    const char* text;
    const char* expect;
  } cases[] = {
      {"room r\nsize 10\n", "f.room:2: size needs width and height"},
      {"room r\nspeed fast\n", "f.room:2: bad number for speed: fast"},
      {"room r\n\ninst obj_x 1\n", "f.room:3: inst needs"},
      {"room r\nwobble 1\n", "f.room:2: unknown statement wobble"},
      {"room r\ninst obj_x 1 2 colour=3\n", "f.room:2: unknown field colour"},
      {"size 1 2\n", "f.room: no room line"},
      // Colours are whole numbers that fit 24 bits; anything else is refused.
      {"room r\ncolour -1\n", "f.room:2: bad colour for colour: -1"},
      {"room r\ncolour nan\n", "f.room:2: bad colour for colour: nan"},
      {"room r\ncolour 1e300\n", "f.room:2: bad colour for colour: 1e300"},
      {"room r\ncolour 0x1000000\n", "f.room:2: bad colour for colour: 0x1000000"},
      {"room r\ncolour 2.5\n", "f.room:2: bad colour for colour: 2.5"},
      {"room r\nbackground sprite=s blend=-3\n", "f.room:2: bad colour for blend: -3"},
      {"room r\nbackground sprite=s blend=inf\n", "f.room:2: bad colour for blend: inf"},
      {"room r\nbackground sprite=s blend=99999999999\n", "f.room:2: bad colour for blend: 99999999999"},
      {"room r\ntile sprite=s hrepeat=0\n", "f.room:2: hrepeat needs a whole number from 1 to 1000, not 0"},
      {"room r\ntile sprite=s vrepeat=1.5\n", "f.room:2: vrepeat needs a whole number from 1 to 1000, not 1.5"},
      {"room r\ntile sprite=s hrepeat=1001\n", "f.room:2: hrepeat needs a whole number from 1 to 1000, not 1001"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    engine::parseRoom(c.text, "f.room", errors);
    ASSERT_FALSE(errors.empty()) << c.text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It lets a case give just the opening of a message, such as "inst needs".
    EXPECT_EQ(errors[0].rfind(c.expect, 0), 0u) << errors[0];
  }
}

TEST_F(RoomTest, EnteringARoomRunsCreateCodesThenRoomStart) {
  auto game = enginetest::makeGame({"room_a", "room_b"});
  std::vector<std::string> errors;
  game->setRoomData("room_b", engine::parseRoom(kRoomB, "room_b", errors));
  game->start();
  // Asks for the change without making it: the index stays 0 until the step has run.
  game->gotoRoom("room_b");
  EXPECT_EQ(game->roomIndex(), 0);  // takes effect at the end of the step
  game->step();
  EXPECT_EQ(game->roomName(), "room_b");
  // Instance code runs straight after its own instance's create, before the next instance exists.
  // The room code follows once both are there, and room start comes last, once per instance.
  EXPECT_EQ(log, (std::vector<std::string>{"create 10", "inst code", "create 30", "room code 2", "start room_b",
                                           "start room_b"}));
  EXPECT_EQ(game->roomSpeed(), 20);
  EXPECT_EQ(game->world().first<obj_roomprobe>()->y, 77);
  ASSERT_NE(game->room().tileLayer(500), nullptr);
}

TEST_F(RoomTest, RoomChangeRemovesWithoutDestroyAndKeepsPersistentInstances) {
  auto game = enginetest::makeGame({"room_a", "room_b"});
  game->start();
  auto* keep = game->world().create<obj_roomprobe>(1, 0);
  keep->persistent = true;
  game->world().create<obj_roomprobe>(2, 0);
  // Drops the two create lines, leaving just what the room change itself logs.
  log.clear();
  game->gotoRoom(1);
  game->step();
  // Both instances get room end, but the one left behind goes without a destroy line. The single
  // start line belongs to the persistent one.
  EXPECT_EQ(log, (std::vector<std::string>{"end room_a", "end room_a", "start room_b"}));
  EXPECT_EQ(game->world().count<obj_roomprobe>(), 1);
  // Compares addresses: the very same object moves to the new room, not a copy of it.
  EXPECT_EQ(game->world().first<obj_roomprobe>(), keep);
}

TEST_F(RoomTest, PersistentRoomKeepsInstancesFieldsAndAlarms) {
  auto game = enginetest::makeGame({"room_a", "room_b"});
  game->start();
  auto* p = game->world().create<obj_roomprobe>(5, 0);
  const engine::InstanceId id = p->id;
  p->alarm[3] = 10;
  game->setRoomPersistent(true);
  game->step();  // counter 1, alarm 9
  game->gotoRoom(1);
  game->step();  // counter 2, alarm 8, then leaves
  EXPECT_EQ(game->world().find(id), nullptr);
  // These five steps and the one that makes the change back must not touch the stored instance, so
  // it returns with counter 2 and alarm 8, as it left.
  for (int i = 0; i < 5; ++i) game->step();
  game->gotoRoom(0);
  game->step();
  auto* back = game->world().find<obj_roomprobe>(id);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->counter, 2);
  EXPECT_EQ(back->alarm[3], 8);
  EXPECT_EQ(back->x, 5);
}

TEST_F(RoomTest, UnknownRoomsAndObjectsAreLoggedNotFatal) {
  std::vector<std::string> captured;
  engine::setLogCapture(&captured);
  engine::setLogQuiet(true);
  auto game = enginetest::makeGame({"room_a", "room_b"});
  std::vector<std::string> errors;
  game->setRoomData("room_b", engine::parseRoom("room room_b\ninst obj_nothing 1 2\n", "b", errors));
  game->start();
  EXPECT_FALSE(game->gotoRoom("room_zzz"));
  EXPECT_FALSE(game->gotoRoom(7));
  EXPECT_TRUE(game->gotoRoom(1));
  game->step();
  EXPECT_EQ(game->roomName(), "room_b");
  // Capture is switched off before the ASSERT below, which leaves the test at once when it fails;
  // the log would otherwise keep pointing at a dead local vector.
  engine::setLogCapture(nullptr);
  engine::setLogQuiet(false);
  // One message for each refused gotoRoom, then one for the unknown object when room_b is built
  // during the step. The room is entered all the same.
  ASSERT_EQ(captured.size(), 3u);
  EXPECT_NE(captured[2].find("unknown object obj_nothing"), std::string::npos);
}

TEST_F(RoomTest, RestartClearsEveryInstanceAndGoesToTheFirstRoom) {
  auto game = enginetest::makeGame({"room_a", "room_b"});
  game->start();
  game->gotoRoom(1);
  game->step();
  // A persistent instance survives an ordinary room change, so its absence afterwards shows that
  // restart clears more than gotoRoom does.
  game->world().create<obj_roomprobe>(0, 0)->persistent = true;
  game->restart();
  game->step();
  EXPECT_EQ(game->roomIndex(), 0);
  EXPECT_EQ(game->world().count<obj_roomprobe>(), 0);
}

TEST_F(RoomTest, TheViewFollowsItsObjectWithinBordersAndTheRoom) {
  auto game = enginetest::makeGame({"room_a"});
  std::vector<std::string> errors;
  game->setRoomData("room_a", engine::parseRoom("room room_a\nsize 1000 500\n"
                                                "view 0 0 320 240 port 0 0 640 480 follow=obj_roomprobe hborder=100 vborder=80\n"
                                                "inst obj_roomprobe 50 50\n",
                                                "a", errors));
  ASSERT_TRUE(errors.empty());
  game->start();
  auto* p = game->world().first<obj_roomprobe>();
  // The rows build on each other, since the view starts from where the row before left it. At x
  // 250 the view stays at 80 because 250 lies between 80 + 100 and 80 + 320 - 100. In the last row
  // 990 + 100 - 320 gives 770, cut to 1000 - 320 = 680.
  const struct {
    double x, y, vx, vy;
  } path[] = {
      {50, 50, 0, 0},       // near the corner: the room holds the view
      {150, 100, 0, 0},     // inside the borders: the view stays
      {300, 100, 80, 0},    // past the right border: 300 + 100 - 320
      {250, 200, 80, 40},   // past the bottom border: 200 + 80 - 240
      {990, 490, 680, 260}, // the room's far corner holds it
  };
  for (const auto& c : path) {
    p->x = c.x;
    p->y = c.y;
    game->step();
    EXPECT_EQ(game->room().view.x, c.vx) << c.x;
    EXPECT_EQ(game->room().view.y, c.vy) << c.y;
  }
  game->room().viewFollow = engine::kNoObject;  // a scene takes the view
  // With a follow object this would pull the view back to 0; without one it stays at 680.
  p->x = 50;
  game->step();
  EXPECT_EQ(game->room().view.x, 680);
}

TEST(RoomOrderTest, OrderFileChecksIndices) {
  engine::RoomOrder order;
  std::vector<std::string> errors;
  EXPECT_FALSE(order.load("0 room_a light\n1 room_b dark field\n3 room_c\n1 room_a\n", "order.txt", errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "order.txt:3: index 3 out of order (expected 2)");
  EXPECT_EQ(order.count(), 2);
  EXPECT_EQ(order.find("room_b"), 1);
  // The words after the room name are split at spaces and kept in order.
  EXPECT_EQ(order.entry(1).columns, (std::vector<std::string>{"dark", "field"}));
}

}  // namespace
