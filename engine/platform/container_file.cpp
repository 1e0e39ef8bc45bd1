/*
 * Reads and writes save containers as files in a folder, returning a short error word or a bool
 * and sending the details to the log. Reading and writing join the name to the folder as given, so
 * callers pass it through isSafeContainerName first.
 */
#include "engine/platform/container_file.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/files/atomic_write.hpp"
#include "engine/trace/trace.hpp"

namespace engine {

bool isSafeContainerName(const std::string& name) {
  // ".." is refused anywhere in the name, so "a..b" fails while "a.b" passes.
  if (name.empty() || name.size() > 255 || name == "." || name.find("..") != std::string::npos) return false;
  // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, do not compare as negative and fail
  // the control character test.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

ContainerRead readContainer(const std::filesystem::path& folder, const std::string& name) {
  const std::filesystem::path file = folder / name;
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // Tested before `ec`, which a missing file can set too; otherwise it would be reported as
  // "read_failed".
  if (status.type() == std::filesystem::file_type::not_found) return {"not_found", {}};
  if (ec || status.type() != std::filesystem::file_type::regular) {
    logLine("save container: " + file.string() + " is not a readable file");
    return {"read_failed", {}};
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in.is_open()) text << in.rdbuf();
  // An empty file sets a fail bit on `text`, not on `in`, so it reads successfully as "".
  if (!in.is_open() || in.bad()) {
    logLine("save container: cannot read " + file.string());
    return {"read_failed", {}};
  }
  return {"", text.str()};
}

bool writeContainer(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The atomic write logs its own reason when it fails.
  if (ec || !writeFileAtomic(folder / name, text)) {
    logLine("save container: cannot write " + (folder / name).string() + (ec ? ": " + ec.message() : ""));
    return false;
  }
  if (Trace* t = activeTrace()) t->fileWritten(name);
  return true;
}

}  // namespace engine
