/*
 * Checks the byte buffer and the file requests that are answered some frames later. A request is
 * queued with a buffer and a name, update counts frames and does the work, and the outcome arrives
 * as an event drained from the queue, matched to its request by id. Requests made between
 * groupBegin and groupEnd share one id and one event, and succeed or fail together. Most checks
 * therefore step frames first and then look at both the event and the disk.
 */
#include "engine/files/async_files.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/files/temp_area.hpp"

namespace engine {
namespace {

using BufferTest = testing::TempArea;

TEST_F(BufferTest, ValuesReadBackAndReadingPastTheEndGivesZero) {
  Buffer b;
  b.writeU8(300);  // wraps as a byte would
  b.writeS32(-5);
  b.writeU32(4000000000.0);
  b.writeF64(0.1);
  b.writeString("hi");
  b.writeText("raw");
  // "hi" takes 3 bytes because writeString adds a closing zero, while "raw" takes 3 because
  // writeText adds nothing.
  EXPECT_EQ(b.size(), 1u + 4 + 4 + 8 + 3 + 3);
  // Skips the leading byte and looks at the four bytes of -5, lowest first.
  EXPECT_EQ(b.view(1, 4), std::string_view("\xFB\xFF\xFF\xFF", 4)) << "little-endian";

  // Writing moved the position to the end, so it has to go back before reading.
  b.seek(0);
  EXPECT_EQ(b.readU8(), 44.0);
  EXPECT_EQ(b.readS32(), -5.0);
  EXPECT_EQ(b.readU32(), 4000000000.0);
  EXPECT_EQ(b.readF64(), 0.1);
  EXPECT_EQ(b.readString(), "hi");
  // Text has no end mark, so readText takes everything that is left and has to come last.
  EXPECT_EQ(b.readText(), "raw");
  EXPECT_EQ(b.tell(), b.size());
  EXPECT_TRUE(log.empty());

  EXPECT_EQ(b.readF64(), 0.0);
  EXPECT_EQ(b.readU8(), 0.0);
  EXPECT_EQ(b.readString(), "");
  EXPECT_EQ(log.size(), 1u) << "logged once per buffer";

  Buffer cut(std::string_view("\x01\x02", 2));
  EXPECT_EQ(cut.readS32(), 0.0) << "half a number reads as 0";
  // The failed read still moves on to the end of the buffer, so a reading loop cannot stick at the
  // cut number.
  EXPECT_EQ(cut.tell(), 2u);
  Buffer unterminated("abc");
  // Without a closing zero the result is empty, not the "abc" found so far.
  EXPECT_EQ(unterminated.readString(), "");
  EXPECT_FALSE(unterminated.writeAt(Buffer::kMaxSize, "x")) << "a wild offset does not allocate";
  // None of these fits a 32-bit integer. The test asks for some finite number back and does not
  // fix which one.
  for (double odd : {std::nan(""), 1e300, -1e300}) {
    Buffer n;
    n.writeS32(odd);
    n.seek(0);
    EXPECT_TRUE(std::isfinite(n.readS32()));
  }
}

class AsyncFilesTest : public testing::TempArea {
 protected:
  // Steps one frame and gives what it posted.
  std::vector<AsyncEvent> frame() {
    files.update();
    return queue.drain();
  }
  static Buffer bytes(const std::string& s) { return Buffer(s); }

  // Declared before files, which refers to it, so the queue is built first and outlives it.
  AsyncQueue queue;
  // The 2 is the delay in frames: a request is answered by the second call of frame().
  AsyncFiles files{area, queue, 2};
};

TEST_F(AsyncFilesTest, SaveThenLoadReplyOnTheirFrame) {
  files.groupBegin("slot1");
  EXPECT_EQ(files.saveAsync(bytes("first"), "file0"), -1) << "inside a group the id comes from groupEnd";
  // Saves 6 bytes starting at offset 2, which cuts "second" out of the padding.
  files.saveAsync(bytes("xxsecondxx"), "file1", 2, 6);
  double save = files.groupEnd();
  EXPECT_GE(save, 0);

  EXPECT_TRUE(frame().empty());
  EXPECT_FALSE(std::filesystem::exists(root / "save" / "slot1" / "file0")) << "nothing happens before its frame";
  std::vector<AsyncEvent> events = frame();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, AsyncKind::SaveLoad);
  EXPECT_EQ(realOr(events[0].data, "id", -1), save);
  EXPECT_EQ(realOr(events[0].data, "status", -1), 1.0);
  EXPECT_EQ(stringOr(events[0].data, "group", "?"), "slot1");
  EXPECT_EQ(get(root / "save" / "slot1" / "file0"), "first");
  EXPECT_EQ(get(root / "save" / "slot1" / "file1"), "second");

