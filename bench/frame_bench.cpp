// The cost of one frame with 1,000 moving, animated instances that collide
// with one object and draw, without pixels and with the software renderer;
// and the headless frame again with the event trace on, over globals of the
// game state's size. The drawn frame is also given as a multiple of one
// memcpy of a 640 x 480 picture, measured in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "bench/frame_copy.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance.hpp"
#include "engine/state/globals.hpp"
#include "engine/trace/trace.hpp"

namespace {

// Globals as many and as large as the game's: the flags, a few hundred
// numbers, the inventories and the message buffer. The play-time counter
// changes every frame, as the game's does.
struct BenchGlobals {
  double time = 0;
  std::vector<double> flag = std::vector<double>(9999, 0.0);
  std::array<double, 300> numbers{};
  std::array<std::array<double, 13>, 8> lists{};
  std::array<std::string, 100> msg;
  std::vector<std::string> names;
};

BenchGlobals& benchGlobals() {
  static BenchGlobals g;
  return g;
}

void walkBenchGlobals(engine::GlobalsVisitor& v) {
  BenchGlobals& g = benchGlobals();
  if (g.names.empty())
    for (std::size_t i = 0; i < g.numbers.size(); ++i) g.names.push_back("number" + std::to_string(i));
  v.visit("time", engine::globalRef(g.time));
  v.visit("flag", engine::RealCells{g.flag, 0, true});
  for (std::size_t i = 0; i < g.numbers.size(); ++i) v.visit(g.names[i], engine::globalRef(g.numbers[i]));
  v.visit("lists", engine::globalRef(g.lists));
  v.visit("msg", engine::globalRef(g.msg));
}

const bool registered = engine::registerGlobals({0, "bench", [] {}, walkBenchGlobals});

class obj_bench_target : public engine::Instance {
  ENGINE_OBJECT(obj_bench_target, engine::Instance)
 public:
  void onStep() override { benchGlobals().time += 1; }
};
ENGINE_REGISTER_OBJECT(obj_bench_target);

class obj_bench_mover : public engine::Instance {
  ENGINE_OBJECT(obj_bench_mover, engine::Instance)
 public:
  int hits = 0;
  void onCreate() override { listenCollision<obj_bench_target>(); }
  void onStep() override {
    if (x < 0 || x > 620) setHspeed(-hspeed());
    if (y < 0 || y > 460) setVspeed(-vspeed());
  }
  void onCollision(engine::Instance&) override { ++hits; }
};
ENGINE_REGISTER_OBJECT(obj_bench_mover);

std::unique_ptr<engine::Game> makeBenchGame(bool software) {
  engine::GameConfig c;
  c.loadAssets = false;
  auto game = std::make_unique<engine::Game>(c);
  game->roomOrder().add("room_bench");
  engine::RoomData d;
  d.name = "room_bench";
  game->setRoomData("room_bench", d);
  engine::SpriteInfo s;
  s.name = "spr_bench";
  s.frames = 4;
  s.width = s.height = 16;
  s.bboxRight = s.bboxBottom = 15;
  const engine::SpriteIndex spr = game->sprites().add(s, nullptr);
  auto g = std::make_unique<engine::Graphics>(game->sprites());
  if (!software || !g->useSoftware()) g->useNull();
  game->setGraphics(std::move(g));
  game->start();
  auto* target = game->world().create<obj_bench_target>(300, 220);
  target->sprite_index = spr;
  target->image_xscale = target->image_yscale = 4;
  for (int i = 0; i < 1000; ++i) {
    auto* m = game->world().create<obj_bench_mover>(game->random().random(620), game->random().random(460));
    m->sprite_index = spr;
    m->image_speed = 0.25;
    m->depth = -m->y;
    m->motionSet(game->random().random(360), 1 + game->random().random(3));
  }
  return game;
}

void BM_HeadlessFrame(benchmark::State& state) {
  auto game = makeBenchGame(false);
  for (auto _ : state) game->step();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameTraced(benchmark::State& state) {
  auto game = makeBenchGame(false);
  std::ofstream sink("/dev/null");
  game->trace().open(sink);
  for (auto _ : state) game->step();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameTraced)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRenderedFrame(benchmark::State& state) {
  auto game = makeBenchGame(true);
  const double t0 = bench::threadSeconds();
  for (auto _ : state) game->step();
  const double perFrame = (bench::threadSeconds() - t0) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  bench::reportFrameCopies(state, "frame", perFrame, bench::frameCopySeconds());
}
BENCHMARK(BM_SoftwareRenderedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
