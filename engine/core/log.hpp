#pragma once
// The runtime's debug channel. Lines go to standard error and, when set, to a
// capture that tests read. `logOnce` reports a missing asset or key a single
// time per run, however often it is asked for.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void logLine(const std::string& line);
void logOnce(const std::string& key, const std::string& line);

// A value read from a file, cut for a log line: a damaged file may hold a
// very long one. Longer values keep their start and say how long they were.
std::string logExcerpt(std::string_view value, std::size_t shown = 40);

// Tests capture the lines instead of printing them.
void setLogCapture(std::vector<std::string>* capture);
// Silences standard error (the capture still receives every line).
void setLogQuiet(bool quiet);
// Forgets the keys of `logOnce`, for a fresh run in the same process.
void resetLogOnce();

}  // namespace engine
