/*
 * Runs the asynchronous save container against a temporary folder. A request returns an id at
 * once, the platform is stepped with update until a reply is in the queue, and the reply is
 * matched to its request by that id before its status, error and text are checked. Refused
 * requests return -1 and never reply. Each test takes its replies out before the next request,
 * because the queue is shared by the platforms it makes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "temp_folder.hpp"

namespace engine {
namespace {

class PlatformContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogCapture(&log);
    setLogQuiet(true);
  }
  void TearDown() override {
    setLogCapture(nullptr);
    setLogQuiet(false);
  }
  std::unique_ptr<Platform> make(PlatformKind kind, int delay = 3) {
    PlatformConfig c;
    // This subfolder is not created here, so a test can tell whether the platform made it.
    c.saveFolder = folder.path() / "saves";
    c.replies = &queue;
    c.replyDelayFrames = delay;
    return makePlatform(kind, std::move(c));
  }
  // Steps until the queue holds a reply; returns the frames that took.
  int framesUntilReply(Platform& p) {
    // The update that delivers the reply is counted, so a delay of 3 gives 3. The limit of 20
    // keeps a lost reply from looping forever and gives -1 instead.
    for (int frames = 1; frames <= 20; ++frames) {
      p.update();
      if (!queue.empty()) return frames;
    }
    return -1;
  }
  AsyncEvent onlyReply() {
    auto all = queue.drain();
    EXPECT_EQ(all.size(), 1u);
    // A failed EXPECT does not end the function, so an empty queue needs a stand-alone event here;
    // front() on an empty vector is undefined.
    return all.empty() ? AsyncEvent{AsyncKind::System, {}} : all.front();
  }
  std::string fileText(const std::string& name) {
    // Binary mode keeps every byte as written, including the zero byte of the round-trip test.
    std::ifstream in(folder.path() / "saves" / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  testing::TempFolder folder;
  AsyncQueue queue;
  std::vector<std::string> log;
};

TEST_F(PlatformContainer, SaveThenLoadRoundTripsOnEveryConsole) {
  // The zero is appended as a character because building a string from a literal stops at the
  // first zero. It must survive both the file and the reply.
  const std::string text = std::string("{\"filech1_0\":\"a\\nb\"}") + '\0';  // the text and its zero byte
  for (PlatformKind kind : {PlatformKind::Switch, PlatformKind::PS4, PlatformKind::PS5}) {
    SCOPED_TRACE(std::string(platformKindName(kind)));
    auto p = make(kind);
    const double save = p->containerSaveAsync("korvanith.sav", text);
    ASSERT_GE(save, 0);
    EXPECT_EQ(framesUntilReply(*p), 3);
    AsyncEvent reply = onlyReply();
    EXPECT_EQ(reply.kind, AsyncKind::SaveLoad);
    EXPECT_EQ(realOr(reply.data, "id", -1), save);
    EXPECT_EQ(realOr(reply.data, "status", -1), 1);
    // The "?" default is never expected, so a reply without the field fails.
    EXPECT_EQ(stringOr(reply.data, "error", "?"), "");
    EXPECT_EQ(fileText("korvanith.sav"), text);

    const double load = p->containerLoadAsync("korvanith.sav");
    EXPECT_NE(load, save);
    EXPECT_EQ(framesUntilReply(*p), 3);
    reply = onlyReply();
    EXPECT_EQ(realOr(reply.data, "id", -1), load);
    EXPECT_EQ(realOr(reply.data, "status", -1), 1);
    EXPECT_EQ(stringOr(reply.data, "text", "?"), text);
  }
  // This load finds the file the loop has saved, as all platforms of a test share one folder. Only
  // the delay differs.
  auto slow = make(PlatformKind::PS4, 7);
  slow->containerLoadAsync("korvanith.sav");
  EXPECT_EQ(framesUntilReply(*slow), 7);
}

TEST_F(PlatformContainer, FailuresSayWhy) {
  auto p = make(PlatformKind::Switch);
  struct Case {
    const char* what;
    std::string inject;  // "" for none
    bool save;
    std::string name;
    std::string error;
  };
  // A folder under the requested name exists but cannot be read as a file, which must give
  // read_failed rather than not_found.
  std::filesystem::create_directories(folder.path() / "saves" / "a_folder");
  // The order of the rows matters. "korvanith.sav" is not written until the last one, so the
  // injected read_failed must win over the not_found the disk would give, and the injected write
  // failure can be checked for leaving no file.
  const Case cases[] = {
      {"missing file", "", false, "korvanith_ch1.sav", "not_found"},
      {"unreadable file", "", false, "a_folder", "read_failed"},
      {"injected read failure", "read_failed", false, "korvanith.sav", "read_failed"},
      {"injected not found", "not_found", false, "korvanith.sav", "not_found"},
      {"injected write failure", "write_failed", true, "korvanith.sav", "write_failed"},
      {"the next request works again", "", true, "korvanith.sav", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An injected failure applies to one request: the last row injects nothing on the same
    // platform and its save succeeds.
    if (!c.inject.empty()) {
      ASSERT_TRUE(p->injectContainerFailure(c.inject));
    }
    const double id = c.save ? p->containerSaveAsync(c.name, "new") : p->containerLoadAsync(c.name);
    ASSERT_GE(id, 0);
    ASSERT_EQ(framesUntilReply(*p), 3);
    const AsyncEvent reply = onlyReply();
    EXPECT_EQ(realOr(reply.data, "id", -1), id);
    EXPECT_EQ(realOr(reply.data, "status", -1), c.error.empty() ? 1 : 0);
    EXPECT_EQ(stringOr(reply.data, "error", "?"), c.error);
    // A failed write leaves no file behind.
    if (c.inject == "write_failed") {
      EXPECT_FALSE(std::filesystem::exists(folder.path() / "saves" / c.name));
    }
  }
  EXPECT_EQ(fileText("korvanith.sav"), "new");
  EXPECT_FALSE(p->injectContainerFailure("on_fire"));
}

TEST_F(PlatformContainer, RefusesUnsafeNamesAndSystemsWithoutContainer) {
  auto p = make(PlatformKind::PS5);
  // Both kinds of slash are refused, and so is ".." anywhere in the name, even in "x..y", which
  // leads nowhere.
  for (const char* name : {"", "..", "../korvanith.sav", "a/b", "/etc/passwd", "a\\b", "x..y"}) {
    EXPECT_EQ(p->containerSaveAsync(name, "x"), -1) << name;
    EXPECT_EQ(p->containerLoadAsync(name), -1) << name;
  }
  for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Android}) {
    auto other = make(kind);
    EXPECT_EQ(other->containerSaveAsync("korvanith.sav", "x"), -1);
    EXPECT_EQ(other->containerLoadAsync("korvanith.sav"), -1);
  }
  // Five updates are more than the delay of 3, so a reply queued by mistake would have arrived by
  // now.
  for (int i = 0; i < 5; ++i) p->update();
  EXPECT_TRUE(queue.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "saves"));
  EXPECT_FALSE(log.empty());
}

}  // namespace
}  // namespace engine
