/*
 * The bytes pass through a loop of writes into a temporary file, then fsync, close, rename and a
 * sync of the folder, in that order. A failure once the temporary file is open removes it and puts
 * the errno text in `error`; a folder that cannot be synced is not reported.
 */
#include "engine/platform/atomic_write.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {
namespace {

// write() may take fewer bytes than asked, so the written part is dropped and the rest tried
// again: 10 bytes with 4 taken leave 6.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  // A bare name such as "a.dat" has no parent path, so its folder is ".".
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // Beside the file, so that the rename stays on one file system.
  std::filesystem::path temp = folder / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // close() can change errno, so the value from the write or fsync is kept first.
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = std::strerror(written ? errno : writeErrno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}

}  // namespace engine
