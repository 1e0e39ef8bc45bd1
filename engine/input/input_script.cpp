/*
 * Turns a text of timed key events into a list sorted by frame and plays it into Input. load
 * checks and reads the file, then hands its text to parse, which stops at the first bad line.
 * apply looks up one frame's events by binary search, so it depends on the order parse leaves
 * behind. It keeps no position between calls.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/input/input.hpp"
#include "engine/input/key_names.hpp"

namespace engine {
namespace {

// Larger than any script a person writes; guards against a wrong file.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

std::optional<long> wholeNumber(const std::string& s) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word has to be used up, so "12x" fails, as do a negative number and one too big for
  // a long.
  if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
  InputScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Without a "#", find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splitting on whitespace also drops the carriage return of a Windows line ending.
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    if (w.size() != 3) return fail("expected \"FRAME KEY down|up\", got \"" + line + "\"");
    const auto frame = wholeNumber(w[0]);
    if (!frame) return fail("frame \"" + w[0] + "\" is not a whole number from 0");
    const auto key = keyCodeByName(w[1]);
    if (!key) return fail("unknown key \"" + w[1] + "\"");
    if (w[2] != "down" && w[2] != "up") return fail("expected down or up, got \"" + w[2] + "\"");
    script.events_.push_back({*frame, *key, w[2] == "down"});
  }
  // The sort must be stable: with "5 z down" before "5 z up", swapping the two would leave the key
  // held.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptedKey& a, const ScriptedKey& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = file.string() + ": not a readable file";
    return std::nullopt;
  }
  // A failing file_size returns the largest uintmax_t, so that case is refused here too.
  if (std::filesystem::file_size(file, ec) > kMaxScriptBytes) {
    error = file.string() + ": too large for an input script";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto script = parse(text.str(), error);
  if (!script) error = file.string() + " " + error;
  return script;
}

void InputScript::apply(long frame, Input& input) const {
  // For a frame without events this lands on a later event or the end, and the loop does nothing.
  auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                [](const ScriptedKey& e, long f) { return e.frame < f; });
  for (auto it = first; it != events_.end() && it->frame == frame; ++it) input.setKey(it->keyCode, it->down);
}

}  // namespace engine
