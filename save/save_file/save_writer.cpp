// The chapter save writer: every value of the layout, "\r\n" between two
// values and none after the last.
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "save/files/ossafe.hpp"
#include "save/save_file/save_file.hpp"
#include "save/save_file/save_layout.hpp"

namespace korvanith {
namespace {

// Prints each value at the handle as the walk reaches it. The references are mutable only because
// the reader shares the interface; nothing is changed here.
class SaveWriter : public SaveFieldVisitor {
 public:
  SaveWriter(double handle, bool console) : handle_(handle), console_(console) {}

  void real(double& value) override {
    next();
    ossafe_file_text_write_real(handle_, value);
  }
  void text(std::string& value) override {
    next();
    ossafe_file_text_write_string(handle_, storedText(value));
  }
  void reals(std::span<double> values) override {
    // On desktop real() calls next() for each element, so calling it here as well would add an
    // empty line. On the consoles one next() covers the whole list.
    if (!console_) {
      for (double& v : values) real(v);
      return;
    }
    next();
    scr_ds_list_write(handle_, std::vector<double>(values.begin(), values.end()), static_cast<double>(values.size()));
  }
  void texts(std::span<std::string> values) override {
    if (!console_) {
      for (std::string& v : values) text(v);
      return;
    }
    next();
    std::vector<engine::Value> list;
    for (const std::string& v : values) list.emplace_back(storedText(v));
    scr_ds_list_write(handle_, list, static_cast<double>(list.size()));
  }

 private:
  // The line end goes before every value but the first, so the last value
  // ends the file.
  void next() {
    // The first call only sets started_, so three values get two line ends.
    if (started_) ossafe_file_text_writeln(handle_);
    started_ = true;
  }

  double handle_;
  bool console_;
  bool started_ = false;
};

}  // namespace

std::string saveFileName(double slot) { return "filech1_" + engine::asString(engine::Value(slot)); }

// "A\r\nB" becomes "AB". Multi-byte UTF-8 characters pass whole, because none of their bytes
// equals one of the dropped ones.
std::string storedText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\r' && c != '\n' && c != '\0') out += c;
  }
  return out;
}

bool scr_saveprocess(double slot) {
  // Checked before the open, so a bad slot number never becomes a file name.
  if (!ossafe_is_slot(slot)) {
    engine::logLine("save: " + engine::asString(engine::Value(slot)) + " is no slot number; nothing is saved");
    return false;
  }
  const double handle = ossafe_file_text_open_write(saveFileName(slot));
  SaveWriter writer(handle, ossafe_is_console());
  walkSaveLayout(global(), writer, ossafe_is_console());
  // The result of the close stands for the whole save.
  return ossafe_file_text_close(handle);
}

bool scr_tempsave() {
  GameState& g = global();
  const double kept = g.filechoice;
  // filechoice is 9 only while the file is being written, and it is put back whether or not the
  // write succeeded.
  g.filechoice = kTempSlot;
  const bool written = scr_saveprocess(g.filechoice);
  g.filechoice = kept;
  return written;
}

}  // namespace korvanith
