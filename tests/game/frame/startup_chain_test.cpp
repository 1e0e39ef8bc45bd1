// The start-up chain: the support picture, the service objects in their
// order, the first room by the files of the save area, the console container
// load with its fallback, the launch parameters and the room ids.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/object/world.hpp"
#include "frame/input/obj_time.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/launch_parameters.hpp"
#include "frame/startup/obj_initializer2.hpp"
#include "frame/startup/obj_roomcontroller.hpp"
#include "frame/startup/obj_support_vesk.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/startup/service_objects.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/save_container.hpp"
#include "save/files/slot_summary.hpp"
#include "save/save_file/save_layout.hpp"
#include "tests/case_names.hpp"
#include "tests/game/frame/frame_fixture.hpp"

namespace korvanith {
namespace {

using frame_test::FrameGame;

std::vector<std::string> objectNames(engine::Game& game) {
  std::vector<std::string> names;
  for (const engine::Instance* i : game.world().all())
    if (i->alive()) names.push_back(i->objectName());
  return names;
}

struct FirstRoomCase {
  const char* name;
  std::vector<std::string> files;
  int room;
  double tempflag10;
};
void PrintTo(const FirstRoomCase& c, std::ostream* os) { *os << c.name; }

class FirstRoom : public ::testing::TestWithParam<FirstRoomCase> {};

TEST_P(FirstRoom, FollowsTheFilesOfTheSaveArea) {
  const FirstRoomCase& c = GetParam();
  FrameGame f;
  for (const auto& name : c.files) f.writeFile(name, "x\n");
  f.make();
  global().plot = 7;  // the logo's branch resets it
  f.runToFirstRoom();
  EXPECT_EQ(f.game().roomIndex(), c.room);
  EXPECT_EQ(global().tempflag[10], c.tempflag10);
  EXPECT_EQ(global().plot, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FirstRoom,
    ::testing::Values(FirstRoomCase{"FirstStart", {}, kRoomFirstRun, 0},
                      FirstRoomCase{"SummariesOnly", {"kv.ini"}, kRoomFileSelect, 0},
                      FirstRoomCase{"SaveInSlot0", {"filech1_0"}, kRoomFileSelect, 0},
                      FirstRoomCase{"SaveInSlot2", {"filech1_2"}, kRoomFileSelect, 0},
                      FirstRoomCase{"CompletionInSlot3", {"filech1_3"}, kRoomLogo, 1},  // counts for both
                      FirstRoomCase{"CompletionInSlot4", {"filech1_4"}, kRoomLogo, 1},
                      FirstRoomCase{"CompletionWins", {"filech1_0", "filech1_5"}, kRoomLogo, 1},
                      FirstRoomCase{"OtherFilesDoNotCount", {"filech1_9", "config_0.ini"}, kRoomFirstRun, 0}),
    test_names::byName);

TEST(StartupChain, SupportPictureThenServicesInOrderAndAtOnceAfterARestart) {
  FrameGame f;
  engine::Game& game = f.make();
  game.start();
  ASSERT_TRUE(game.world().exists<obj_support_vesk>());
  // Fades in over 20 frames, holds until frame 90, fades out over 20.
  f.step(20);
  EXPECT_DOUBLE_EQ(game.world().first<obj_support_vesk>()->image_alpha, 1.0);
  f.step(88);
  ASSERT_TRUE(game.world().exists<obj_support_vesk>());
  EXPECT_FALSE(game.world().exists<obj_initializer2>());
  f.step(1);
  EXPECT_FALSE(game.world().exists<obj_support_vesk>());
  EXPECT_EQ(objectNames(game),
            (std::vector<std::string>{"obj_mobilecontrols", "obj_gamecontroller", "obj_initializer2",
                                      "obj_event_manager", "obj_time", "obj_debugcontroller",
                                      "obj_roomcontroller"}));
  f.runToFirstRoom();
  EXPECT_EQ(game.roomIndex(), kRoomFirstRun);
  EXPECT_FALSE(game.world().exists<obj_initializer2>());  // the room change ended it

  game.restart();
  f.step();  // the restart takes effect at the end of this frame
  EXPECT_EQ(game.roomIndex(), 0);
  EXPECT_FALSE(game.world().exists<obj_support_vesk>());
  EXPECT_TRUE(game.world().exists<obj_initializer2>());
  EXPECT_EQ(game.world().count<obj_time>(), 1);
  EXPECT_EQ(game.world().count<obj_gamecontroller>(), 1);
  EXPECT_LE(f.runToFirstRoom(), 3);
}

// The console stand-ins keep their container as a file of the save area.
struct ConsoleCase {
  const char* name;
  const char* platform;
  std::string container;     // "" for none
  std::string oldContainer;  // "" for none
  std::string injected;      // a failure of the first request
  int room;
  bool error;
  bool backupKept;
};
void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }

class ConsoleLoad : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleLoad, WaitsForTheContainerAndFallsBackOnce) {
  const ConsoleCase& c = GetParam();
  FrameGame f(c.platform);
  if (!c.container.empty()) f.writeFile(kContainerName, c.container);
  if (!c.oldContainer.empty()) f.writeFile(kOldContainerName, c.oldContainer);
  engine::Game& game = f.make();
  if (!c.injected.empty()) {
    ASSERT_TRUE(game.platform()->injectContainerFailure(c.injected));
  }
  game.start();
  // Up to the frame the services are made, then no obj_time until the
  // container has answered.
  while (!game.world().exists<obj_initializer2>()) f.step();
  EXPECT_FALSE(game.world().exists<obj_time>());
  EXPECT_TRUE(global().is_console);
  f.runToFirstRoom();
  EXPECT_EQ(game.roomIndex(), c.room);
  EXPECT_EQ(saveContainer().savedata_error, c.error);
  EXPECT_TRUE(saveContainer().savedata.has_value());
  EXPECT_EQ(f.fileExists(kContainerBackupName), c.backupKept);
  if (c.backupKept) {
    EXPECT_EQ(f.readFile(kContainerBackupName).substr(0, c.container.size()), c.container);
  }
  EXPECT_EQ(global().version, "1.24");
}

INSTANTIATE_TEST_SUITE_P(
    Containers, ConsoleLoad,
    ::testing::Values(
        // No container at all is a failed load as well (told apart in the
        // debug text); the older container read after a failure is a success.
        ConsoleCase{"FreshMachine", "ps4", "", "", "", kRoomFirstRun, true, false},
        ConsoleCase{"Saves", "switch", R"({"filech1_1":"x"})", "", "", kRoomFileSelect, false, false},
        ConsoleCase{"Completed", "ps5", R"({"filech1_4":"x"})", R"({"kv.ini":"x"})", "", kRoomLogo, false, false},
        ConsoleCase{"OlderContainer", "ps4", "", R"({"kv.ini":"x"})", "", kRoomFileSelect, false, false},
        ConsoleCase{"ReadErrorThenOlder", "ps5", R"({"filech1_4":"x"})", R"({"filech1_0":"x"})", "read_failed",
                    kRoomFileSelect, false, false},
        ConsoleCase{"BothFail", "switch", R"({"filech1_0":"x"})", "", "read_failed", kRoomFirstRun, true, false},
        ConsoleCase{"NotJsonKeptAside", "ps4", "not json at all", "", "", kRoomFirstRun, true, true},
        ConsoleCase{"OnlyTextEntries", "ps4", R"({"filech1_4":7,"kv.ini":"x"})", "", "", kRoomFileSelect, false,
                    false}),
    test_names::byName);

struct LaunchCase {
  const char* name;
  std::vector<std::string> parameters;
  bool launcher;
  double switchId;
};
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class LaunchParameterParse : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchParameterParse, ReadsLauncherAndSwitchUser) {
  const LaunchCase& c = GetParam();
  const LaunchParameters p = parseLaunchParameters(c.parameters);
  EXPECT_EQ(p.is_launcher, c.launcher);
  EXPECT_EQ(p.switch_id, c.switchId);
}

