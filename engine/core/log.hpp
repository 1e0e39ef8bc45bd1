#pragma once
// The runtime's debug channel. Lines go to standard error and, when set, to a
// capture that tests read. `logOnce` reports a missing asset or key a single
// time per run, however often it is asked for.
#include <functional>
#include <string>
#include <vector>

namespace engine {

void logLine(const std::string& line);
void logOnce(const std::string& key, const std::string& line);

// Tests capture the lines instead of printing them.
void setLogCapture(std::vector<std::string>* capture);
// Silences standard error (the capture still receives every line).
void setLogQuiet(bool quiet);
// Forgets the keys of `logOnce`, for a fresh run in the same process.
void resetLogOnce();

}  // namespace engine
