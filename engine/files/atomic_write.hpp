#pragma once
// The one way the runtime writes a file: the bytes go to a temporary file
// beside the target, are flushed to the disk, and only then replace the
// target by a rename. A crash at any point leaves either the old file or the
// new one, never half of it.
//
// Writing is split in two steps so that a group of files can be staged first
// and renamed only once every one of them made it to the disk.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// A temporary file holding the new bytes of `target`, not yet in place.
// Dropping it without commit() removes the temporary file.
class StagedFile {
 public:
  StagedFile(std::filesystem::path target, std::filesystem::path temp);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  // Renames the temporary file over the target. Logs and returns false when
  // the rename fails; the old target is then untouched.
  bool commit();
  // Removes the temporary file; the target stays as it was.
  void discard();

  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
  bool pending_ = false;
};

// Writes `bytes` to a fresh temporary file beside `target` (creating the
// parent folders), flushed and synced. Logs and gives nothing on failure.
std::optional<StagedFile> stageFile(const std::filesystem::path& target, std::string_view bytes);

// stageFile followed by commit.
bool writeFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// Writes a file that a person named (the command line's dump and
// screenshot). A regular file, or none yet, is replaced atomically, as every
// write is; anything else (a FIFO, a device, a symbolic link) is written in
// place, as a shell's redirection writes it, so that what the name stands
// for stays what it is. Logs and gives false on failure.
bool writeNamedFile(const std::filesystem::path& target, std::string_view bytes);

// True for the name of a temporary file that stageFile makes:
// ".NAME.tmp-PID-N".
bool isTemporaryFileName(const std::string& fileName);

// Removes the temporary files that writes killed midway left under `folder`
// (and its folders): those of this process or of one that no longer runs.
// Nothing else is touched. Gives how many were removed.
int removeStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace engine
