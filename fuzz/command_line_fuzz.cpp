// The command line: any words (one a line) are options or a refusal with a
// message, and every --set or --set-early among them sets its global as the
// run sets it before anything is made, or is refused with a message.
#include <string>
#include <vector>

#include "engine/runner/options.hpp"
#include "engine/state/globals.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quiet();
  const std::string input = fuzz::text(data, size);
  std::vector<std::string> words;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    words.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  std::string error;
  const auto options = engine::parseRunOptions(words, error);
  if (!options) {
    fuzz::check(!error.empty(), "a refused command line gives no message");
    return 0;
  }
  engine::resetAllGlobals();
  for (const std::vector<std::string>* sets : {&options->earlySets, &options->sets}) {
    for (const std::string& assignment : *sets) {
      error.clear();
      if (!engine::setGlobalByName(assignment, error)) fuzz::check(!error.empty(), "a refused --set gives no message");
    }
  }
  return 0;
}
