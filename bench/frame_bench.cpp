// The cost of one frame with 1,000 moving, animated instances that collide
// with one object and draw, without pixels and with the software renderer.
#include <benchmark/benchmark.h>

#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance.hpp"

namespace {

class obj_bench_target : public engine::Instance {
  ENGINE_OBJECT(obj_bench_target, engine::Instance)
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

void BM_SoftwareRenderedFrame(benchmark::State& state) {
  auto game = makeBenchGame(true);
  for (auto _ : state) game->step();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SoftwareRenderedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
