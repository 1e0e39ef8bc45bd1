/*
 * Holds what all platforms share: the completed configuration, the service checks, launch
 * parameters, time and the reply schedule. A console request takes an id from newRequest and hands
 * its work to replyLater; update() advances the frame count and runs the work that has fallen due.
 * Without calls to update() no reply arrives.
 */
#include "engine/platform/platform.hpp"

#include <ctime>

#include "engine/core/log.hpp"

namespace engine {

DateTime dateTimeOf(std::chrono::system_clock::time_point t, bool utc) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm parts{};
  if (utc) {
    gmtime_r(&seconds, &parts);
  } else {
    localtime_r(&seconds, &parts);
  }
  // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {static_cast<double>(parts.tm_year + 1900), static_cast<double>(parts.tm_mon + 1),
          static_cast<double>(parts.tm_mday),        static_cast<double>(parts.tm_hour),
          static_cast<double>(parts.tm_min),         static_cast<double>(parts.tm_sec),
          static_cast<double>(parts.tm_wday)};
}

Platform::Platform(PlatformConfig config) : config_(std::move(config)) {
  // Calling an empty std::function throws, so both are filled here and env() and now() can call
  // them unchecked.
  if (!config_.environment) config_.environment = realEnvironment();
  if (!config_.clock) config_.clock = [] { return std::chrono::system_clock::now(); };
  if (config_.replyDelayFrames < 1) {
    logLine("platform: a reply delay of " + std::to_string(config_.replyDelayFrames) +
            " frames is too short, using 1");
    config_.replyDelayFrames = 1;
  }
  // A working copy; the configured list stays as it was given.
  trophies_ = config_.unlockedTrophies;
}

bool Platform::supports(PlatformService service) const {
  const PlatformKind k = kind();
  switch (service) {
    case PlatformService::SaveContainer: return isConsole(k);
    case PlatformService::UserAccount: return k == PlatformKind::Switch;
    case PlatformService::Trophies: return isPlayStation(k);
    case PlatformService::Activities: return k == PlatformKind::PS5;
    case PlatformService::ControllerApplet: return k == PlatformKind::Switch;
    case PlatformService::AndroidHost: return k == PlatformKind::Android;
    case PlatformService::SystemPause: return k != PlatformKind::Desktop;
  }
  // Reached only by a value outside the enumerators, since the switch handles each of them.
  return false;
}

bool Platform::require(PlatformService service, const char* what) const {
  if (supports(service)) return true;
  const std::string system(platformKindName(kind()));
  // The key joins system and service wording, so each pair is logged once however often the game
  // asks.
  logOnce("platform-unsupported-" + system + "-" + what,
          std::string("platform: ") + what + " is not available on " + system);
  return false;
}

std::optional<std::string> Platform::env(const std::string& name) const { return config_.environment(name); }

int Platform::parameterCount() const {
  const auto n = config_.launchParameters.size();
  // Three elements give 2, which is also the last index parameterString accepts. The empty list is
  // handled apart because the unsigned 0 - 1 would wrap.
  return n == 0 ? 0 : static_cast<int>(n - 1);
}

std::string Platform::parameterString(int index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || static_cast<std::size_t>(index) >= config_.launchParameters.size()) return {};
  return config_.launchParameters[static_cast<std::size_t>(index)];
}

std::chrono::system_clock::time_point Platform::now() const { return config_.clock(); }

std::optional<double> Platform::systemInfo(const std::string& key) const {
  auto it = config_.systemInfo.find(key);
  if (it == config_.systemInfo.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Platform::languageOverride() const {
  const std::string& l = config_.language;
  if (l.empty()) return std::nullopt;
  if (l == "en" || l == "ja") return l;
  logOnce("platform-language-" + l, "platform: unknown language \"" + l + "\", keeping the system's");
  return std::nullopt;
}

void Platform::setSystemPaused(bool paused) {
  if (require(PlatformService::SystemPause, "a system pause")) paused_ = paused;
}

// Ids count up from 1, so they cannot be mistaken for the -1 of a refused request.
double Platform::newRequest() { return nextRequestId_++; }

void Platform::replyLater(std::function<AsyncEvent()> make) {
  // Only the event is dropped without a queue: the work is still scheduled and run, so a save
  // still reaches its file.
  if (!config_.replies) logOnce("platform-no-queue", "platform: no reply queue, console replies are dropped");
  replies_.schedule(frame_ + config_.replyDelayFrames, std::move(make));
}

void Platform::update() {
  // Counted before posting: with a delay of 3, a request made at frame 10 is due at 13 and
  // answered by the third update after it.
  ++frame_;
  replies_.postDue(frame_, config_.replies);
}

}  // namespace engine
