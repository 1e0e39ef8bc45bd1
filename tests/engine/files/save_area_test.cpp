#include "engine/files/save_area.hpp"

#include <gtest/gtest.h>

#include "tests/engine/files/temp_area.hpp"

namespace engine {
namespace {

using SaveAreaTest = testing::TempArea;

TEST_F(SaveAreaTest, RefusesNamesThatCouldLeaveTheFolders) {
  const std::string names[] = {
      "", "/etc/passwd", "\\abs", "..", "../x", "a/../../b", "a/../b", "a/..", "..\\x", "a\\..\\b",
      std::string("a\0b", 3), "a/", ".",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    log.clear();
    EXPECT_FALSE(SaveArea::isSafeName(name));
    EXPECT_FALSE(area.resolveRead(name));
    EXPECT_FALSE(area.resolveWrite(name));
    EXPECT_FALSE(area.writeFile(name, "x"));
    std::string out = "stale";
    EXPECT_EQ(area.readFile(name, out), ReadStatus::Refused);
    EXPECT_EQ(out, "");
    EXPECT_FALSE(area.exists(name));
    EXPECT_FALSE(area.copy("anything", name));
    EXPECT_EQ(log.size(), 6u) << "one line per refused operation";
  }
  EXPECT_FALSE(std::filesystem::exists(root / "x"));
  EXPECT_FALSE(std::filesystem::exists(root / "b"));
  EXPECT_TRUE(savedFiles().empty());

  for (const char* name : {"file0", "lang/en.json", "./x", "a..b", "...", "dir\\inner"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(SaveArea::isSafeName(name));
    EXPECT_TRUE(area.writeFile(name, "ok"));
  }
  EXPECT_TRUE(std::filesystem::exists(root / "save" / "dir" / "inner")) << "a backslash separates folders";
}

TEST_F(SaveAreaTest, ReadsTheSaveAreaFirstThenTheDataFolder) {
  put(root / "data" / "lang" / "en.txt", "shipped");
  EXPECT_TRUE(area.exists("lang/en.txt"));
  EXPECT_EQ(area.readFile("lang/en.txt").value_or("?"), "shipped");
  EXPECT_EQ(*area.resolveWrite("lang/en.txt"), root / "save" / "lang" / "en.txt");

  ASSERT_TRUE(area.writeFile("lang/en.txt", "own"));
  EXPECT_EQ(area.readFile("lang/en.txt").value_or("?"), "own");
  EXPECT_EQ(get(root / "data" / "lang" / "en.txt"), "shipped") << "the data folder is never written";

  ASSERT_TRUE(area.copy("lang/en.txt", "copy.txt"));
  EXPECT_EQ(get(root / "save" / "copy.txt"), "own");

  EXPECT_TRUE(area.remove("lang/en.txt"));
  EXPECT_EQ(area.readFile("lang/en.txt").value_or("?"), "shipped");
  EXPECT_FALSE(area.remove("lang/en.txt")) << "a shipped file cannot be removed";
  EXPECT_TRUE(std::filesystem::exists(root / "data" / "lang" / "en.txt"));

  std::string out;
  EXPECT_EQ(area.readFile("missing", out), ReadStatus::NotFound);
  EXPECT_FALSE(area.exists("missing"));
  std::filesystem::create_directories(root / "save" / "folder");
  EXPECT_EQ(area.readFile("folder", out), ReadStatus::Failed);
}

TEST_F(SaveAreaTest, WritesReplaceTheWholeFileAndLeaveNoTemporaryFiles) {
  ASSERT_TRUE(area.writeFile("deep/er/file0", std::string(10000, 'a')));
  ASSERT_TRUE(area.writeFile("deep/er/file0", "short"));
  EXPECT_EQ(get(root / "save" / "deep" / "er" / "file0"), "short");
  ASSERT_TRUE(area.writeFile("empty", ""));
  EXPECT_EQ(area.readFile("empty").value_or("?"), "");
  EXPECT_EQ(savedFiles(), (std::vector<std::string>{"deep/er/file0", "empty"}));
}

TEST_F(SaveAreaTest, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(area.writeFile("file0", "old save"));

  area.failNextWrites(1);
  EXPECT_FALSE(area.writeFile("file0", "new save"));
  EXPECT_EQ(get(root / "save" / "file0"), "old save");
  EXPECT_EQ(savedFiles(), std::vector<std::string>{"file0"}) << "the temporary file is gone";

  // A folder that cannot be made because a file has its name.
  log.clear();
  EXPECT_FALSE(area.writeFile("file0/inner", "x"));
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(get(root / "save" / "file0"), "old save");

  EXPECT_TRUE(area.writeFile("file0", "new save"));
  EXPECT_EQ(get(root / "save" / "file0"), "new save");
}

}  // namespace
}  // namespace engine
