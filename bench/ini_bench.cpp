// Reading and writing a large ini: a damaged or grown true_config.ini of
// about 0.9 MB must not slow the start. Both run in time linear in the
// file's size (the fitted complexity is printed as O(N)), whether its keys
// crowd into one section or spread over one section each.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/files/ini.hpp"

namespace {

// `keys` lines of ~20 bytes, `perSection` to a section.
std::string iniText(int keys, int perSection) {
  std::string text;
  for (int k = 0; k < keys; ++k) {
    if (k % perSection == 0) text += "[S" + std::to_string(k / perSection) + "]\n";
    text += "KEY" + std::to_string(k) + "=\"" + std::to_string(k * 7) + "\"\n";
  }
  return text;
}

void readIni(benchmark::State& state, int perSection) {
  const int keys = static_cast<int>(state.range(0));
  const std::string text = iniText(keys, perSection);
  for (auto _ : state) {
    engine::IniFile ini;
    ini.openFromString(text);
    benchmark::DoNotOptimize(ini.readReal("S0", "KEY0", 0));
  }
  state.SetComplexityN(keys);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void writeIni(benchmark::State& state, int perSection) {
  const int keys = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::IniFile ini;
    ini.openFromString("");
    for (int k = 0; k < keys; ++k) ini.writeReal("S" + std::to_string(k / perSection), "KEY" + std::to_string(k), k);
    benchmark::DoNotOptimize(ini.text());
  }
  state.SetComplexityN(keys);
}

void BM_IniReadOneSection(benchmark::State& state) { readIni(state, 1 << 30); }
void BM_IniReadManySections(benchmark::State& state) { readIni(state, 1); }
void BM_IniWriteOneSection(benchmark::State& state) { writeIni(state, 1 << 30); }
void BM_IniWriteManySections(benchmark::State& state) { writeIni(state, 1); }

// 1,024 to 49,152 keys: the largest is a file of about 0.9 MB.
#define INI_SIZES RangeMultiplier(4)->Range(1 << 10, 49152)->Complexity(benchmark::oN)
BENCHMARK(BM_IniReadOneSection)->INI_SIZES;
BENCHMARK(BM_IniReadManySections)->INI_SIZES;
BENCHMARK(BM_IniWriteOneSection)->INI_SIZES;
BENCHMARK(BM_IniWriteManySections)->INI_SIZES;

}  // namespace
