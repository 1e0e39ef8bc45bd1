#pragma once
// What a build's asset step did: the files it wrote, left and removed, and
// what went wrong.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

enum class WriteOutcome { Written, Unchanged, Failed };

struct GenerateResult {
  int written = 0;    // files whose bytes changed (or were new)
  int unchanged = 0;  // files already there with the same bytes
  int removed = 0;
  std::vector<std::string> warnings;  // manifest problems: a file is still made where it can be
  std::vector<std::string> errors;    // what could not be read, made or written
  bool ok() const { return errors.empty(); }
  // Counts one file; a failure is an error: the file's name and `failure`.
  void count(WriteOutcome outcome, const std::filesystem::path& file, std::string_view failure);
};

}  // namespace engine::assets
