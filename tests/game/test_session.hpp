#pragma once
// What every game test needs around its game: a fresh save area of its own,
// the log captured and quiet, the data folder, and every layer of globals
// fresh when it is done. Declare it before the game in a fixture, so it is
// made first and undone last. tests/game/test_game.hpp builds the games on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/state/globals.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::gametest {

// The project's own data folder (data/, lang/, tests/data/).
inline std::filesystem::path projectDataDir() { return std::filesystem::path(KORVANITH_DATA_DIR); }

class TestSession {
 public:
  // `prefix` names the fixture in the folder's name, beside the running test
  // and the process, so parallel runs never share a folder.
  explicit TestSession(const std::string& prefix) {
    static std::atomic<int> made{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "no_test";
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("korvanith-" + prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(made++) + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::resetLogOnce();
    engine::setLogCapture(&log_);
    engine::setLogQuiet(true);
  }
  ~TestSession() {
    engine::resetAllGlobals();
    engine::setLogCapture(nullptr);
    engine::setLogQuiet(false);
    engine::resetLogOnce();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TestSession(const TestSession&) = delete;
  TestSession& operator=(const TestSession&) = delete;

  // The folder of this test's files.
  const std::filesystem::path& dir() const { return dir_; }

  // The log lines since the start (or the last clearLog).
  const std::vector<std::string>& log() const { return log_; }
  std::vector<std::string>& log() { return log_; }
  int logged(const std::string& part) const {
    return static_cast<int>(std::count_if(
        log_.begin(), log_.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
  }
  // Forgets the lines so far (what was logged once stays logged).
  void clearLog() { log_.clear(); }

  // Files under dir(), by a relative name; folders are made as needed.
  void writeFile(const std::filesystem::path& name, const std::string& bytes) const {
    const auto path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string readFile(const std::filesystem::path& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool fileExists(const std::filesystem::path& name) const { return std::filesystem::exists(dir_ / name); }
  void appendFile(const std::filesystem::path& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary | std::ios::app) << bytes;
  }
  // A folder of the shipped data (such as "data/tables") copied under dir(),
  // for a test that spoils one of its files.
  void copyProjectData(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(dir_ / folder);
    std::filesystem::copy(projectDataDir() / folder, dir_ / folder, std::filesystem::copy_options::recursive);
  }

 private:
  std::filesystem::path dir_;
  std::vector<std::string> log_;
};

}  // namespace korvanith::gametest

namespace korvanith {
using gametest::TestSession;
}  // namespace korvanith
