#pragma once
// Reading a trace back in tests: its lines as JSON, picked by event.
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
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
// The fields `keys` of a line, found in one scan. A test reading a whole
// chapter's trace scans half a million lines, so the scan walks the bytes
// once, by pointer.
template <std::size_t N>
std::array<LineField, N> lineFields(std::string_view line, const std::array<std::string_view, N>& keys) {
  std::array<LineField, N> found{};
  const auto unreadable = [] {
    std::array<LineField, N> none{};
    for (LineField& f : none) f.readable = false;
    return none;
  };
  const char* const first = line.data();
  const char* const last = first + line.size();
  // The end quote of a string whose opening quote is just before `from`, or
  // null; `escaped` tells whether the string holds an escape.
  const auto endOfString = [last](const char* from, bool& escaped) -> const char* {
    for (const char* c = from; c < last; ++c) {
      if (*c == '"') return c;
      if (*c == '\\') {
        escaped = true;
        ++c;
      }
    }
    return nullptr;
  };
  if (line == "{}") return found;
  if (line.size() < 2 || line[0] != '{') return unreadable();
  for (const char* at = first + 1;;) {
    if (*at != '"') return unreadable();
    bool keyEscaped = false;
    const char* const keyEnd = endOfString(at + 1, keyEscaped);
    if (!keyEnd || keyEnd + 2 >= last || keyEnd[1] != ':') return unreadable();
    const std::string_view key(at + 1, static_cast<std::size_t>(keyEnd - at - 1));
    LineField* wanted = nullptr;
    for (std::size_t k = 0; k < N; ++k)
      if (keys[k].size() == key.size() && keys[k] == key) wanted = &found[k];
    const char* end = keyEnd + 2;
    if (*end == '"') {
      bool escaped = false;
      const char* const close = endOfString(end + 1, escaped);
      if (!close) return unreadable();
      if (wanted && wanted->readable)
        *wanted = escaped ? LineField{false, false, {}}
                          : LineField{true, true, std::string_view(end + 1, static_cast<std::size_t>(close - end - 1))};
      end = close + 1;
    } else {
      if (wanted) *wanted = {false, false, {}};
      for (int depth = 0; end < last; ++end) {
        const char c = *end;
        if (c == '"') {
          bool escaped = false;
          end = endOfString(end + 1, escaped);
          if (!end) return unreadable();
        } else if (c == '{' || c == '[') {
          ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
          --depth;
        } else if ((c == ',' || c == '}') && depth == 0) {
          break;
        }
      }
    }
    if (end >= last) return unreadable();
    if (*end == '}') return end + 1 == last ? found : unreadable();
    if (*end != ',' || end + 1 >= last) return unreadable();
    at = end + 1;
  }
}
inline LineField lineField(std::string_view line, std::string_view key) { return lineFields<1>(line, {key})[0]; }

// What a line is filed by: its event, and the object or sound it is about
// (its "object", else its "name"); read by the scan, else by a parse.
struct LineSubject {
  std::string event, about;
};
// (In trace_lines.cpp, built with full optimisation: a chapter's run files
// half a million lines.)
LineSubject lineSubject(std::string_view line);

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
  // Files the lines written since the last call (trace_lines.cpp).
  void readNewLines();

  std::ostringstream text_;
  std::size_t parsedTo_ = 0;
  std::vector<Line> lines_;
  std::unordered_map<std::string, std::vector<std::size_t>> filed_;
  std::string key_;  // the key being looked up, kept to spare an allocation a line
};

inline std::vector<int> framesOf(const std::vector<Json>& lines) {
  std::vector<int> frames;
  for (const Json& j : lines) frames.push_back(j["frame"].get<int>());
  return frames;
}

}  // namespace korvanith::trace_test
