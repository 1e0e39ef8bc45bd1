#pragma once
// Starting another program: the next chapter of the game, which ships as a
// program of its own. A program is started from a folder with a list of
// arguments, never through a shell, so no argument can change what is run.
// The folder comes from a setting and the program's name is fixed by the
// caller; `findProgram` refuses anything else.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The program `name` in `folder` when it is there and may be run: `name`
// must be a plain file name (no folder part, not "." or ".."), and the file
// a regular, executable one. Nothing otherwise, with the reason in `why`.
std::optional<std::filesystem::path> findProgram(const std::filesystem::path& folder, const std::string& name,
                                                 std::string& why);

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts `program` (found by findProgram) with `folder` as its working
  // folder and `arguments` after the program itself. False, with the reason
  // in `why`, when it could not be started.
  virtual bool start(const std::filesystem::path& program, const std::filesystem::path& folder,
                     const std::vector<std::string>& arguments, std::string& why) = 0;
};

// The real one: posix_spawn, with the environment of this process.
class SpawnProcessLauncher final : public ProcessLauncher {
 public:
  bool start(const std::filesystem::path& program, const std::filesystem::path& folder,
             const std::vector<std::string>& arguments, std::string& why) override;
};

// A stand-in for tests: records every start and starts nothing.
class RecordingProcessLauncher final : public ProcessLauncher {
 public:
  struct Start {
    std::filesystem::path program;
    std::filesystem::path folder;
    std::vector<std::string> arguments;
  };
  bool start(const std::filesystem::path& program, const std::filesystem::path& folder,
             const std::vector<std::string>& arguments, std::string& why) override;

  std::vector<Start> starts;
  bool succeed = true;  // what start answers
};

}  // namespace engine