INSTANTIATE_TEST_SUITE_P(Parameters, LaunchParameterParse,
                         ::testing::Values(LaunchCase{"None", {}, false, -1},
                                           LaunchCase{"LauncherAndUser", {"launcher", "switch_7"}, true, 7},
                                           LaunchCase{
                                               "UserIsTheSecondPart", {"switch_12_3"}, false, 12},  // split at "_"
                                           LaunchCase{"ReturningIsNeverRead", {"returning_2"}, false, -1},
                                           LaunchCase{"UserNotANumber", {"switch_abc"}, false, -1},
                                           LaunchCase{"UserEmpty", {"switch_"}, false, -1},
                                           LaunchCase{"UserWithTrailingLetter", {"switch_7x"}, false, -1},
                                           LaunchCase{"CaseAndPrefixMatter", {"Launcher", "xswitch_"}, false, -1}),
                         test_names::byName);

TEST(StartupChain, LaunchParametersReachTheGlobalsAndAreHandedOn) {
  {
    FrameGame f("switch", {"launcher", "switch_7"});
    f.runToFirstRoom();
    EXPECT_TRUE(global().launcher);
    ASSERT_TRUE(global().switchlogin.has_value());
    EXPECT_EQ(*global().switchlogin, 7);
    EXPECT_EQ(f.game().platform()->currentUserId(), 7);
    EXPECT_EQ(get_chapter_switch_parameters(), " launcher switch_7 returning_1");
  }
  {
    FrameGame f("desktop", {"switch_nope"});
    f.runToFirstRoom();
    EXPECT_FALSE(global().launcher);
    EXPECT_EQ(global().launch_parameters.switch_id, -1);
    EXPECT_EQ(get_chapter_switch_parameters(), " launcher switch_-1 returning_1");
    EXPECT_EQ(global().version, "1.36");
  }
}

