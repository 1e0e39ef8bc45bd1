#include "engine/files/save_area.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/trace/trace.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// A name as the folders see it: backslashes become slashes.
std::string normalised(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// True when a part of `rel` below `root` is a symbolic link.
bool linkOnTheWay(const fs::path& root, const fs::path& rel) {
  fs::path p = root;
  for (const fs::path& part : rel) {
    p /= part;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || st.type() == fs::file_type::not_found) return false;
    if (st.type() == fs::file_type::symlink) return true;
  }
  return false;
}

std::string printable(std::string_view name) {
  std::string out;
  for (char c : name) out += (c == '\0') ? '?' : c;
  return "\"" + out + "\"";
}

}  // namespace

SaveArea::SaveArea(fs::path saveRoot, fs::path dataRoot)
    : saveRoot_(saveRoot.empty() ? defaultSaveRoot("game") : std::move(saveRoot)), dataRoot_(std::move(dataRoot)) {}

fs::path SaveArea::defaultSaveRoot(const std::string& folder) {
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / folder;
  const char* home = std::getenv("HOME");
  if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / folder;
  logOnce("files:no-home", "files: neither XDG_DATA_HOME nor HOME is set; saving to ./" + folder + "-save");
  return fs::path(folder + "-save");
}

bool SaveArea::isSafeName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  std::string n = normalised(name);
  if (n.front() == '/') return false;
  std::string_view part;
  std::size_t start = 0;
  while (start <= n.size()) {
    std::size_t end = n.find('/', start);
    if (end == std::string::npos) end = n.size();
    part = std::string_view(n).substr(start, end - start);
    if (part == "..") return false;
    start = end + 1;
  }
  // The last part names the file itself: a folder ("a/", ".") is no file.
  return !part.empty() && part != ".";
}

std::optional<fs::path> SaveArea::checked(std::string_view name, const char* what) const {
  if (!isSafeName(name)) {
    logLine(std::string("files: refused to ") + what + " " + printable(name) +
            ": names must be relative and stay inside the save area");
    return std::nullopt;
  }
  return fs::path(normalised(name));
}

std::optional<fs::path> SaveArea::resolveRead(std::string_view name) const {
  std::optional<fs::path> rel = checked(name, "read");
  if (!rel) return std::nullopt;
  fs::path own = saveRoot_ / *rel;
  if (linkOnTheWay(saveRoot_, *rel)) {
    logOnce("files:link:" + own.string(), "files: " + own.string() + " is a symbolic link; it counts as missing");
    fs::path shipped = dataRoot_ / *rel;
    if (!dataRoot_.empty() && isFile(shipped)) return shipped;
    return std::nullopt;
  }
  if (isFile(own) || dataRoot_.empty()) return own;
  fs::path shipped = dataRoot_ / *rel;
  return isFile(shipped) ? shipped : own;
}

std::optional<fs::path> SaveArea::resolveWrite(std::string_view name) const {
  std::optional<fs::path> rel = checked(name, "write");
  if (!rel) return std::nullopt;
  return saveRoot_ / *rel;
}

bool SaveArea::exists(std::string_view name) const {
  std::optional<fs::path> p = resolveRead(name);
  if (!p) return false;
  if (isFile(*p)) return true;
  // A folder (or anything else) in the file's place is no file, but the
  // player should hear why the file seems to be missing.
  std::error_code ec;
  if (fs::symlink_status(*p, ec).type() != fs::file_type::not_found && !ec)
    logOnce("files:not-a-file:" + p->string(), "files: " + p->string() + " is not a file; it counts as missing");
  return false;
}

bool SaveArea::remove(std::string_view name) {
  std::optional<fs::path> p = resolveWrite(name);
  if (!p || !isFile(*p)) return false;
  std::error_code ec;
  if (!fs::remove(*p, ec)) {
    logLine("files: could not remove " + p->string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool SaveArea::copy(std::string_view from, std::string_view to, std::size_t maxBytes) {
  if (!resolveWrite(to)) return false;
  std::string bytes;
  if (readFile(from, bytes, maxBytes) != ReadStatus::Ok) return false;
  return writeFile(to, bytes);
}

ReadStatus SaveArea::readFile(std::string_view name, std::string& out, std::size_t maxBytes) const {
  out.clear();
  std::optional<fs::path> p = resolveRead(name);
  if (!p) return isSafeName(name) ? ReadStatus::NotFound : ReadStatus::Refused;
  // Opened without waiting, and judged on the open descriptor: a FIFO with
  // no writer (or one swapped in after a look) must not hold the game.
  const int fd = ::open(p->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::NotFound;
    logOnce("files:unreadable:" + p->string(), "files: could not open " + p->string() + ": " + std::strerror(errno));
    return ReadStatus::Failed;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    logOnce("files:not-a-file:" + p->string(), "files: " + p->string() + " is not a file");
    return ReadStatus::Failed;
  }
  const std::size_t limit = std::min(maxBytes, kMaxFileSize);
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > limit) {
    // Told once a run: every reader of the file meets it again.
    logOnce("files:too-large:" + p->string(), "files: refused to read " + p->string() + ": it holds " +
                                                  std::to_string(size) + " bytes, more than the " +
                                                  std::to_string(limit) + " a file of its kind can hold");
    return ReadStatus::Failed;
  }
  out.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got != out.size()) {
    logOnce("files:short-read:" + p->string(), "files: could not read all of " + p->string());
    out.clear();
    return ReadStatus::Failed;
  }
  return ReadStatus::Ok;
}

std::optional<std::string> SaveArea::readFile(std::string_view name) const {
  std::string out;
  if (readFile(name, out) != ReadStatus::Ok) return std::nullopt;
  return out;
}

std::optional<StagedFile> SaveArea::stage(std::string_view name, std::string_view bytes) {
  std::optional<fs::path> p = resolveWrite(name);
  if (!p) return std::nullopt;
  std::optional<StagedFile> staged = stageFile(*p, bytes);
  if (staged && failWrites_ > 0) {
    --failWrites_;
    logLine("files: write of " + p->string() + " failed (injected)");
    return std::nullopt;  // the staged temporary file is removed here
  }
  return staged;
}

bool SaveArea::writeFile(std::string_view name, std::string_view bytes) {
  std::optional<StagedFile> staged = stage(name, bytes);
  if (!staged || !staged->commit()) return false;
  if (Trace* t = activeTrace()) t->fileWritten(std::string(name));
  return true;
}

}  // namespace engine
