// The chapter-continue screen, the chapter switch and the console loading
// screen. No process is ever started: Linux goes through a stand-in launcher.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "engine/files/save_area.hpp"
#include "engine/platform/desktop_platform.hpp"
#include "engine/platform/process_launcher.hpp"
#include "frame/chapter/chapter_continue.hpp"
#include "frame/chapter/chapter_loading.hpp"
#include "frame/chapter/chapter_switch.hpp"
#include "frame/language/localization.hpp"
#include "trophy_fixture.hpp"

namespace korvanith::trophy_test {
namespace {

// These tests confirm a choice on the continue screen, wait out its leaving time and check where
// the game went: a restart, a recorded program start, a data package or a plain end. The platform
// name given to TrophyGame picks the route, and the Linux tests then swap in a desktop platform
// whose launcher records its starts. The last two tests call the functions that build folders,
// arguments and loading texts directly, without a game.
constexpr int kLeaveFrames = 30;
// The words of " launcher switch_-1 returning_1", which the program start must carry as separate
// arguments.
const std::vector<std::string> kHandedOn = {"launcher", "switch_-1", "returning_1"};

// The running desktop platform, with a stand-in launcher and a chapters
// folder of the test's own.
engine::RecordingProcessLauncher* linuxWithChapters(TrophyGame& f, const std::filesystem::path& chapters) {
  // Call this after start(), as it replaces the platform the game was made with. An empty
  // `chapters` leaves the variable unset, which is how a test asks for the search beside the data
  // folder.
  engine::PlatformConfig config;
  config.launchParameters = {"korvanith"};
  std::map<std::string, std::string> variables;
  if (!chapters.empty()) variables[kChaptersFolderVariable] = chapters.string();
  config.environment = engine::mapEnvironment(variables);
  config.replies = &f.game().async();
  auto platform = std::make_unique<engine::DesktopPlatform>(config);
  auto launcher = std::make_unique<engine::RecordingProcessLauncher>();
  // The pointer is taken before ownership moves on, so a test can still read the recorded starts;
  // it must not outlive the platform.
  engine::RecordingProcessLauncher* seen = launcher.get();
  platform->setProcessLauncher(std::move(launcher));
  f.game().setPlatform(std::move(platform));
  return seen;
}

void placeProgram(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the file is written out before
  // its mode is changed.
  std::ofstream(folder / kChapterProgram) << "#!/bin/false\n";
  ::chmod((folder / kChapterProgram).c_str(), 0755);
}

// Looks the screen up afresh on each call; use it only while the room still holds one.
obj_chapter_continue& screen(TrophyGame& f) {
  auto* s = f.game().world().first<obj_chapter_continue>();
  EXPECT_NE(s, nullptr);
  return *s;
}

// A press is two frames, so this runs 2 + 29 = 31 in all: the frame of the confirm and the 30
// after it. The game has then just left the screen, or the attempt has just failed.
void confirmAndWait(TrophyGame& f) {
  f.press(kConfirm);
  f.step(kLeaveFrames - 1);
}

TEST(ChapterContinue, KeepPlayingRestartsTheGame) {
  TrophyGame f("desktop", "room_chapter_continue");
  f.start();
  f.step(3);
  f.press(kDown);
  EXPECT_EQ(screen(f).choice, 1);
  f.press(kUp);
  // From choice 1 the first Up leads to 0 and the second goes round to 1 again.
  f.press(kUp);  // the choices wrap
  EXPECT_EQ(screen(f).choice, 1);
  f.press(kConfirm);
  EXPECT_TRUE(screen(f).confirmed);
  EXPECT_EQ(screen(f).text_alpha, 0);
  // The press and these 28 frames make 30, one short of leaving; the single step below is the 31st
  // and pins the exact frame.
  f.step(kLeaveFrames - 2);
  EXPECT_EQ(f.game().roomName(), "room_chapter_continue");
  f.step();
  EXPECT_EQ(f.game().roomIndex(), 0);
}

TEST(ChapterContinue, LinuxStartsTheNextChapterFromTheChaptersFolder) {
  TrophyGame f("desktop", "room_chapter_continue");
  f.start();
  // The program has to be in place before the confirm, since the screen looks for it when it
  // leaves.
  placeProgram(f.dir() / "chapters" / "chapter2_linux");
  engine::RecordingProcessLauncher* launcher = linuxWithChapters(f, f.dir() / "chapters");
  f.step(3);
  confirmAndWait(f);
  ASSERT_EQ(launcher->starts.size(), 1u);
  EXPECT_EQ(launcher->starts[0].program, f.dir() / "chapters" / "chapter2_linux" / kChapterProgram);
  EXPECT_EQ(launcher->starts[0].folder, f.dir() / "chapters" / "chapter2_linux");
  EXPECT_EQ(launcher->starts[0].arguments, kHandedOn);
  EXPECT_TRUE(f.game().ended());
}

TEST(ChapterContinue, LinuxLooksBesideTheDataFolderWhenNoChaptersFolderIsSet) {
  TrophyGame f("desktop", "room_chapter_continue");
  f.start();
  // The data folder is not the working folder: its neighbour is what counts.
  f.game().setFiles(std::make_unique<engine::SaveArea>(f.dir() / "save", f.dir() / "install" / "chapter1_linux"));
  // The data folder is install/chapter1_linux, so the next chapter is expected at
  // install/chapter2_linux.
  placeProgram(f.dir() / "install" / "chapter2_linux");
  engine::RecordingProcessLauncher* launcher = linuxWithChapters(f, {});
  f.step(3);
  confirmAndWait(f);
  ASSERT_EQ(launcher->starts.size(), 1u);
  EXPECT_EQ(launcher->starts[0].folder, f.dir() / "install" / "chapter2_linux");
  EXPECT_TRUE(f.game().ended());
}

TEST(ChapterContinue, LinuxWithoutThePackageSaysSoAndOffersTheChoiceAgain) {
  TrophyGame f("desktop", "room_chapter_continue");
  f.start();
  // The chapters folder is named but no program is placed in it, so the search finds nothing to
  // start.
  engine::RecordingProcessLauncher* launcher = linuxWithChapters(f, f.dir() / "chapters");
  f.step(3);
  confirmAndWait(f);
  EXPECT_TRUE(launcher->starts.empty());
  EXPECT_FALSE(f.game().ended());
  obj_chapter_continue& s = screen(f);
  EXPECT_FALSE(s.confirmed);
  EXPECT_EQ(s.message, scr_zq_get_lang_string("chapter_continue_no_package"));
  EXPECT_FALSE(s.message.empty()) << "the key is in the language file";
  // The failed attempt must leave the screen usable: the other choice is taken with a full new
  // wait and restarts the game.
  f.press(kDown);
  confirmAndWait(f);
  EXPECT_EQ(f.game().roomIndex(), 0);
}

TEST(ChapterContinue, ConsoleLoadingScreenUnlocksPendingTrophiesFirst) {
  struct Case {
    std::vector<double> queued;
    int delay;
  };
  // With trophies waiting, the package starts on the 30th frame after the loading screen is
  // reached; with none, on the first. Each case gets a game of its own, so the journal starts
  // empty.
  for (const Case& c : {Case{{9, 14}, 30}, Case{{}, 1}}) {
    TrophyGame f("ps4", "room_chapter_continue");
    obj_event_manager& m = f.start();
    // Queued before the confirm, so they are still pending when the screen is left.
    for (double t : c.queued) m.trigger_event(kEventTrophy, t);
    f.step(3);
    confirmAndWait(f);
    auto* loading = f.game().world().first<obj_screen_loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->lines, (std::vector<std::string>{"INITIALIZING", "CHAPTER 2"}));
    EXPECT_EQ(loading->font, "mainbig");
    EXPECT_EQ(f.journal().trophiesUnlocked, c.queued);
    EXPECT_TRUE(m.trophies_queue.empty());
    // For a delay of 30 this runs 29 frames with no package yet, and for a delay of 1 it runs
    // none; the next step must start it.
    f.step(c.delay - 1);
    EXPECT_TRUE(f.journal().dataPackages.empty()) << c.delay;
    f.step();
    ASSERT_EQ(f.journal().dataPackages.size(), 1u) << c.delay;
    // On this system the path is empty and the chapter's place is given in the arguments instead.
    EXPECT_EQ(f.journal().dataPackages[0].path, "");
    EXPECT_EQ(f.journal().dataPackages[0].parameters,
              "-game /app0/games/chapter2_ps4/" + std::string(kDataPackageFile) + " launcher switch_-1 returning_1");
    EXPECT_TRUE(f.game().ended());
  }
}

TEST(ChapterContinue, AndroidEndsTheGame) {
  TrophyGame f("android", "room_chapter_continue");
  f.start();
  f.step(3);
  confirmAndWait(f);
  EXPECT_TRUE(f.journal().applicationEnded);
  EXPECT_TRUE(f.journal().dataPackages.empty());
  EXPECT_TRUE(f.game().ended());
}

TEST(ChapterSwitch, FoldersAndArgumentsBySystem) {
  using engine::OsType;
  // The leading space parts these words from the package name put before them, and stays in front
  // where a system gets no "-game" part.
  const std::string p = " launcher switch_-1 returning_1";
  const std::string pkg = kDataPackageFile;
  struct Case {
    OsType os;
    double chapter;
    const char* folder;
    std::string arguments;
  };
  // Chapter 0 drops the chapter part of the path: on Windows "/../chapter2_windows" becomes
  // "/../", and on the PS4 the package lies directly under /app0/games/.
  const Case cases[] = {
      {OsType::Windows, 2, "/../chapter2_windows", "-game " + pkg + p},
      {OsType::Windows, 0, "/../", "-game " + pkg + p},
      {OsType::Switch, 2, "rom:/chapter2_switch/", p},
      {OsType::SwitchSecondGeneration, 0, "rom:/", p},
      {OsType::PS4, 0, "", "-game /app0/games/" + pkg + p},
      {OsType::PS5, 3, "", "-game /app0/games/chapter3_ps5/" + pkg + p},
      {OsType::MacOs, 2, "../chapter2_mac", p},
      {OsType::MacOs, 0, "..", p},
  };
  for (const Case& c : cases) {
    const auto package = chapterPackageFor(c.os, c.chapter, p);
    ASSERT_TRUE(package.has_value()) << c.folder;
    EXPECT_EQ(package->folder, c.folder);
    EXPECT_EQ(package->arguments, c.arguments);
  }
  // Linux yields no package because it starts a program from a folder, which linuxChapterFolder
  // names; there too chapter 0 is the base folder itself.
  EXPECT_FALSE(chapterPackageFor(OsType::Linux, 2, p));
  EXPECT_EQ(linuxChapterFolder("/games", 2), std::filesystem::path("/games/chapter2_linux"));
  EXPECT_EQ(linuxChapterFolder("/games", 0), std::filesystem::path("/games"));
  // The leading space must not produce an empty first word.
  EXPECT_EQ(parameterWords(p), kHandedOn);
}

// Chapter 0 has a text of its own, in three lines, where a numbered chapter has two with its
// number put in.
TEST(ChapterSwitch, LoadingTexts) {
  EXPECT_EQ(loadingScreenLines(2, "ja"), (std::vector<std::string>{"CHAPTER 2を", "はじめます"}));
  EXPECT_EQ(loadingScreenLines(0, "en"), (std::vector<std::string>{"LOADING", "CHAPTER", "SELECT"}));
  EXPECT_EQ(loadingScreenLines(0, "ja"), (std::vector<std::string>{"チャプター", "選択画面", "よみこみ中"}));
}

}  // namespace
}  // namespace korvanith::trophy_test
