#include "engine/runner/log_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

LogFile::~LogFile() { close(); }

namespace {

// What stands in the place of a log file that is not a regular one.
const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

// The log file opened for writing and emptied, or -1 with `why` set. The
// file is opened without following a link and without waiting (a FIFO with
// no reader would hold the start for ever), then checked on the open
// descriptor, so nothing swapped in after a look is written through.
int openLog(const std::filesystem::path& file, std::string& why) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      why = file.string() + " is " + kindOf(st.st_mode);
    } else {
      why = file.string() + " cannot be written: " + std::strerror(error);
    }
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = file.string() + " is " + kindOf(st.st_mode);
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (::ftruncate(fd, 0) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    why = file.string() + " cannot be written: " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool LogFile::open(const std::filesystem::path& file, std::string* why) {
  close();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string reason;
  const int fd = openLog(file, reason);
  if (fd < 0) {
    if (why) *why = reason;
    return false;
  }
  std::fflush(stderr);
  savedStderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  // The terminal gets its own descriptor, so closing it leaves the saved one.
  const int terminalFd = savedStderr_ >= 0 ? ::fcntl(savedStderr_, F_DUPFD_CLOEXEC, 0) : -1;
  terminal_ = terminalFd >= 0 ? ::fdopen(terminalFd, "w") : nullptr;
  if (!terminal_ || ::dup2(fd, STDERR_FILENO) < 0) {
    if (why) *why = file.string() + " cannot take the log";
    ::close(fd);
    if (terminal_) std::fclose(terminal_);
    else if (terminalFd >= 0) ::close(terminalFd);
    terminal_ = nullptr;
    if (savedStderr_ >= 0) ::close(savedStderr_);
    savedStderr_ = -1;
    return false;
  }
  ::close(fd);
  return true;
}

void LogFile::close() {
  if (savedStderr_ < 0) return;
  std::fflush(stderr);
  ::dup2(savedStderr_, STDERR_FILENO);
  ::close(savedStderr_);
  savedStderr_ = -1;
  if (terminal_) std::fclose(terminal_);
  terminal_ = nullptr;
}

}  // namespace engine