  auto target = std::make_shared<Buffer>(std::string("----------"));
  // Changes the delay for the requests that follow.
  files.setDelayFrames(1);
  // Here 4 is the place in the target and 3 the most bytes to read, so "sec" lands after four
  // dashes and the rest of the buffer stays.
  double load = files.loadAsync(target, "slot1/file1", 4, 3);
  double missing = files.loadAsync(std::make_shared<Buffer>(), "slot1/nothing");
  EXPECT_GT(load, save);
  EXPECT_GT(missing, load);
  events = frame();
  ASSERT_EQ(events.size(), 2u) << "a delay of 1 replies on the next frame";
  EXPECT_EQ(realOr(events[0].data, "id", -1), load);
  EXPECT_EQ(realOr(events[0].data, "status", -1), 1.0);
  EXPECT_EQ(target->view(), "----sec---");
  EXPECT_EQ(realOr(events[1].data, "id", -1), missing);
  EXPECT_EQ(realOr(events[1].data, "status", -1), 0.0);
  EXPECT_EQ(stringOr(events[1].data, "error", ""), "not_found");
  EXPECT_TRUE(frame().empty());
}

TEST_F(AsyncFilesTest, AFailingGroupChangesNothing) {
  put(root / "save" / "file0", "old");
  // A file with this name makes the path blocker/file1 impossible to create, and the real folder
  // below cannot be read as a file.
  put(root / "save" / "blocker", "a file where a folder should be");
  put(root / "save" / "folder" / "x", "");

  struct Case {
    std::string injected;  // "" for none
    std::string second;    // the name of the group's second file
    bool load;
    std::string error;
  };
  const Case cases[] = {
      {"", "blocker/file1", false, "write_failed"},
      {"", "../file1", false, "refused"},
      {"read_failed", "file1", false, "read_failed"},
      {"", "folder", true, "read_failed"},
      {"", "absent", true, "not_found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    if (!c.injected.empty()) files.failNextRequest(c.injected);
    auto target = std::make_shared<Buffer>(std::string("keep"));
    // The first file of each group is valid and the second one fails, so a group that applied its
    // good half would change "old" on disk or "keep" in memory. An empty group name leaves the
    // files directly in the save folder.
    files.groupBegin("");
    if (c.load) {
      files.loadAsync(target, "file0");
      files.loadAsync(target, c.second);
    } else {
      files.saveAsync(bytes("new"), "file0");
      files.saveAsync(bytes("new"), c.second);
    }
    double id = files.groupEnd();
    // The first of the two frames of delay; the reply is due on the next.
    frame();
    std::vector<AsyncEvent> events = frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(realOr(events[0].data, "id", -1), id);
    EXPECT_EQ(realOr(events[0].data, "status", -1), 0.0);
    EXPECT_EQ(stringOr(events[0].data, "error", ""), c.error);
    EXPECT_EQ(get(root / "save" / "file0"), "old");
    EXPECT_EQ(target->view(), "keep") << "a failed load fills no buffer";
    EXPECT_EQ(savedFiles(), (std::vector<std::string>{"blocker", "file0", "folder/x"})) << "no temporary files";
  }

  // The failure was for one request only.
  double id = files.saveAsync(bytes("new"), "file0");
  frame();
  std::vector<AsyncEvent> events = frame();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(realOr(events[0].data, "id", -1), id);
  EXPECT_EQ(realOr(events[0].data, "status", -1), 1.0);
  EXPECT_EQ(get(root / "save" / "file0"), "new");
}

TEST_F(AsyncFilesTest, QuittingWritesSavesStillWaiting) {
  {
    AsyncFiles quitting(area, queue, 5);
    // No update is called on this object, so the file can only be written as it is destroyed at
    // the closing brace.
    quitting.saveAsync(bytes("last words"), "file9");
  }
  EXPECT_EQ(get(root / "save" / "file9"), "last words");
  EXPECT_EQ(files.groupEnd(), -1) << "no group was open";
}

}  // namespace
}  // namespace engine
