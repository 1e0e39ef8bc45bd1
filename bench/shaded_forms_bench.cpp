// The cost of the forms painted by hand (gradients, rounded corners, gradient
// text, sprites turned under a view that stretches one axis) in a frame of
// the software renderer: a dialogue-sized rounded box, a screen-wide gradient
// and a line of gradient letters drawn one by one, as the writer draws them;
// also as a multiple of one memcpy of a 640 x 480 picture.
#include <benchmark/benchmark.h>

#include "bench/frame_copy.hpp"
#include "engine/assets/sprites.hpp"
#include "engine/gfx/graphics.hpp"

namespace {

void BM_ShadedFormsFrame(benchmark::State& state) {
  engine::Sprites sprites;
  engine::SpriteInfo s;
  s.name = "spr_bench_turned";
  s.width = s.height = 32;
  s.bboxRight = s.bboxBottom = 31;
  const engine::SpriteIndex spr = sprites.add(s, nullptr);
  engine::Graphics g(sprites);
  if (!g.useSoftware()) {
    state.SkipWithError("no software renderer");
    return;
  }
  const double t0 = bench::threadSeconds();
  for (auto _ : state) {
    g.beginFrame(0, true);
    g.setView(0, 0, 320, 240, 0, 0, 640, 480);
    g.drawRectangleColour(0, 0, 319, 239, 0x200000, 0x200000, 0x000020, 0x000020, false);
    g.drawRoundRectColour(16, 160, 303, 229, 6, 6, 0x404040, 0xFFFFFF, true);
    for (int i = 0; i < 40; ++i)
      g.drawTextColour(24 + i * 7, 170, "A", 0xFFFFFF, 0xFFFFFF, 0x800000, 0x800000, 1);
    g.setView(0, 0, 320, 480, 0, 0, 640, 480);
    for (int i = 0; i < 10; ++i) g.drawSpriteExt(spr, 0, 20 + i * 30, 100, 1, 1, 15 + i * 30, 0xFFFFFF, 1);
    g.resetView();
    g.endFrame();
  }
  state.SetItemsProcessed(state.iterations());
  const double perFrame = (bench::threadSeconds() - t0) / static_cast<double>(state.iterations());
  bench::reportFrameCopies(state, "frame", perFrame, bench::frameCopySeconds());
}
BENCHMARK(BM_ShadedFormsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
