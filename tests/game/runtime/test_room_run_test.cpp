// The runtime's test room, run as the executable runs it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/files/atomic_write.hpp"

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "tests/game/test_game.hpp"
#include "tests/support/source_dir.hpp"

namespace {

using korvanith::gametest::TestGame;

// The game over the runtime's own test data.
engine::Game* makeTestRoomGame(TestGame& t) {
  // The data folder is set before make() is called, so the game comes up on the test data instead
  // of the project's own.
  t.options().dataDir = (korvanith::gametest::projectDataDir() / "tests" / "data").string();
  return &t.make();
}

TEST(TestRoomRun, WalkersTurnAtTheWallsAndTheDumpShowsThem) {
  TestGame t("test-room");
  engine::Game* game = makeTestRoomGame(t);
  game->start(game->roomOrder().find("room_test"));
  // The first walker starts at x 40 walking right at 2 pixels a frame; the
  // right wall stands at x 300, so it turns when its 20-pixel sprite would
  // reach the wall: at x 280.
  for (int f = 0; f < 130; ++f) game->step();
  // The checks read the dump as parsed JSON, so they cover what it reports and not the live
  // instances.
  auto dump = nlohmann::json::parse(game->dumpJson());
  EXPECT_EQ(dump["frame"], 130);
  EXPECT_EQ(dump["room"]["name"], "room_test");
  // The count is asserted, not just expected: the next lines index into the list, and a wrong size
  // has to end the test here.
  ASSERT_EQ(dump["instances"].size(), 4u);
  const auto& walker = dump["instances"][2];
  EXPECT_EQ(walker["object"], "obj_test_walker");
  // Frame 120 brings the walker to 40 + 120 * 2 = 280; the ten frames left walk it back 20 pixels,
  // to 260.
  EXPECT_DOUBLE_EQ(walker["x"].get<double>(), 280 - (130 - 120) * 2);
  EXPECT_EQ(walker["sprite"], "spr_test_walker");
}

// The script is applied in the hook that runs before each frame, so a key set for frame 2 is
// already down when that frame is stepped.
TEST(TestRoomRun, ScriptedKeysReachTheInputOnTheirFrame) {
  TestGame t("test-room");
  engine::Game* game = makeTestRoomGame(t);
  std::string error;
  auto script = engine::InputScript::parse("2 z down\n4 z up\n", error);
  ASSERT_TRUE(script) << error;
  game->setBeforeFrame([&](engine::Game& g) { script->apply(static_cast<long>(g.frame()), *g.input()); });
  game->start(0);
  std::vector<bool> held;
  for (int f = 0; f < 6; ++f) {
    game->step();
    held.push_back(game->input()->keyDown('Z'));
  }
  // Entry n is the state after step n, counted from 0: down at 2 shows in entries 2 and 3, and up
  // at 4 clears entry 4 at once.
  EXPECT_EQ(held, (std::vector<bool>{false, false, true, true, false, false}));
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder and runs the program's own entry point on it inside the test
// process. The process number in the folder's name keeps test processes running side by side
// apart. The log is quiet only while the object lives.
struct RunFolder {
  RunFolder() {
    root = fs::path(::testing::TempDir()) / ("korvanith-run-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "save" / "lang-new");
    engine::setLogQuiet(true);
  }
  ~RunFolder() {
    engine::setLogQuiet(false);
    fs::remove_all(root);
  }
  int run(std::vector<std::string> extra) {
    std::vector<std::string> args = {"korvanith",  "--headless",
                                     "--frames",   "2",
                                     "--data-dir", std::string(KORVANITH_DATA_DIR) + "/tests/data",
                                     "--room",     "room_test",
                                     "--save-dir", (root / "save").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are taken only after the last insert,
    // which could move the strings.
    for (std::string& a : args) argv.push_back(a.data());
    return engine::runMain(static_cast<int>(argv.size()), argv.data(), korvanith::gameSetup());
  }
  fs::path root;
};

TEST(TestRoomRun, AStartRemovesTheTemporaryFilesOfKilledWritesAndNothingElse) {
  RunFolder f;
  const fs::path save = f.root / "save";
  // No process has a number this high; process 1 always runs.
  const std::vector<fs::path> stale = {save / ".korvanith.sav.tmp-999999999-0", save / ".kv.ini.tmp-999999999-12",
                                       save / "lang-new" / ".lang_en.json.tmp-999999999-3",
                                       save / (".filech1_0.tmp-" + std::to_string(::getpid()) + "-1")};
  // Each name misses one condition: a running process, no temporary suffix, a process that is no
  // number, no leading dot, no file name before the suffix, no number after the last dash.
  const std::vector<fs::path> kept = {save / ".kv.ini.tmp-1-0",  save / "kv.ini",
                                      save / ".kv.ini.tmp-x-1",  save / "kv.ini.tmp-999999999-1",
                                      save / ".tmp-999999999-1", save / ".kv.ini.tmp-999999999-",
                                      save / "notes.tmp-5"};
  for (const auto& p : stale) std::ofstream(p) << "half";
  for (const auto& p : kept) std::ofstream(p) << "keep";
  EXPECT_EQ(f.run({}), 0);
  for (const auto& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  for (const auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST(TestRoomRun, AScreenshotReplacesItsFileAsAWhole) {
  RunFolder f;
  const fs::path shot = f.root / "shot.png";
  std::ofstream(shot) << "an older picture";
  struct stat old {};
  // The inode number is noted before the run, because writing into the existing file would keep
  // it.
  ASSERT_EQ(::stat(shot.c_str(), &old), 0);
  EXPECT_EQ(f.run({"--screenshot", shot.string()}), 0);
  struct stat now {};
  ASSERT_EQ(::stat(shot.c_str(), &now), 0);
  // A new file took the old one's place: never half of one in place.
  EXPECT_NE(now.st_ino, old.st_ino);
  std::ifstream in(shot, std::ios::binary);
  // Filled with zeros first, so a file shorter than the eight signature bytes cannot compare
  // equal.
  std::string head(8, '\0');
  in.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
  for (const auto& e : fs::directory_iterator(f.root))
    EXPECT_FALSE(engine::isTemporaryFileName(e.path().filename().string())) << e.path();
}

}  // namespace
