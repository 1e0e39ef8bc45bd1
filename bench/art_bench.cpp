// The build's art step over the real manifest: drawing and encoding every
// sheet, and a whole run into a folder (every sheet written, then every sheet
// found unchanged). The goal is well under a second per build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bench/folder_runs.hpp"
#include "engine/assets/art/art_draw.hpp"
#include "engine/assets/art/art_generator.hpp"
#include "engine/assets/art/png_writer.hpp"
#include "tests/support/source_dir.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kManifest = fs::path(KORVANITH_DATA_DIR) / "data" / "sprites.json";

void BM_DrawAndEncodeEverySheet(benchmark::State& state) {
  std::ifstream in(kManifest);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  const auto art = engine::art::readArtManifest(nlohmann::json::parse(text.str()), problems);
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& e : art.entries) bytes += engine::art::encodePng(engine::art::drawSheet(e, art.palette)).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_DrawAndEncodeEverySheet)->Unit(benchmark::kMillisecond);

void BM_GenerateIntoAFolder(benchmark::State& state) {
  bench_support::runIntoAFolder(state, "korvanith-art-bench",
                                [](const fs::path& out) { return engine::art::generateSheets(kManifest, out); });
}
BENCHMARK(BM_GenerateIntoAFolder)->Arg(1)->Arg(0)->ArgNames({"fresh"})->Unit(benchmark::kMillisecond);

}  // namespace
