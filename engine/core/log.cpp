/*
 * Sends each line to two independent outlets, the capture and standard error, and keeps the set of
 * keys already reported. All of this is global state without a lock.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <unordered_set>

namespace engine {
namespace {
std::vector<std::string>* g_capture = nullptr;
bool g_quiet = false;
std::unordered_set<std::string>& onceKeys() {
  static std::unordered_set<std::string> keys;
  return keys;
}
}  // namespace

void logLine(const std::string& line) {
  if (g_capture) g_capture->push_back(line);
  if (!g_quiet) std::fprintf(stderr, "%s\n", line.c_str());
}

std::string logExcerpt(std::string_view value, std::size_t shown) {
  if (value.size() <= shown) return std::string(value);
  return std::string(value.substr(0, shown)) + "... (" + std::to_string(value.size()) + " bytes)";
}

void logOnce(const std::string& key, const std::string& line) {
  // The key alone decides: a later call with the same key and a different line logs nothing.
  if (onceKeys().insert(key).second) logLine(line);
}

// The vector is not owned, so pass null before it is destroyed.
void setLogCapture(std::vector<std::string>* capture) { g_capture = capture; }
void setLogQuiet(bool quiet) { g_quiet = quiet; }
void resetLogOnce() { onceKeys().clear(); }

}  // namespace engine
