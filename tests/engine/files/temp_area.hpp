#pragma once
// A save area and a data folder in a fresh temporary folder, removed after
// the test, with the log captured so tests can count its lines.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/files/save_area.hpp"

namespace engine::testing {

class TempArea : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvanith-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root / "save");
    std::filesystem::create_directories(root / "data");
    area = SaveArea(root / "save", root / "data");
    setLogCapture(&log);
    setLogQuiet(true);
    resetLogOnce();  // each test is a run of its own
  }
  void TearDown() override {
    setLogCapture(nullptr);
    setLogQuiet(false);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  static void put(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string get(const std::filesystem::path& p) {
    std::error_code ec;
    std::string out(static_cast<std::size_t>(std::filesystem::file_size(p, ec)), '\0');
    if (ec) return "<missing>";
    std::ifstream(p, std::ios::binary).read(out.data(), static_cast<std::streamsize>(out.size()));
    return out;
  }
  // Every file under the save folder, temporary ones included.
  std::vector<std::string> savedFiles() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / "save"))
      if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), root / "save").string());
    std::sort(out.begin(), out.end());
    return out;
  }

  std::filesystem::path root;
  SaveArea area{"/nonexistent-until-setup"};
  std::vector<std::string> log;
};

}  // namespace engine::testing
