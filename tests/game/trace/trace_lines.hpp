#pragma once
// Reading a trace back in tests: its lines as JSON, picked by event.
#include <array>
#include <map>
#include <memory>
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

// A top-level field of a trace line, found without parsing the line: a line
// is written as one object of plain fields, so a scan from field to field
// finds it. Not `readable` when the line does not read as expected (the
// field holds an escape or is not a text, or the line is not one object):
// the caller then parses the line whole.
struct LineField {
  bool readable = true;
  bool present = false;
  std::string_view text;
};
// The fields `keys` of a line, found in one scan.
template <std::size_t N>
std::array<LineField, N> lineFields(std::string_view line, const std::array<std::string_view, N>& keys) {
  std::array<LineField, N> found{};
  const auto unreadable = [] {
    std::array<LineField, N> none{};
    for (LineField& f : none) f.readable = false;
    return none;
  };
  // The end quote of a string whose opening quote is just before `from`.
  auto endOfString = [&](std::size_t from) {
    for (std::size_t i = from; i < line.size(); ++i) {
      if (line[i] == '\\')
        ++i;
      else if (line[i] == '"')
        return i;
    }
    return std::string_view::npos;
  };
  if (line == "{}") return found;
  if (line.size() < 2 || line[0] != '{') return unreadable();
  for (std::size_t at = 1;;) {
    if (line[at] != '"') return unreadable();
    const std::size_t keyEnd = endOfString(at + 1);
    if (keyEnd == std::string_view::npos || keyEnd + 2 >= line.size() || line[keyEnd + 1] != ':') return unreadable();
    const std::string_view key = line.substr(at + 1, keyEnd - at - 1);
    LineField* wanted = nullptr;
    for (std::size_t k = 0; k < N; ++k)
      if (keys[k] == key) wanted = &found[k];
    std::size_t end = keyEnd + 2;
    if (line[end] == '"') {
      const std::size_t close = endOfString(end + 1);
      if (close == std::string_view::npos) return unreadable();
      const std::string_view text = line.substr(end + 1, close - end - 1);
      if (wanted && wanted->readable) {
        if (text.find('\\') != std::string_view::npos)
          *wanted = {false, false, {}};
        else
          *wanted = {true, true, text};
      }
      end = close + 1;
    } else {
      if (wanted) *wanted = {false, false, {}};
      for (int depth = 0; end < line.size(); ++end) {
        const char c = line[end];
        if (c == '"') {
          end = endOfString(end + 1);
          if (end == std::string_view::npos) return unreadable();
        } else if (c == '{' || c == '[') {
          ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
          --depth;
        } else if ((c == ',' || c == '}') && depth == 0) {
          break;
        }
      }
    }
    if (end >= line.size()) return unreadable();
    if (line[end] == '}') return end + 1 == line.size() ? found : unreadable();
    if (line[end] != ',' || end + 1 >= line.size()) return unreadable();
    at = end + 1;
  }
}
inline LineField lineField(std::string_view line, std::string_view key) { return lineFields<1>(line, {key})[0]; }

// What a line is filed by: its event, and the object or sound it is about
// (its "object", else its "name"); read by the scan, else by a parse.
struct LineSubject {
  std::string event, about;
};
inline LineSubject lineSubject(std::string_view line) {
  const auto [event, object, name] = lineFields<3>(line, {"event", "object", "name"});
  if (event.readable && object.readable && name.readable)
    return {std::string(event.text), std::string(object.present ? object.text : name.text)};
  const Json j = Json::parse(line);
  return {j.value("event", std::string()), j.value("object", j.value("name", std::string()))};
}

// The lines of one event, or of one event about one object or sound; only
// the lines of that event are parsed.
inline std::vector<Json> traced(const std::string& text, const std::string& event, const std::string& about = "") {
  std::vector<Json> some;
  std::string_view rest = text;
  for (std::size_t end; !rest.empty(); rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1)) {
    end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (const LineField e = lineField(line, "event"); e.readable && (!e.present || e.text != event)) continue;
    Json j = Json::parse(line);
    if (j["event"] != event) continue;
    if (!about.empty() && j.value("object", j.value("name", std::string())) != about) continue;
    some.push_back(std::move(j));
  }
  return some;
}

// A trace being written, read back as it grows: each line is filed once by
// its event and what it is about, and parsed only when a test asks for it, so
// a test that asks about the trace every frame of a long run neither parses
// nor scans the whole trace again each time.
class GrowingTrace {
 public:
  std::ostream& sink() { return text_; }
  std::string text() const { return text_.str(); }
  std::string_view view() const { return text_.view(); }
  // The lines of one event, or of one event about one object or sound; they
  // stay valid as long as the trace.
  std::vector<const Json*> of(const std::string& event, const std::string& about = "") {
    readNewLines();
    std::vector<const Json*> some;
    key_.assign(event);
    if (!about.empty()) key_.append(1, '\n').append(about);
    if (auto it = filed_.find(key_); it != filed_.end())
      for (std::size_t i : it->second) some.push_back(&parsed(i));
    return some;
  }

 private:
  struct Line {
    std::size_t begin, length;
    std::unique_ptr<Json> json;
  };
  const Json& parsed(std::size_t i) {
    Line& line = lines_[i];
    if (!line.json) line.json = std::make_unique<Json>(Json::parse(text_.view().substr(line.begin, line.length)));
    return *line.json;
  }
  void file(std::size_t line) {
    auto it = filed_.find(key_);
    if (it == filed_.end()) it = filed_.emplace(key_, std::vector<std::size_t>()).first;
    it->second.push_back(line);
  }
  void readNewLines() {
    const std::string_view all = text_.view();
    for (std::size_t end; (end = all.find('\n', parsedTo_)) != std::string_view::npos; parsedTo_ = end + 1) {
      const LineSubject subject = lineSubject(all.substr(parsedTo_, end - parsedTo_));
      lines_.push_back({parsedTo_, end - parsedTo_, nullptr});
      key_.assign(subject.event);
      file(lines_.size() - 1);
      key_.append(1, '\n').append(subject.about);
      file(lines_.size() - 1);
    }
  }

  std::ostringstream text_;
  std::size_t parsedTo_ = 0;
  std::vector<Line> lines_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> filed_;
  std::string key_;  // the key being looked up, kept to spare an allocation a line
};

inline std::vector<int> framesOf(const std::vector<Json>& lines) {
  std::vector<int> frames;
  for (const Json& j : lines) frames.push_back(j["frame"].get<int>());
  return frames;
}

}  // namespace korvanith::trace_test
