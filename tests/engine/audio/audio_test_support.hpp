/*
 * Log capture, quiet mode and the memory of lines already logged are shared by the whole process,
 * so what SetUp changes, TearDown puts back before the next test.
 */
#pragma once
// Shared by the audio tests: a temporary folder removed afterwards, and the
// log captured instead of printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::audio_test {

class TempDirAndLog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random numbers keep test processes that run side by side out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("korvanith-audio-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    // Without this, a message already logged by an earlier test would be held back here and the
    // line counts would be wrong.
    resetLogOnce();
    setLogCapture(&log_);
    setLogQuiet(true);
  }
  void TearDown() override {
    // The capture points at log_, which dies with the fixture, so it has to be dropped first.
    setLogCapture(nullptr);
    setLogQuiet(false);
    resetLogOnce();
    std::error_code ec;
    // The error_code form reports a failed removal without throwing.
    std::filesystem::remove_all(dir_, ec);
  }

  std::string write(const std::string& name, const std::string& bytes) {
    auto path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  std::vector<std::string> log_;
};

}  // namespace engine::audio_test
