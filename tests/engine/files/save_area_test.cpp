/*
 * Tests the file layer that reads from a save folder first and a data folder second, and writes to
 * the save folder only. Names are checked before the disk is touched, and a refused name logs one
 * line for each operation. Writes replace a whole file or leave the old one as it was, and links
 * inside the save folder are treated as if nothing were there. The tests look at the folders
 * directly as well, so a result reported by the area is compared with what is really on the disk.
 */
#include "engine/files/save_area.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/engine/files/temp_area.hpp"

namespace engine {
namespace {

using SaveAreaTest = testing::TempArea;

TEST_F(SaveAreaTest, RefusesNamesThatCouldLeaveTheFolders) {
  // "a/../b" would stay inside the folder, but a ".." part is refused wherever it stands. "a/" and
  // "." name a folder rather than a file, and the system would cut the name with the zero byte
  // down to "a".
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
    // A refused read must empty the string, so that a caller who ignores the status does not go on
    // with old contents.
    std::string out = "stale";
    EXPECT_EQ(area.readFile(name, out), ReadStatus::Refused);
    EXPECT_EQ(out, "");
    EXPECT_FALSE(area.exists(name));
    EXPECT_FALSE(area.copy("anything", name));
    // The six are resolveRead, resolveWrite, writeFile, readFile, exists and copy; isSafeName only
    // answers and logs nothing.
    EXPECT_EQ(log.size(), 6u) << "one line per refused operation";
  }
  // The save folder lies directly under root, so "../x" and "a/../../b" would have landed at these
  // two paths.
  EXPECT_FALSE(std::filesystem::exists(root / "x"));
  EXPECT_FALSE(std::filesystem::exists(root / "b"));
  EXPECT_TRUE(savedFiles().empty());

  // Dots are refused only as a whole ".." part: "a..b" and "..." are ordinary names, and a leading
  // "./" changes nothing.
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
  // Only the data folder has the file at this point, yet the path for writing already lies in the
  // save folder.
  EXPECT_EQ(*area.resolveWrite("lang/en.txt"), root / "save" / "lang" / "en.txt");

  ASSERT_TRUE(area.writeFile("lang/en.txt", "own"));
  EXPECT_EQ(area.readFile("lang/en.txt").value_or("?"), "own");
  EXPECT_EQ(get(root / "data" / "lang" / "en.txt"), "shipped") << "the data folder is never written";

  // copy reads its source in the same order as readFile, so it takes the player's own version and
  // not the shipped one.
  ASSERT_TRUE(area.copy("lang/en.txt", "copy.txt"));
  EXPECT_EQ(get(root / "save" / "copy.txt"), "own");

  // Removing the own version uncovers the shipped one again; the second remove finds nothing in
  // the save folder and fails.
  EXPECT_TRUE(area.remove("lang/en.txt"));
  EXPECT_EQ(area.readFile("lang/en.txt").value_or("?"), "shipped");
  EXPECT_FALSE(area.remove("lang/en.txt")) << "a shipped file cannot be removed";
  EXPECT_TRUE(std::filesystem::exists(root / "data" / "lang" / "en.txt"));

  std::string out;
  EXPECT_EQ(area.readFile("missing", out), ReadStatus::NotFound);
  EXPECT_FALSE(area.exists("missing"));
  std::filesystem::create_directories(root / "save" / "folder");
  // Something is there but cannot be read as a file, which is reported differently from a missing
  // name.
  EXPECT_EQ(area.readFile("folder", out), ReadStatus::Failed);
}

// A link in the save area (the file, or a folder on its way) could lead
// anywhere on the system: it counts as missing, and a write replaces it.
TEST_F(SaveAreaTest, LinksInTheSaveAreaCountAsMissing) {
  put(root / "elsewhere" / "kv.ini", "[G0]\n");
  put(root / "elsewhere" / "lang_en.json", "{}");
  // One link is the file itself, the other a folder on the way to it; checking the last part of
  // the path alone would miss the second.
  std::filesystem::create_symlink(root / "elsewhere" / "kv.ini", root / "save" / "kv.ini");
  std::filesystem::create_symlink(root / "elsewhere", root / "save" / "lang-new");
  for (const char* name : {"kv.ini", "lang-new/lang_en.json"}) {
    SCOPED_TRACE(name);
    std::string text = "left";
    EXPECT_FALSE(area.exists(name));
    EXPECT_EQ(area.readFile(name, text), ReadStatus::NotFound);
    EXPECT_EQ(text, "");
  }
  // Each name is asked about twice, by exists and by readFile, but its link is reported once, so
  // two names give two lines.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) {
                            return l.find("is a symbolic link; it counts as missing") != std::string::npos;
                          }),
            2);
  // A shipped file of that name is read in its place, as for a missing one.
  put(root / "data" / "kv.ini", "[shipped]\n");
  EXPECT_EQ(area.readFile("kv.ini").value_or(""), "[shipped]\n");
  ASSERT_TRUE(area.writeFile("kv.ini", "[G1]\n"));
  EXPECT_FALSE(std::filesystem::is_symlink(root / "save" / "kv.ini"));
  EXPECT_EQ(area.readFile("kv.ini").value_or(""), "[G1]\n");
  // The target still holds its old text, so the write replaced the link and did not go through it.
  std::ifstream outside(root / "elsewhere" / "kv.ini");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "[G0]\n");
}

// A caller that knows how large its kind of file can be reads no more.
TEST_F(SaveAreaTest, AFileOverTheCallersLimitIsRefused) {
  put(root / "save" / "filech1_0", std::string(5000, 'x'));
  std::string text;
  // A file over the limit is refused as a whole, not cut to 4096 bytes. The limit is inclusive:
  // 5000 bytes pass with a limit of 5000.
  EXPECT_EQ(area.readFile("filech1_0", text, 4096), ReadStatus::Failed);
  EXPECT_EQ(text, "");
  EXPECT_EQ(area.readFile("filech1_0", text, 5000), ReadStatus::Ok);
}

TEST_F(SaveAreaTest, WritesReplaceTheWholeFileAndLeaveNoTemporaryFiles) {
  ASSERT_TRUE(area.writeFile("deep/er/file0", std::string(10000, 'a')));
  // The second text is much shorter than the first, so writing over the old bytes in place would
  // leave a tail of 'a' behind.
  ASSERT_TRUE(area.writeFile("deep/er/file0", "short"));
  EXPECT_EQ(get(root / "save" / "deep" / "er" / "file0"), "short");
  ASSERT_TRUE(area.writeFile("empty", ""));
  EXPECT_EQ(area.readFile("empty").value_or("?"), "");
  EXPECT_EQ(savedFiles(), (std::vector<std::string>{"deep/er/file0", "empty"}));
}

TEST_F(SaveAreaTest, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(area.writeFile("file0", "old save"));

  // Makes just the next write fail; the last write of this test succeeds again without a reset.
  area.failNextWrites(1);
  EXPECT_FALSE(area.writeFile("file0", "new save"));
  EXPECT_EQ(get(root / "save" / "file0"), "old save");
  EXPECT_EQ(savedFiles(), std::vector<std::string>{"file0"}) << "the temporary file is gone";

  // A folder that cannot be made because a file has its name.
  log.clear();
  // This path needs a folder called file0 where a file of that name exists. The save must survive,
  // and the failure is logged once.
  EXPECT_FALSE(area.writeFile("file0/inner", "x"));
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(get(root / "save" / "file0"), "old save");

  EXPECT_TRUE(area.writeFile("file0", "new save"));
  EXPECT_EQ(get(root / "save" / "file0"), "new save");
}

}  // namespace
}  // namespace engine
