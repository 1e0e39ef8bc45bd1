// The runtime's test room, run as the executable runs it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "tests/game/test_game.hpp"

namespace {

using korvanith::gametest::TestGame;

// The game over the runtime's own test data.
engine::Game* makeTestRoomGame(TestGame& t) {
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
  auto dump = nlohmann::json::parse(game->dumpJson());
  EXPECT_EQ(dump["frame"], 130);
  EXPECT_EQ(dump["room"]["name"], "room_test");
  ASSERT_EQ(dump["instances"].size(), 4u);
  const auto& walker = dump["instances"][2];
  EXPECT_EQ(walker["object"], "obj_test_walker");
  EXPECT_DOUBLE_EQ(walker["x"].get<double>(), 280 - (130 - 120) * 2);
  EXPECT_EQ(walker["sprite"], "spr_test_walker");
}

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
  EXPECT_EQ(held, (std::vector<bool>{false, false, true, true, false, false}));
}

}  // namespace
