#pragma once
// Reading a trace back in tests: its lines as JSON, picked by event.
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvanith::trace_test {

using Json = nlohmann::json;

inline std::vector<Json> traceLines(const std::string& text) {
  std::vector<Json> all;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) all.push_back(Json::parse(line));
  return all;
}

// The lines of one event, or of one event about one object or sound.
inline std::vector<Json> traced(const std::string& text, const std::string& event, const std::string& about = "") {
  std::vector<Json> some;
  for (Json& j : traceLines(text)) {
    if (j["event"] != event) continue;
    if (!about.empty() && j.value("object", j.value("name", std::string())) != about) continue;
    some.push_back(std::move(j));
  }
  return some;
}

inline std::vector<int> framesOf(const std::vector<Json>& lines) {
  std::vector<int> frames;
  for (const Json& j : lines) frames.push_back(j["frame"].get<int>());
  return frames;
}

}  // namespace korvanith::trace_test
