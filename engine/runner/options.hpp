#pragma once
// The executable's command line: how to run (windowed or headless, for how
// many frames, with which input script) and what to write on exit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
  bool headless = false;
  long frames = -1;            // -1: until the game ends
  std::string inputFile;       // scripted key events
  std::string saveDir;         // the user's files; empty: the default folder
  std::string dataDir;         // the shipped files; empty: the built-in folder
  uint64_t seed = 1;
  std::string platform = "desktop";
  std::string room;            // start here instead of the start-up chain
  // NAME=VALUE globals set before the first room begins and again once its
  // creation has run, so that what they say holds in the room.
  std::vector<std::string> sets;
  // NAME=VALUE globals set only before the first room begins: the room's
  // creation may change them.
  std::vector<std::string> earlySets;
  std::string traceFile;       // the event trace, "-" for standard output
  std::string dumpFile;        // "-" for standard output
  std::string screenshotFile;  // the last frame as PNG
  std::vector<std::string> launchParameters;  // words that are not options
  bool help = false;
  bool version = false;
  bool verbose = false;        // the log on standard error instead of the log file
};

// Parses arguments (without the program name). On a bad option, nothing
// and `error` says what is wrong.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error);
std::string runOptionsUsage(const std::string& program);

}  // namespace engine
