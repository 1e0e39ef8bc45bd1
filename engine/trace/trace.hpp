#pragma once
// The event trace of a test run (`--trace FILE`): one JSON object a line,
// each beginning with the frame it happened in and the kind of event:
//
//   {"frame":8,"event":"room","from":"room_a","to":"room_b","entrance":1}
//
// The runtime writes the room changes, the instances created and destroyed,
// the sounds and the files written, and the game-state globals that changed
// in a frame (by walking the globals registry once at the end of each
// frame); game code adds its own events through the helpers below or
// `emit`. A frame's events carry the number of the frame being stepped
// (`Game::frame()` when it began), so the room change asked for in frame 8,
// which takes effect at that frame's end, is written with frame 8; what
// happens between frames (the first room's creation, a test's own calls)
// carries the number of the frame that comes next.
//
// The trace only reads: it changes no timing and no behaviour. When it is
// off, `activeTrace()` is null and every hook costs one test of that pointer:
//
//   if (engine::Trace* t = engine::activeTrace()) t->emit("battle_phase", {{"phase", 2}});
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/trace/globals_watch.hpp"

namespace engine {

class Instance;

class Trace {
 public:
  using Json = nlohmann::ordered_json;

  // `frames`: the game's frame counter, read between frames.
  explicit Trace(const uint64_t* frames = nullptr) : frames_(frames) {}
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Starts writing to a file ("-" for standard output). False, with a
  // message, when the file cannot be opened.
  bool open(const std::string& target, std::string& error);
  // Starts writing to a stream the caller keeps (tests).
  void open(std::ostream& out);
  void close();
  bool on() const { return out_ != nullptr; }

  // ---- the frame (the runtime calls these)
  void beginFrame(uint64_t frame, double roomSpeed);
  // Writes the globals that changed since the last look, then flushes.
  void endFrame();
  uint64_t frame() const { return stepping_ || !frames_ ? frame_ : *frames_; }

  // ---- the one way to write a line: `fields` follow "frame" and "event".
  void emit(std::string_view event, Json fields = Json::object());

  // ---- typed helpers
  // The fields that the game adds to every room change (the entrance code).
  void setRoomDetails(std::function<void(Json&)> details) { roomDetails_ = std::move(details); }
  void roomChange(const std::string& from, const std::string& to);
  void instanceCreated(const Instance& inst);
  void instanceDestroyed(const Instance& inst);
  // `action`: "play", "stop", "gain" (to `gain` over `fadeMs`) or "pitch".
  // `music` tells a stream from a sound effect; a song's "play" also tells
  // its `length` in seconds (0: it plays as silence).
  void sound(std::string_view action, const std::string& name, bool music, double pitch, double gain, double fadeMs = 0,
             double length = -1);
  // A page of dialogue as the writer shows it, with the text key it came
  // from ("" when no key is known, as for a text put together in code).
  void page(const std::string& key, const std::string& text);
  // A report to the trophy manager (its kind, argument and counter flag),
  // then a trophy queued or unlocked (`action` "queue" or "unlock").
  void trophyReport(double kind, double argument, std::optional<double> counter);
  void trophy(std::string_view action, double trophy);
  // An activity start (0) or end (1); `posted` when a platform took it.
  void activity(double phase, bool posted);
  // A file of the save area, or (`entry`) a file put into the consoles' save
  // container, which reaches storage when the container is written.
  void fileWritten(const std::string& name, bool entry = false);

  // ---- text keys: the language layer tells which key gave a text, so a
  // page can name its key. A text made from another (a substitution) keeps
  // the key of the text it was made from.
  void noteTextKey(const std::string& text, const std::string& key);
  void noteDerivedText(const std::string& from, const std::string& text);
  std::string keyOfText(const std::string& text) const;

 private:
  static constexpr std::size_t kMaxTextKeys = 8192;

  void start(std::ostream* out);
  // A global that changed, as `emit("global", {name, old, new})` writes it,
  // with no JSON value made for it.
  void global(std::string_view name, const GlobalsWatch::Value& before, const GlobalsWatch::Value& now);
  // A line is put together in `line_` as the JSON writer would lay it out
  // (no spaces, the values' numbers as `plainNumber` makes them), then written.
  void beginLine(std::string_view event);
  void appendField(std::string_view key, Json value);
  void appendText(std::string_view text);
  void appendValue(const Json& value);
  void appendValue(const GlobalsWatch::Value& value);
  void endLine();
  // Milliseconds in frames of the room speed, rounded to a millionth.
  double framesOf(double ms) const;

  std::ostream* out_ = nullptr;
  std::unique_ptr<std::ofstream> file_;
  const uint64_t* frames_ = nullptr;
  uint64_t frame_ = 0;
  bool stepping_ = false;
  double roomSpeed_ = 30;
  bool wrote_ = false;
  std::function<void(Json&)> roomDetails_;
  GlobalsWatch globals_;
  std::string line_;
  std::unordered_map<std::string, std::string> textKeys_;
};

namespace detail {
extern Trace* g_activeTrace;
}

// The trace of the running game, or null when none is on.
inline Trace* activeTrace() { return detail::g_activeTrace; }

}  // namespace engine
