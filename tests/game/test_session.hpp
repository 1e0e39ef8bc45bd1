#pragma once
// What every game test needs around its game: a fresh save area named after
// the running test, and the log captured and quiet. Declare it before the
// game in a fixture, so it is made first and undone last.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"

namespace korvanith {

class TestSession {
 public:
  explicit TestSession(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::path(::testing::TempDir()) / ("korvanith-" + prefix + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::setLogCapture(&log_);
    engine::setLogQuiet(true);
  }
  ~TestSession() {
    engine::setLogCapture(nullptr);
    engine::setLogQuiet(false);
    engine::resetLogOnce();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TestSession(const TestSession&) = delete;
  TestSession& operator=(const TestSession&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  const std::vector<std::string>& log() const { return log_; }

 private:
  std::filesystem::path dir_;
  std::vector<std::string> log_;
};

}  // namespace korvanith
