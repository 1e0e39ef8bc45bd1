#include "engine/runner/log_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace engine {

LogFile::~LogFile() { close(); }

bool LogFile::open(const std::filesystem::path& file) {
  close();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::fflush(stderr);
  savedStderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  // The terminal gets its own descriptor, so closing it leaves the saved one.
  const int terminalFd = savedStderr_ >= 0 ? ::fcntl(savedStderr_, F_DUPFD_CLOEXEC, 0) : -1;
  terminal_ = terminalFd >= 0 ? ::fdopen(terminalFd, "w") : nullptr;
  if (!terminal_ || ::dup2(fd, STDERR_FILENO) < 0) {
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
