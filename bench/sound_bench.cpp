// The build's sound step over the real manifest: a whole run into a folder
// (every file made, then every file found unchanged). Encoding is most of it;
// the goal is a few seconds at most per build.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/folder_runs.hpp"
#include "engine/assets/sound/sound_generator.hpp"
#include "tests/support/source_dir.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kManifest = fs::path(KORVANITH_DATA_DIR) / "data" / "sounds.json";

void BM_MakeEverySoundIntoAFolder(benchmark::State& state) {
  bench_support::runIntoAFolder(state, "korvanith-sound-bench",
                                [](const fs::path& out) { return engine::sound::generateSounds(kManifest, out); });
}
BENCHMARK(BM_MakeEverySoundIntoAFolder)->Arg(1)->Arg(0)->ArgNames({"fresh"})->Unit(benchmark::kMillisecond);

}  // namespace
