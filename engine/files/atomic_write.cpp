/*
 * Replaces files through a temporary file that is written, synced and renamed over the target, and
 * clears away temporary files that killed processes left. stageFile does everything up to the
 * rename and hands the temporary file to a StagedFile, whose commit() renames it and whose
 * destructor otherwise removes it. The temporary name carries the process id, which the cleanup
 * reads back to tell a leftover from a file another running process is still writing.
 */
#include "engine/files/atomic_write.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads errno as it stands, so call it before any other system call can overwrite the value.
std::string errnoText() { return std::strerror(errno); }

// A name no other writer in this process or another one picks at the same
// moment; it starts with a dot so a listing of the save area hides it.
fs::path tempNameFor(const fs::path& target) {
  // The process id separates processes and the atomic counter separates writes within one, threads
  // included.
  static std::atomic<unsigned long> counter{0};
  std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1));
  // The same folder means the same file system, which rename needs to replace the target in one
  // step.
  return target.parent_path() / name;
}

// write() may take only part of the bytes, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated. On false, errno still holds the reason.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here is not worth failing the
// write for, since the file is already in place.
void syncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool allDigits(std::string_view s) {
  // Eighteen digits fit a long long, so the std::stoll in writerOf cannot overflow.
  return !s.empty() && s.size() <= 18 &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The process id of a temporary file's name; nothing for another name.
std::optional<long long> writerOf(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  const std::size_t tmp = name.rfind(".tmp-");
  // At least one character must stand between the leading dot and ".tmp-". For ".a.sav.tmp-4321-7"
  // the marker is at 6, the tail is "4321-7" and the result is 4321.
  if (tmp == std::string::npos || tmp < 2) return std::nullopt;
  const std::string_view tail = std::string_view(name).substr(tmp + 5);
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos || !allDigits(tail.substr(0, dash)) || !allDigits(tail.substr(dash + 1)))
    return std::nullopt;
  return std::stoll(std::string(tail.substr(0, dash)));
}

bool processRuns(long long pid) {
  // kill() gives zero and negative ids a meaning of their own, process groups, and a larger number
  // would not fit pid_t.
  if (pid <= 0 || pid > 0x7fffffff) return false;
  // Signal 0 delivers nothing and only checks that the process exists; EPERM means it does but
  // belongs to another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

// pending_ is true while this object owns a temporary file that it must rename or remove.
StagedFile::StagedFile(fs::path target, fs::path temp)
    : target_(std::move(target)), temp_(std::move(temp)), pending_(true) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::move(other.temp_)), pending_(other.pending_) {
  // Ownership has passed on; otherwise the destructor of the moved-from object would delete the
  // file.
  other.pending_ = false;
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  // Assigning to itself must not reach discard(), which would delete the very file being kept.
  if (this != &other) {
    discard();
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    pending_ = other.pending_;
    other.pending_ = false;
  }
  return *this;
}

StagedFile::~StagedFile() { discard(); }

bool StagedFile::commit() {
  // Already committed, discarded or moved from: there is nothing left to rename.
  if (!pending_) return false;
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    logLine("files: could not replace " + target_.string() + ": " + errnoText());
    discard();
    return false;
  }
  pending_ = false;
  syncFolder(target_.parent_path());
  return true;
}

void StagedFile::discard() {
  if (!pending_) return;
  pending_ = false;
  // The error code form keeps remove() from throwing, since this also runs in the destructor and
  // in noexcept moves.
  std::error_code ec;
  fs::remove(temp_, ec);
}

std::optional<StagedFile> stageFile(const fs::path& target, std::string_view bytes) {
  std::error_code ec;
  fs::path parent = target.parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      logLine("files: could not create folder " + parent.string() + ": " + ec.message());
      return std::nullopt;
    }
  }
  fs::path temp = tempNameFor(target);
  // O_EXCL makes the open fail if the name already exists, so no existing file is overwritten.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    logLine("files: could not write " + target.string() + ": " + errnoText());
    return std::nullopt;
  }
  StagedFile staged(target, temp);  // from here on, a failure removes the temp file
  // A failed write skips fsync, so errno still describes the first failure.
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  std::string why = ok ? "" : errnoText();
  // close() can report a write error too, but it must not replace an earlier reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errnoText();
  }
  if (!ok) {
    logLine("files: could not write " + target.string() + ": " + why);
    return std::nullopt;
  }
  return staged;
}

bool writeFileAtomic(const fs::path& target, std::string_view bytes) {
  std::optional<StagedFile> staged = stageFile(target, bytes);
  return staged && staged->commit();
}

bool writeNamedFile(const fs::path& target, std::string_view bytes) {
  struct stat st {};
  // lstat looks at the link itself, not at what it leads to. An lstat error other than ENOENT
  // takes the direct path below, where open() reports it.
  if (::lstat(target.c_str(), &st) != 0 ? errno == ENOENT : S_ISREG(st.st_mode)) return writeFileAtomic(target, bytes);
  // A link is followed, and made when it leads nowhere yet, as `> link` does.
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    logLine("files: could not write " + target.string() + ": " + errnoText());
    return false;
  }
  bool ok = writeAll(fd, bytes);
  std::string why = ok ? "" : errnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errnoText();
  }
  if (!ok) logLine("files: could not write " + target.string() + ": " + why);
  return ok;
}

bool isTemporaryFileName(const std::string& fileName) { return writerOf(fileName).has_value(); }

int removeStaleTemporaryFiles(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const auto pid = writerOf(it->path().filename().string());
    std::error_code typeError;
    if (!pid || !it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    // This process's own files count as leftovers, because an id can be reused after a crash. Call
    // this only while no StagedFile of this process is pending under the folder.
    if (*pid != ::getpid() && processRuns(*pid)) continue;  // another game is writing it now
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  if (removed > 0)
    logLine("files: removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
            " left by an interrupted write in " + folder.string());
  return removed;
}

}  // namespace engine
