/*
 * Checks that a program can be run and starts it as a child process. findProgram turns a folder
 * and a plain name into a path, which the caller then hands to a launcher's start. Both report
 * failure through the return value and put the reason in `why`, which is left alone on success.
 */
#include "engine/platform/process_launcher.hpp"

#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

extern char** environ;

namespace engine {

std::optional<std::filesystem::path> findProgram(const std::filesystem::path& folder, const std::string& name,
                                                 std::string& why) {
  // An empty name would point at the folder itself, and a zero byte would cut the path short once
  // it is passed on as a C string.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    why = "\"" + name + "\" is not a plain program name";
    return std::nullopt;
  }
  const std::filesystem::path program = folder / name;
  // With an error code the file test does not throw; a path that cannot be examined counts as not
  // there.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(program, ec)) {
    why = program.string() + " is not there";
    return std::nullopt;
  }
  if (::access(program.c_str(), X_OK) != 0) {
    why = program.string() + " may not be run";
    return std::nullopt;
  }
  return program;
}

bool SpawnProcessLauncher::start(const std::filesystem::path& program, const std::filesystem::path& folder,
                                 const std::vector<std::string>& arguments, std::string& why) {
  // The child gets an absolute path, since it starts in `folder`.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(program, ec);
  if (ec) {
    why = "cannot resolve " + program.string() + ": " + ec.message();
    return false;
  }
  std::vector<std::string> words;
  words.push_back(absolute.string());
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of `words`, so `words` must be complete before this loop and stay
  // unchanged until the spawn.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29))
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
#else
  (void)folder;  // the child starts in this process's folder
#endif
  pid_t child = 0;
  // posix_spawn returns the error number itself, so `err` is read and not errno. The call does not
  // wait for the child to finish.
  const int err = posix_spawn(&child, absolute.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    why = "cannot start " + absolute.string() + ": " + std::strerror(err);
    return false;
  }
  return true;
}

bool RecordingProcessLauncher::start(const std::filesystem::path& program, const std::filesystem::path& folder,
                                     const std::vector<std::string>& arguments, std::string& why) {
  // Recorded before `succeed` is looked at, so a start told to fail is listed too.
  starts.push_back({program, folder, arguments});
  if (!succeed) why = "the stand-in was told to fail";
  return succeed;
}

}  // namespace engine
