#pragma once
// What a platform is made from: the launch parameters, the environment, the
// clock, where the save container lives and where replies go. Tests replace
// the environment and the clock; the real ones are the defaults.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/async.hpp"

namespace engine {

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
using WallClock = std::function<std::chrono::system_clock::time_point()>;

// The process environment.
EnvironmentLookup realEnvironment();
// A fixed environment, for tests and scripted runs.
EnvironmentLookup mapEnvironment(std::map<std::string, std::string> variables);

struct PlatformConfig {
  // As the program was started: element 0 is the program itself.
  std::vector<std::string> launchParameters;
  EnvironmentLookup environment = realEnvironment();
  WallClock clock = [] { return std::chrono::system_clock::now(); };
  // The folder that holds the console save container files and the Android
  // files directory.
  std::filesystem::path saveFolder;
  // Replies of the console services; without one they are dropped.
  AsyncQueue* replies = nullptr;
  // "en" or "ja" overrides the system language; "" keeps it.
  std::string language;
  // Frames from a console request to its reply.
  int replyDelayFrames = 3;

  // Stand-in details of the console being pretended.
  bool switchSecondGeneration = false;
  double switchUserId = 1;             // the account the player picks
  int trophyCount = 30;                // ids 0 .. trophyCount-1
  std::vector<double> unlockedTrophies;  // already unlocked on the account
  std::map<std::string, double> systemInfo;  // e.g. "enter_button_assign"
};

}  // namespace engine
