// The chapter save reader. The state is reset to a new game first, so a
// value the file does not hold (a short file, a line that spells no number,
// a list line that cannot be read) keeps its new-game value; what was found
// is logged, never fatal.
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "frame/state/flags.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/room_ids.hpp"
#include "save/save_file/save_layout.hpp"
#include "save/save_file/save_reader.hpp"

namespace korvanith {
namespace {

// Any decimal spelling of a finite number, with blanks, a "+" or a stray
// "\r" around it.
std::optional<double> spelledNumber(std::string_view s) {
  const char* blanks = " \t\r\n";
  const std::size_t a = s.find_first_not_of(blanks);
  if (a == std::string_view::npos) return std::nullopt;
  s = s.substr(a, s.find_last_not_of(blanks) - a + 1);
  if (s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  double value = 0;
  const auto [stop, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || stop != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

class SaveReader : public SaveFieldVisitor {
 public:
  SaveReader(double handle, bool console, const double* room) : handle_(handle), console_(console), room_(room) {}

  void real(double& value) override {
    std::string line;
    if (!take(line)) return;
    const std::optional<double> v = spelledNumber(line);
    if (v) {
      value = *v;
    } else {
      noteBad();
    }
    if (&value == room_) report.room_whole = v && *v >= 0 && *v == std::floor(*v);
  }
  void text(std::string& value) override {
    std::string line;
    if (take(line)) value = line;
  }
  void reals(std::span<double> values) override {
    if (!console_) {
      for (double& v : values) real(v);
      return;
    }
    if (!startLine()) return;
    const std::vector<engine::Value> list = scr_ds_list_read(handle_);
    ossafe_file_text_readln(handle_);
    for (std::size_t i = 0; i < list.size() && i < values.size(); ++i) {
      if (const double* d = std::get_if<double>(&list[i]); d && std::isfinite(*d)) values[i] = *d;
      else noteBad();
    }
  }
  void texts(std::span<std::string> values) override {
    if (!console_) {
      for (std::string& v : values) text(v);
      return;
    }
    if (!startLine()) return;
    const std::vector<engine::Value> list = scr_ds_list_read(handle_);
    ossafe_file_text_readln(handle_);
    for (std::size_t i = 0; i < list.size() && i < values.size(); ++i) values[i] = engine::asString(list[i]);
  }

  SaveReadReport report;

 private:
  // True when the file still has a line for the next value.
  bool startLine() {
    ++report.expected_lines;
    if (ossafe_file_text_eof(handle_)) return false;
    ++report.lines;
    return true;
  }
  bool take(std::string& line) {
    if (!startLine()) return false;
    line = ossafe_file_text_read_string(handle_);
    ossafe_file_text_readln(handle_);
    return true;
  }
  void noteBad() {
    if (report.bad_values == 0) report.first_bad_line = report.lines;
    ++report.bad_values;
  }

  double handle_;
  bool console_;
  const double* room_;  // the saved room's place in the state read over
};

}  // namespace

namespace {

SaveReadReport readSave(const std::string& name, GameState& into, bool quiet) {
  const bool console = ossafe_is_console();
  if (!ossafe_file_exists(name)) {
    engine::logLine("save: " + name + " is missing; nothing is read");
    return SaveReadReport{};
  }
  const double handle = ossafe_file_text_open_read(name);
  if (handle == -1) return SaveReadReport{};
  SaveReader reader(handle, console, &into.currentroom);
  walkSaveLayout(into, reader, console);
  SaveReadReport report = reader.report;
  report.found = true;
  // A whole number that names no room (12345, 1e300) would send the load to
  // the room of unknown saves: the slot holds no save to continue.
  report.room_listed = report.room_whole && scr_get_room_by_id(scr_old_room_to_id(
                                                into.currentroom, into.flag[flags::kRoomIdsConverted] != 0)) != 0;
  report.extra_lines = !ossafe_file_text_eof(handle);
  ossafe_file_text_close(handle);
  if (quiet) return report;

  const std::string count = std::to_string(report.lines);
  if (report.lines < report.expected_lines) {
    engine::logLine("save: " + name + " has " + count + " of the " + std::to_string(report.expected_lines) +
                    " lines of a save; the values after line " + count + " keep their new-game values");
  }
  if (report.bad_values > 0) {
    engine::logLine("save: " + name + " holds " + std::to_string(report.bad_values) +
                    " values that are not numbers (the first on line " + std::to_string(report.first_bad_line) +
                    "); they keep their new-game values");
  }
  if (report.extra_lines) engine::logLine("save: " + name + " goes on past the end of a save; the rest is ignored");
  return report;
}

}  // namespace

SaveReadReport readSaveFile(const std::string& name, GameState& into) { return readSave(name, into, false); }

std::string saveDamage(const SaveReadReport& report) {
  if (!report.found) return {};
  if (report.lines < report.expected_lines || report.extra_lines) {
    return "it holds " + std::string(report.extra_lines ? "more" : std::to_string(report.lines)) + " of the " +
           std::to_string(report.expected_lines) + " lines of a save";
  }
  if (!report.room_listed) return "its room names no room of the chapter";
  return {};
}

std::string saveFileDamage(const std::string& name) {
  // A state of its own: the file is read only to be judged.
  auto scratch = std::make_unique<GameState>();
  return saveFileDamage(name, *scratch);
}

std::string saveFileDamage(const std::string& name, GameState& scratch) {
  if (!ossafe_file_exists(name)) return {};
  return saveDamage(readSave(name, scratch, true));
}

}  // namespace korvanith
