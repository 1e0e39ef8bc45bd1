#pragma once
// Reading a trace back in tests: its lines as JSON, picked by event.
#include <map>
#include <sstream>
#include <string>
#include <string_view>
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

// A trace being written, read back as it grows: each line is parsed once
// and filed by its event, so a test that asks about the trace every frame of
// a long run neither parses nor scans the whole trace again each time.
class GrowingTrace {
 public:
  std::ostream& sink() { return text_; }
  std::string text() const { return text_.str(); }
  // The lines of one event, or of one event about one object or sound; they
  // stay valid until the trace is read again.
  std::vector<const Json*> of(const std::string& event, const std::string& about = "") {
    readNewLines();
    std::vector<const Json*> some;
    if (auto it = filed_.find(about.empty() ? event : event + '\n' + about); it != filed_.end())
      for (std::size_t i : it->second) some.push_back(&lines_[i]);
    return some;
  }

 private:
  void readNewLines() {
    const std::string_view all = text_.view();
    for (std::size_t end; (end = all.find('\n', parsedTo_)) != std::string_view::npos; parsedTo_ = end + 1) {
      const Json& j = lines_.emplace_back(Json::parse(all.substr(parsedTo_, end - parsedTo_)));
      const std::string event = j.value("event", std::string());
      filed_[event].push_back(lines_.size() - 1);
      filed_[event + '\n' + j.value("object", j.value("name", std::string()))].push_back(lines_.size() - 1);
    }
  }

  std::ostringstream text_;
  std::size_t parsedTo_ = 0;
  std::vector<Json> lines_;
  std::map<std::string, std::vector<std::size_t>> filed_;
};

inline std::vector<int> framesOf(const std::vector<Json>& lines) {
  std::vector<int> frames;
  for (const Json& j : lines) frames.push_back(j["frame"].get<int>());
  return frames;
}

}  // namespace korvanith::trace_test
