/*
 * Builds platforms of each kind through makePlatform and checks which services each one offers and
 * what it answers where it has none. Inputs such as the environment, clock, language and save
 * folder are injected, so results do not depend on the machine. Effects are read back from the
 * platform's journal, and asynchronous answers from a shared queue, where they arrive after a set
 * number of update calls.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "temp_folder.hpp"

namespace engine {
namespace {

class PlatformServices : public ::testing::Test {
 protected:
  // The log is captured into a member of the fixture, so TearDown must detach it before that
  // member is destroyed.
  void SetUp() override {
    setLogCapture(&log);
    setLogQuiet(true);
  }
  void TearDown() override {
    setLogCapture(nullptr);
    setLogQuiet(false);
  }
  std::unique_ptr<Platform> make(PlatformKind kind, std::map<std::string, std::string> env = {},
                                 std::string language = "") {
    PlatformConfig c;
    // The first entry is the program's own path. It is left out of parameterCount, which gives 2
    // here, and "launcher" has index 1.
    c.launchParameters = {"/opt/korvanith/korvanith", "launcher", "switch_7"};
    c.environment = mapEnvironment(std::move(env));
    c.language = std::move(language);
    c.saveFolder = folder.path();
    // The platform gets a plain pointer to the fixture's queue. Fixture members outlive the
    // platforms made inside a test body, so the pointer stays valid.
    c.replies = &queue;
    // A reply is due on the second update after its request; the trophy test checks that the first
    // one still leaves the queue empty.
    c.replyDelayFrames = 2;
    return makePlatform(kind, std::move(c));
  }
  void step(Platform& p, int frames) {
    for (int i = 0; i < frames; ++i) p.update();
  }

  testing::TempFolder folder;
  AsyncQueue queue;
  std::vector<std::string> log;
};

TEST_F(PlatformServices, KindsAndSystemTypes) {
  struct Case {
    const char* name;
    PlatformKind kind;
    OsType os;
    bool console;
  };
  const Case cases[] = {
      {"desktop", PlatformKind::Desktop, OsType::Linux, false},
      {"switch", PlatformKind::Switch, OsType::Switch, true},
      {"ps4", PlatformKind::PS4, OsType::PS4, true},
      {"ps5", PlatformKind::PS5, OsType::PS5, true},
      {"android", PlatformKind::Android, OsType::Android, false},
  };
  // Each name is taken to its kind and back, so the two conversions must agree with each other as
  // well as with the table.
  for (const Case& c : cases) {
    ASSERT_EQ(platformKindByName(c.name), c.kind) << c.name;
    EXPECT_EQ(platformKindName(c.kind), c.name);
    auto p = make(c.kind);
    EXPECT_EQ(p->kind(), c.kind);
    EXPECT_EQ(p->osType(), c.os) << c.name;
    EXPECT_EQ(isConsole(p->kind()), c.console) << c.name;
  }
  for (const char* bad : {"", "Desktop", "xbox", "ps3"}) EXPECT_FALSE(platformKindByName(bad)) << bad;

  PlatformConfig newer;
  // Both Switch generations share one PlatformKind and differ only in their OsType, so code that
  // asks for a Switch by system type needs isSwitchOs rather than one comparison.
  newer.switchSecondGeneration = true;
  auto second = makePlatform(PlatformKind::Switch, std::move(newer));
  EXPECT_EQ(second->osType(), OsType::SwitchSecondGeneration);
  EXPECT_TRUE(isSwitchOs(second->osType()) && isSwitchOs(OsType::Switch));
  EXPECT_FALSE(isSwitchOs(OsType::PS4));
}

TEST_F(PlatformServices, LaunchParametersEnvironmentAndClock) {
  auto p = make(PlatformKind::Desktop, {{"SteamDeck", "1"}});
  EXPECT_EQ(p->parameterCount(), 2);
  EXPECT_EQ(p->parameterString(1), "launcher");
  EXPECT_EQ(p->parameterString(2), "switch_7");
  // Indexes 3 and -1 lie outside the list and are answered without an error.
  EXPECT_EQ(p->parameterString(3), "");
  EXPECT_EQ(p->parameterString(-1), "");
  EXPECT_EQ(p->env("SteamDeck"), "1");
  EXPECT_FALSE(p->env("HOME"));  // the injected environment only

  PlatformConfig c;
  // 951782400 seconds after the epoch is midnight UTC on 2000-02-29, a leap day, and 3723 seconds
  // are 1 h 2 min 3 s. Weekdays count from Sunday as 0, so Tuesday is 2.
  const auto moment = std::chrono::system_clock::time_point{} + std::chrono::seconds(951782400 + 3723);
  // The clock returns the same captured moment on each call, so it can be compared for equality.
  c.clock = [moment] { return moment; };
  auto clocked = makePlatform(PlatformKind::PS4, std::move(c));
  EXPECT_EQ(clocked->now(), moment);
  const DateTime t = dateTimeOf(clocked->now(), true);  // 2000-02-29 01:02:03, a Tuesday
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 1);
  EXPECT_EQ(t.minute, 2);
  EXPECT_EQ(t.second, 3);
  EXPECT_EQ(t.weekday, 2);
}

TEST_F(PlatformServices, LanguageSelection) {
  struct Case {
    PlatformKind kind;
    std::map<std::string, std::string> env;
    std::string override_;
    std::string expected;
  };
  // The rows fix the order of precedence: a supported override wins, then LC_ALL or LC_MESSAGES
  // over LANG, then English. Only the whole part before the underscore counts, so "jam_JM" is not
  // taken for Japanese.
  const Case cases[] = {
      {PlatformKind::Desktop, {}, "", "en"},
      {PlatformKind::Desktop, {{"LANG", "ja_JP.UTF-8"}}, "", "ja"},
      {PlatformKind::Desktop, {{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, "", "en"},
      {PlatformKind::Desktop, {{"LANG", "en_GB"}, {"LC_MESSAGES", "ja"}}, "", "ja"},
      {PlatformKind::Desktop, {{"LANG", "jam_JM"}}, "", "en"},
      {PlatformKind::Desktop, {{"LANG", "ja_JP"}}, "en", "en"},
      {PlatformKind::Desktop, {{"LANG", "ja_JP"}}, "fr", "ja"},  // a bad override is ignored
      {PlatformKind::Switch, {{"LANG", "ja_JP"}}, "", "en"},     // a console has its own setting
      {PlatformKind::Switch, {}, "ja", "ja"},
      {PlatformKind::Android, {}, "ja", "ja"},
  };
  for (const Case& c : cases) {
    auto p = make(c.kind, c.env, c.override_);
    EXPECT_EQ(p->language(), c.expected) << platformKindName(c.kind) << " override " << c.override_;
  }
}

TEST_F(PlatformServices, TrophiesAreRecordedOnPlayStationOnly) {
  auto ps5 = make(PlatformKind::PS5);
  EXPECT_TRUE(ps5->trophySetup(0));
  EXPECT_TRUE(ps5->trophyUnlock(5));
  EXPECT_TRUE(ps5->trophyUnlock(13));
  // Unlocking 5 again succeeds and gets its own reply, but the journal keeps a single entry for
  // it, in the order of first unlocking.
  EXPECT_TRUE(ps5->trophyUnlock(5));
  // Refused ids, one past the last trophy 29 and one that is not whole, leave neither a journal
  // entry nor a reply.
  EXPECT_FALSE(ps5->trophyUnlock(30));
  EXPECT_FALSE(ps5->trophyUnlock(2.5));
  EXPECT_EQ(ps5->journal().trophiesUnlocked, (std::vector<double>{5, 13}));
  EXPECT_TRUE(ps5->trophyUnlocked(13));
  EXPECT_FALSE(ps5->trophyUnlocked(1));
  EXPECT_EQ(ps5->trophyRequestUnlockState(0), kTrophyStateReplyId);
  step(*ps5, 1);
  EXPECT_TRUE(queue.empty());
  step(*ps5, 1);
  const auto replies = queue.drain();
  ASSERT_EQ(replies.size(), 4u);  // three unlocks and the state
  EXPECT_EQ(replies[0].kind, AsyncKind::Social);
  // The default of -1 is none of the expected values, so a missing field fails the check instead
  // of passing as 0.
  EXPECT_EQ(realOr(replies[0].data, "trophy_id", -1), 5);
  EXPECT_EQ(realOr(replies[3].data, "id", -1), kTrophyStateReplyId);
  // The state reply has one field per trophy id, with 1 for unlocked and 0 for locked; ids up to
  // 29 are present even if never unlocked.
  EXPECT_EQ(realOr(replies[3].data, "trophy_data_unlocked_13", -1), 1);
  EXPECT_EQ(realOr(replies[3].data, "trophy_data_unlocked_12", -1), 0);
  EXPECT_EQ(realOr(replies[3].data, "trophy_data_unlocked_29", -1), 0);

  EXPECT_TRUE(ps5->postActivity("activityStart", {{"activityId", std::string("activity_ch1_end")}}, 0));
  ASSERT_EQ(ps5->journal().activities.size(), 1u);
  EXPECT_EQ(ps5->journal().activities[0].type, "activityStart");

  for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Switch, PlatformKind::Android}) {
    auto other = make(kind);
    EXPECT_FALSE(other->trophyUnlock(5));
    EXPECT_TRUE(other->journal().trophiesUnlocked.empty());
  }
  EXPECT_FALSE(make(PlatformKind::PS4)->postActivity("activityStart", {}, 0));  // PS5 only
}

TEST_F(PlatformServices, PauseAccountAppletAndHost) {
  auto desktop = make(PlatformKind::Desktop);
  desktop->setSystemPaused(true);
  // A desktop has no system pause, so the request leaves it running; the Switch below does follow
  // it.
  EXPECT_FALSE(desktop->systemPaused());
  EXPECT_EQ(desktop->openUserAccount(), -1);
  EXPECT_EQ(desktop->showControllerApplet(), -1);
  EXPECT_EQ(desktop->androidFilesDirectory(), "");
  desktop->startDataPackage("../chapter2/run.sh; rm -rf ~", " launcher switch_-1 returning_1");
  ASSERT_EQ(desktop->journal().dataPackages.size(), 1u);  // recorded, never run
  EXPECT_EQ(desktop->journal().dataPackages[0].path, "../chapter2/run.sh; rm -rf ~");

  auto sw = make(PlatformKind::Switch);
  sw->setSystemPaused(true);
  EXPECT_TRUE(sw->systemPaused());
  sw->setSystemPaused(false);
  EXPECT_FALSE(sw->systemPaused());
  // No user is chosen until a valid id comes from the launch. The negative id is refused, and 7
  // then becomes the current user.
  EXPECT_EQ(sw->currentUserId(), -1);
  EXPECT_FALSE(sw->userAccountFromLaunch(-1));
  EXPECT_TRUE(sw->userAccountFromLaunch(7));
  EXPECT_EQ(sw->currentUserId(), 7);
  EXPECT_EQ(sw->openUserAccount(), 1);
  EXPECT_TRUE(sw->commitSaveData());
  sw->setControllerSupport(true, 7);
  EXPECT_EQ(sw->journal().controllerStyles, 7);
  // The applet's outcome is set before it is shown. The request returns an id at once, and the
  // dialog reply two updates later carries that id with status 0 for the cancelled applet.
  sw->setControllerAppletResult(false, 0);
  const double applet = sw->showControllerApplet();
  step(*sw, 2);
  const auto replies = queue.drain();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].kind, AsyncKind::Dialog);
  EXPECT_EQ(realOr(replies[0].data, "id", -1), applet);
  EXPECT_EQ(realOr(replies[0].data, "status", -1), 0);

  auto android = make(PlatformKind::Android);
  const std::string files = android->androidFilesDirectory();
  // The path ends in a slash so that a file name can be appended directly, and the folder already
  // exists when the caller gets it.
  EXPECT_EQ(files, (folder.path() / "files").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(files));
  android->endApplication();
  EXPECT_TRUE(android->journal().applicationEnded);
}

}  // namespace
}  // namespace engine
