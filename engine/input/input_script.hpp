#pragma once
// Scripted keyboard input for headless runs: one event a line,
//   FRAME KEY down|up
// with FRAME a whole number from 0, KEY a name of keyCodeByName, blank lines
// and "#" comments allowed. Events of a frame are applied in file order
// before that frame's latch, so "5 z down" and "5 z up" make a tap.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Input;

struct ScriptedKey {
  long frame;
  int keyCode;
  bool down;
};

class InputScript {
 public:
  // On a bad line, nothing and `error` = "line N: what is wrong".
  static std::optional<InputScript> parse(std::string_view text, std::string& error);
  static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

  // Sets the keys of `frame`; call before that frame's beginFrame.
  void apply(long frame, Input& input) const;

  const std::vector<ScriptedKey>& events() const { return events_; }
  // The last frame with an event, or -1 for an empty script.
  long lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

 private:
  std::vector<ScriptedKey> events_;  // sorted by frame, file order within one
};

}  // namespace engine
