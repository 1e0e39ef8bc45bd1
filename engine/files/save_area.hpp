#pragma once
// Where the game's files live.
//
// Two folders take part:
//  - the save area, one folder per user, which the game reads and writes:
//    `$XDG_DATA_HOME/<game>`, or `~/.local/share/<game>` when that is
//    not set. Tests and the `--save-dir` option give their own folder.
//  - the data folder, the game's shipped files (such as `lang/`), which is
//    only ever read.
// A name is always relative. Reading looks in the save area first and then
// in the data folder, so a shipped file is found until the game writes its
// own copy; writing, removing and copying only ever touch the save area.
// Only regular files are read. In the save area a symbolic link (the file
// itself or a folder on its way) counts as missing, with a log line, since
// it could lead anywhere on the system; a write replaces the link itself.
// A name that is empty, absolute, holds a NUL or has a ".." component is
// refused with one log line, whatever the caller meant by it: no name can
// reach outside these two folders. A backslash counts as a folder separator,
// as the game's names were written for both kinds of system.
// Every write replaces its file atomically (see atomic_write.hpp).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/atomic_write.hpp"

namespace engine {

enum class ReadStatus { Ok, NotFound, Refused, Failed };

class SaveArea {
 public:
  // An empty `saveRoot` means the default user folder; an empty `dataRoot`
  // means there are no shipped files.
  explicit SaveArea(std::filesystem::path saveRoot = {}, std::filesystem::path dataRoot = {});

  // `$XDG_DATA_HOME/FOLDER` or `$HOME/.local/share/FOLDER`, FOLDER being the
  // game's own name from its set-up.
  static std::filesystem::path defaultSaveRoot(const std::string& folder);
  // True for a name this class accepts; logs nothing.
  static bool isSafeName(std::string_view name);

  const std::filesystem::path& saveRoot() const { return saveRoot_; }
  const std::filesystem::path& dataRoot() const { return dataRoot_; }

  // The file a read of `name` opens: the save area's when it exists, else
  // the data folder's when that exists, else the save area's (which then
  // reads as missing). Nothing for a refused name.
  std::optional<std::filesystem::path> resolveRead(std::string_view name) const;
  // The file a write of `name` replaces, always in the save area.
  std::optional<std::filesystem::path> resolveWrite(std::string_view name) const;

  bool exists(std::string_view name) const;
  // Removes a file of the save area; shipped files stay.
  bool remove(std::string_view name);
  // Copies what a read of `from` finds to `to` in the save area; a `from`
  // larger than `maxBytes` is refused as a read of it is.
  bool copy(std::string_view from, std::string_view to, std::size_t maxBytes = kMaxFileSize);

  // A file larger than `maxBytes` is refused (Failed, with a log line), so a
  // caller that knows how large its kind of file can be reads no more.
  ReadStatus readFile(std::string_view name, std::string& out, std::size_t maxBytes = kMaxFileSize) const;
  std::optional<std::string> readFile(std::string_view name) const;

  // Replaces `name` in the save area as a whole.
  bool writeFile(std::string_view name, std::string_view bytes);
  // The first half of writeFile, for writers that commit several files
  // together.
  std::optional<StagedFile> stage(std::string_view name, std::string_view bytes);

  // Tests: the next `count` writes fail after their temporary file was
  // written, as if the game had stopped there.
  void failNextWrites(int count) { failWrites_ = count; }

  // Files above this size are refused on read, so a damaged or foreign file
  // cannot exhaust the memory.
  static constexpr std::size_t kMaxFileSize = 256u << 20;

 private:
  std::optional<std::filesystem::path> checked(std::string_view name, const char* what) const;

  std::filesystem::path saveRoot_;
  std::filesystem::path dataRoot_;
  int failWrites_ = 0;
};

}  // namespace engine
