#pragma once
// The game's line-by-line text files. A save is written as value, newline,
// value, newline, ... and read back with readString or readReal, each
// followed by readLn. A file cut short reads its missing values as "" and 0.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/files/save_area.hpp"

namespace engine {

class TextReader {
 public:
  // Reads the whole file at once. A missing or unreadable file, or one
  // larger than `maxBytes`, gives a reader that is at its end immediately.
  static TextReader open(const SaveArea& area, std::string_view name, std::size_t maxBytes = SaveArea::kMaxFileSize);
  // For text already in memory; `label` names it in log lines.
  static TextReader fromString(std::string text, std::string label = "<text>");

  // The rest of the current line; the position stays on that line.
  std::string readString();
  // A number at the current position, after spaces and tabs. Text that is
  // not a number reads as 0 (one log line per file) and is left in place.
  double readReal();
  // Moves to the start of the next line.
  void readLn();
  bool eof() const { return pos_ >= text_.size(); }

 private:
  TextReader(std::string text, std::string label);
  std::size_t lineEnd() const;
  void notePastEnd();

  std::string text_;
  std::string label_;
  std::size_t pos_ = 0;
  bool loggedBadNumber_ = false;
  bool loggedPastEnd_ = false;
};

class TextWriter {
 public:
  // Starts an empty file; nothing reaches the disk before close().
  static TextWriter openWrite(SaveArea& area, std::string_view name);
  // Starts from the file's current text (the save area's or the shipped one).
  static TextWriter openAppend(SaveArea& area, std::string_view name);

  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&& other) noexcept;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  // Commits what was written if close() was not called, so nothing is lost.
  ~TextWriter();

  void writeString(std::string_view s);
  // Shortest text that reads back the same number; whole numbers have no
  // decimals. A number right after another on a line gets a space between.
  void writeReal(double d);
  void writeLn();

  // Replaces the file with everything written, atomically. False when the
  // name was refused or the write failed (the old file then stays whole).
  bool close();

  const std::string& text() const { return text_; }

 private:
  TextWriter(SaveArea* area, std::string name, std::string text);

  SaveArea* area_ = nullptr;
  std::string name_;
  std::string text_;
  bool open_ = false;
  bool afterReal_ = false;
};

}  // namespace engine
