#pragma once
// Sends standard error, where the runtime's log and the libraries' own
// messages (audio and video probing) go, to a log file for the length of a
// run, so that the terminal shows only what the player must read.
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

class LogFile {
 public:
  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Starts a fresh file (making its folder) and points standard error at
  // it; false, with standard error left as it was and `why` saying what is
  // in the way, when it cannot. Only a regular file is written: a link, a
  // folder, a FIFO or a device in its place is left alone, and nothing
  // waits for a reader.
  bool open(const std::filesystem::path& file, std::string* why = nullptr);
  // Gives standard error back.
  void close();
  // Where the player's messages go: the standard error the run began with.
  std::FILE* terminal() const { return terminal_ ? terminal_ : stderr; }

 private:
  int savedStderr_ = -1;
  std::FILE* terminal_ = nullptr;
};

}  // namespace engine