TEST(StartupChain, SteamDeckIsAskedOfTheEnvironmentOnce) {
  struct Case {
    std::map<std::string, std::string> env;
    bool deck;
  };
  for (const Case& c : {Case{{{"SteamDeck", "1"}}, true}, Case{{{"SteamDeck", "0"}}, false}, Case{{}, false},
                        Case{{{"SteamDeck", "yes"}}, false}}) {
    FrameGame f;
    engine::Game& game = f.make();
    engine::PlatformConfig pc;
    pc.environment = engine::mapEnvironment(c.env);
    game.setPlatform(engine::makePlatform(engine::PlatformKind::Desktop, pc));
    EXPECT_EQ(onSteamDeck(), c.deck);
    ASSERT_TRUE(global().steamdeck.has_value());
    EXPECT_EQ(*global().steamdeck, c.deck);
    // The first answer stands for the run.
    pc.environment = engine::mapEnvironment({{"SteamDeck", c.deck ? "0" : "1"}});
    game.setPlatform(engine::makePlatform(engine::PlatformKind::Desktop, pc));
    EXPECT_EQ(onSteamDeck(), c.deck);
  }
}

TEST(StartupChain, RoomControllerRecordsTheStableIdOfEveryRoom) {
  FrameGame f;
  f.runToFirstRoom();
  struct Case {
    int room;
    double id;
  };
  const Case cases[] = {{2, 10283}, {130, 10411}, {141, 10422}, {131, 0}, {1, 0}, {142, 10423}};
  for (const Case& c : cases) {
    ASSERT_TRUE(f.game().gotoRoom(c.room));
    f.step();
    EXPECT_EQ(global().currentroom, c.id) << "room " << c.room;
  }
  EXPECT_EQ(f.game().world().count<obj_roomcontroller>(), 1);
}

// A run started in a named room makes the set-up the start-up chain makes,
// on every platform, and a console's first save keeps what its container held.
TEST(StartupDirect, ARoomStartMakesTheSetUpOfTheNormalStart) {
  struct Case {
    const char* platform;
    bool console;
    const char* version;
  };
  for (const Case c : {Case{"desktop", false, "1.36"}, Case{"ps4", true, "1.24"}, Case{"switch", true, "1.24"},
                       Case{"android", false, "1.36"}}) {
    SCOPED_TRACE(c.platform);
    FrameGame f(c.platform);
    f.writeFile("korvanith.sav", std::string("{\"filech1_0\":\"Dava\"}") + '\0');
    f.startIn("room_davaroom");
    EXPECT_EQ(global().is_console, c.console);
    EXPECT_EQ(global().version, c.version);
    EXPECT_EQ(global().chapter, 1);
    EXPECT_TRUE(f.game().world().exists<obj_event_manager>());
    EXPECT_TRUE(f.game().world().exists<obj_time>());
    EXPECT_FALSE(f.game().world().exists<obj_initializer2>());  // it would choose a room of its own
    EXPECT_EQ(saveContainer().containerLoaded, c.console);
    if (c.console) {
      EXPECT_EQ(saveContainer().savedata_debuginfo, "load succeeded");
    }
    // F4 writes the setting; a console's container keeps the slot beside it.
    f.step(2);
    f.key(115, true);
    f.step();
    f.key(115, false);
    f.step(10);
    EXPECT_EQ(f.game().roomName(), "room_davaroom");
    const std::string stored = f.readFile("korvanith.sav");
    EXPECT_NE(stored.find("filech1_0"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("true_config.ini") != std::string::npos, c.console) << stored;
  }
}

// The summaries that the start-up reads show the place of each saved slot.
TEST(StartupSummaries, ASavedSlotShowsItsPlaceName) {
  FrameGame f;
  // A whole save, of room index 45: a file that is not one shows as
  // unreadable instead.
  std::string save = "Dava";
  for (std::size_t line = 1; line < kDesktopSaveLines; ++line)
    save += line == kDesktopSaveLines - 2 ? "\r\n10326" : "\r\n0";
  f.writeFile("filech1_0", save);
  f.writeFile("kv.ini", "[G0]\nName=\"Dava\"\nRoom=\"10326\"\n");  // room index 45
  f.runToFirstRoom();
  EXPECT_EQ(f.game().roomIndex(), kRoomFileSelect);
  EXPECT_EQ(slotSummaries().PLACE[0], scr_zq_get_lang_string("scr_roomname_45"));
  EXPECT_NE(slotSummaries().PLACE[0], " ");
}

}  // namespace
}  // namespace korvanith
