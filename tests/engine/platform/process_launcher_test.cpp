// Starting another program: which names and files are refused, and what
// the desktop platform hands to its launcher. No real process is started.
#include "engine/platform/process_launcher.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/platform/desktop_platform.hpp"

namespace engine {
namespace {

class ProcessLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("korvanith-launch-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "sub");
    file("program", true);
    file("plain", false);
    setLogCapture(&log_);
    setLogQuiet(true);
  }
  void TearDown() override {
    setLogCapture(nullptr);
    setLogQuiet(false);
    std::filesystem::remove_all(dir_);
  }
  void file(const std::string& name, bool executable) {
    std::ofstream(dir_ / name) << "#!/bin/false\n";
    ::chmod((dir_ / name).c_str(), executable ? 0755 : 0644);
  }
  std::filesystem::path dir_;
  std::vector<std::string> log_;
};

TEST_F(ProcessLauncherTest, FindsOnlyPlainNamesOfExecutableFiles) {
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {{"program", true}, {"plain", false},   {"missing", false}, {"", false},
                        {".", false},      {"..", false},      {"sub", false},     {"../program", false},
                        {"sub/x", false},  {"/bin/sh", false}};
  for (const Case& c : cases) {
    std::string why;
    const auto found = findProgram(dir_, c.name, why);
    EXPECT_EQ(found.has_value(), c.found) << c.name;
    if (found) {
      EXPECT_EQ(*found, dir_ / c.name);
    } else {
      EXPECT_FALSE(why.empty()) << c.name;
    }
  }
}

TEST_F(ProcessLauncherTest, DesktopHandsTheWordsOverUnchanged) {
  DesktopPlatform desktop(PlatformConfig{});
  auto launcher = std::make_unique<RecordingProcessLauncher>();
  RecordingProcessLauncher* seen = launcher.get();
  desktop.setProcessLauncher(std::move(launcher));

  // A word with shell syntax stays one word: nothing ever reads it as a command.
  const std::vector<std::string> words = {"launcher", "switch_-1", "returning_1; rm -rf ~"};
  EXPECT_TRUE(desktop.startProgram(dir_, "program", words));
  ASSERT_EQ(seen->starts.size(), 1u);
  EXPECT_EQ(seen->starts[0].program, dir_ / "program");
  EXPECT_EQ(seen->starts[0].folder, dir_);
  EXPECT_EQ(seen->starts[0].arguments, words);

  // No program there, or a name with a folder in it: the launcher is not asked.
  EXPECT_FALSE(desktop.startProgram(dir_ / "sub", "program", words));
  EXPECT_FALSE(desktop.startProgram(dir_, "../program", words));
  EXPECT_EQ(seen->starts.size(), 1u);

  // A start that fails is reported as a failure.
  seen->succeed = false;
  EXPECT_FALSE(desktop.startProgram(dir_, "program", words));
  EXPECT_EQ(seen->starts.size(), 2u);
}

}  // namespace
}  // namespace engine
