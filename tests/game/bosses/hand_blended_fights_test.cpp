// The software renderer's blends done by hand leave the game's pictures as
// SDL draws them: fights played by their input scripts (and a room under a
// doubling view, walked) are drawn twice, once with the blends by hand and
// once by SDL alone, and every frame's picture must be the same to the byte.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runner/runner.hpp"
#include "engine/state/globals.hpp"
#include "tests/case_names.hpp"
#include "tests/game/bosses/boss_script_run.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith::boss_test {
namespace {

struct Played {
  std::string name;
  std::string room;    // where it starts
  std::string script;  // a boss script's name, or keys as a script's lines
  long frames;
};
void PrintTo(const Played& p, std::ostream* os) { *os << p.name; }

const std::vector<Played>& played() {
  static const std::vector<Played> list = {
      {"TheVirer", "room_battletest", "virer_fight", 420},
      {"TheKing", "room_battletest", "king_leaves", 420},
      {"TheFirstBossOnHisBike", "room_battletest", "first_boss_fight", 420},
      {"TheCheckers", "room_battletest", "checkers_bows", 420},
      {"AShopUnderADoublingView", "room_flowershop_1f", "0 right down\n40 right up\n41 down down\n80 down up\n", 100},
  };
  return list;
}

uint64_t hashOf(SDL_Surface* s) {
  uint64_t h = 1469598103934665603ull;
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  for (long i = 0; i < static_cast<long>(s->pitch) * s->h; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

class HandBlendedFights : public ::testing::TestWithParam<Played> {
 protected:
  // Each frame's picture, as a hash of its bytes.
  std::vector<uint64_t> pictures(bool byHand) {
    const Played& p = GetParam();
    const bool boss = p.script.find('\n') == std::string::npos;
    std::string error;
    const auto keys =
        boss ? engine::InputScript::load(scriptFile(p.script), error) : engine::InputScript::parse(p.script, error);
    EXPECT_TRUE(keys) << error;
    if (!keys) return {};
    std::vector<std::string> sets;
    uint64_t seed = 1;
    if (boss) {
      const std::vector<std::string> command = commandOf(p.script);
      for (std::size_t i = 0; i + 1 < command.size(); ++i) {
        if (command[i] == "--set") sets.push_back(command[i + 1]);
        if (command[i] == "--seed") seed = std::stoull(command[i + 1]);
      }
    }
    auto setAll = [&] {
      for (const std::string& s : sets) EXPECT_TRUE(engine::setGlobalByName(s, error)) << error;
    };
    engine::RunOptions o;
    o.headless = true;
    o.dataDir = KORVANITH_DATA_DIR;
    o.saveDir = (session_.dir() / (byHand ? "by-hand" : "by-sdl")).string();
    o.room = p.room;
    o.seed = seed;
    setAll();
    auto game = engine::makeGame(o, gameSetup(), true);
    game->graphics()->setHandBlending(byHand);
    const engine::InputScript* script = &*keys;
    game->setBeforeFrame([script](engine::Game& g) { script->apply(static_cast<long>(g.frame()), *g.input()); });
    game->start(game->roomOrder().find(p.room));
    setAll();
    std::vector<uint64_t> out;
    for (long f = 0; f < p.frames && !game->ended(); ++f) {
      game->step();
      SDL_Surface* pic = game->graphics()->copyPicture();
      EXPECT_NE(pic, nullptr);
      if (!pic) break;
      out.push_back(hashOf(pic));
      SDL_FreeSurface(pic);
    }
    return out;
  }

  TestSession session_{"hand-blended"};
};

TEST_P(HandBlendedFights, EveryFrameIsDrawnAsSdlDrawsIt) {
  engine::setLogQuiet(true);
  const std::vector<uint64_t> sdl = pictures(false), ours = pictures(true);
  ASSERT_EQ(ours.size(), sdl.size());
  ASSERT_EQ(static_cast<long>(sdl.size()), GetParam().frames);
  for (std::size_t f = 0; f < sdl.size(); ++f) ASSERT_EQ(ours[f], sdl[f]) << "frame " << f << " drawn otherwise";
}

INSTANTIATE_TEST_SUITE_P(Played, HandBlendedFights, ::testing::ValuesIn(played()), test_names::byName);

}  // namespace
}  // namespace korvanith::boss_test
