// The executable's whole run as a player starts it: --version, the data
// folder's checks and where the log goes.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/runner/data_folder.hpp"
#include "engine/runner/runner.hpp"
#include "tests/engine/platform/temp_folder.hpp"
#include "tests/support/source_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs read this folder in place; a test that changes data files works on a copy.
const std::string kTestData = std::string(KORVANITH_DATA_DIR) + "/tests/data";

struct Outcome {
  int code = 0;
  std::string out, err;
};

// Calls runMain inside the test process and collects both output streams. The arguments are taken
// by value because the program name is put in front and argv needs writable characters.
Outcome run(std::vector<std::string> args, const GameSetup& setup) {
  args.insert(args.begin(), "korvanith");
  std::vector<char*> argv;
  // The pointers are taken after the insertion above, which may move the strings and would leave
  // earlier pointers dangling.
  for (std::string& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Outcome o;
  o.code = runMain(static_cast<int>(argv.size()), argv.data(), setup);
  // Both captures must be ended here, since the test framework allows only one capture per stream
  // at a time and the next run starts new ones.
  o.err = ::testing::internal::GetCapturedStderr();
  o.out = ::testing::internal::GetCapturedStdout();
  return o;
}

GameSetup testSetup() {
  GameSetup s;
  s.title = "korvanith";
  s.version = "1.2.3";
  s.defaultDataDir = kTestData;
  return s;
}

// The parts of `text` between the separators; none for an empty text.
std::vector<std::string> split(const std::string& text, char separator) {
  // For "a;b" the first part ends at 1 and the next starts at 2; there find gives npos, which min
  // turns into the length 3, and the start of 4 ends the loop. A separator at the very end adds no
  // empty part.
  std::vector<std::string> parts;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // The default-made second iterator marks the end of the stream. A file that cannot be opened
  // reads as an empty text.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RunMain, VersionPrintsTheNameAndVersion) {
  const Outcome o = run({"--version"}, testSetup());
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, "korvanith 1.2.3\n");
  EXPECT_EQ(o.err, "");
}

struct DataCase {
  const char* name;
  bool given;          // by --data-dir, or the built-in folder
  const char* layout;  // "none": no folder; "file": a plain file; else the files made in it, ';' apart
  // 2 when the folder came from the command line, 1 when the built-in one is at fault.
  int code;
  const char* message;  // after "korvanith: the data folder '<dir>' "
};
// The test framework finds this by argument-dependent lookup and prints the case's name instead of
// its raw bytes.
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class BadDataFolder : public ::testing::TestWithParam<DataCase> {};

TEST_P(BadDataFolder, StopsBeforeTheGameWithAMessageNamingWhatIsMissing) {
  const DataCase& c = GetParam();
  testing::TempFolder temp;
  const fs::path dir = temp.path() / "game";
  const std::string layout = c.layout;
  if (layout == "file") {
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // run looks at it.
    std::ofstream(dir) << "not a folder";
  } else if (layout != "none") {
    fs::create_directories(dir);
    for (const std::string& name : split(layout, ';')) {
      const fs::path file = dir / name;
      // Names such as data/rooms/order.txt need their folders first, as opening a stream creates
      // none.
      fs::create_directories(file.parent_path());
      std::ofstream(file) << "{}";
    }
  }
  GameSetup setup = testSetup();
  std::vector<std::string> args = {"--headless", "--save-dir", (temp.path() / "save").string()};
  // With --data-dir the built-in folder stays the good test data, so the run fails only if it does
  // not fall back to it.
  if (c.given) {
    args.push_back("--data-dir");
    args.push_back(dir.string());
  } else {
    setup.defaultDataDir = dir.string();
  }
  const Outcome o = run(args, setup);
  EXPECT_EQ(o.code, c.code);
  // The whole of standard error is compared, so a further line would fail the test too.
  EXPECT_EQ(o.err, "korvanith: the data folder '" + dir.string() + "' " + c.message + "\n");
  EXPECT_FALSE(fs::exists(temp.path() / "save" / "log.txt"));  // no run began
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BadDataFolder,
    ::testing::Values(
        DataCase{"GivenMissing", true, "none", 2, "does not exist"},
        DataCase{"GivenAFile", true, "file", 2, "is not a folder"},
        DataCase{"GivenEmpty", true, "", 2, "lacks data/rooms/order.txt, data/sprites.json and data/sounds.json"},
        DataCase{"GivenWithoutSounds", true, "data/rooms/order.txt;data/sprites.json", 2, "lacks data/sounds.json"},
        DataCase{"BuiltInMissing", false, "none", 1, "does not exist; give the game's folder with --data-dir"}),
    [](const ::testing::TestParamInfo<DataCase>& p) { return std::string(p.param.name); });

struct FaultCase {
  const char* name;
  // The files that differ from the runtime's test data, '|' apart: NAME=TEXT.
  const char* changed;
  const char* fault;  // the line that names it, after "korvanith: "
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultyDataFolder : public ::testing::TestWithParam<FaultCase> {};

// A folder that holds the files but whose room order or manifests give
// nothing to run, or lead outside it, stops the game as a faulty table does.
TEST_P(FaultyDataFolder, StopsTheGameWithTheFaultNamed) {
  const FaultCase& c = GetParam();
  testing::TempFolder temp;
  const fs::path dir = temp.path() / "game";
  // The files are changed in this copy, which keeps the shared test data intact for other tests.
  fs::copy(kTestData, dir, fs::copy_options::recursive);
  for (const std::string& entry : split(c.changed, '|')) {
    // Only the first equals sign splits an entry, so the text may hold more of them. The text
    // cannot hold '|', which parts the entries.
    const std::size_t eq = entry.find('=');
    std::ofstream(dir / entry.substr(0, eq), std::ios::trunc) << entry.substr(eq + 1);
  }
  const Outcome o =
      run({"--headless", "--frames", "2", "--data-dir", dir.string(), "--save-dir", (temp.path() / "save").string()},
          testSetup());
  EXPECT_EQ(o.code, 1);
  // The fault is searched for rather than compared with the whole output, because one broken
  // folder may report several faults.
  EXPECT_NE(o.err.find(std::string("korvanith: ") + c.fault + "\n"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("korvanith: the game's data has faults; not starting\n"), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FaultyDataFolder,
    ::testing::Values(
        FaultCase{"EmptyManifestsAndNoTables", "data/rooms/order.txt=|data/sprites.json={}|data/sounds.json={}",
                  "data/rooms/order.txt lists no room"},
        FaultCase{"EmptyRoomOrder", "data/rooms/order.txt=# nothing yet\n", "data/rooms/order.txt lists no room"},
        FaultCase{"EmptySpriteManifest", "data/sprites.json={}", "data/sprites.json lists no sprite"},
        FaultCase{"EmptySoundManifest", "data/sounds.json=",
                  "data/sounds.json is not a sound manifest: it lists neither \"sounds\" nor \"music\""},
        FaultCase{"RoomNameLeadingOutOfTheFolder", "data/rooms/order.txt=0 room_test\n1 ../../../secret\n",
                  "data/rooms/order.txt:2: room name \"../../../secret\" is not letters, digits and underscores"},
        FaultCase{"RoomIndexOutOfOrder", "data/rooms/order.txt=0 room_test\n2 room_test_next\n",
                  "data/rooms/order.txt:2: index 2 out of order (expected 1)"}),
    [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

TEST(RunMain, TheLogGoesToTheSaveFolderUnlessVerbose) {
  testing::TempFolder temp;
  const fs::path save = temp.path() / "save";
  // The test rooms' objects belong to the game, so this runtime logs each
  // as unknown: lines enough to see where the log goes.
  const std::vector<std::string> args = {"--headless", "--frames", "2", "--data-dir", kTestData, "--save-dir",
                                         save.string()};
  const Outcome quiet = run(args, testSetup());
  EXPECT_EQ(quiet.code, 0);
  // Without --verbose the log goes to the file alone, so a successful run leaves the terminal
  // empty.
  EXPECT_EQ(quiet.err, "");
  const std::string log = readFile(save / "log.txt");
  EXPECT_NE(log.find("korvanith 1.2.3, data from " + kTestData), std::string::npos) << log;
  EXPECT_NE(log.find("unknown object"), std::string::npos) << log;

  // The first run's log has to go, or the last check could not tell whether the verbose run wrote
  // one.
  fs::remove(save / "log.txt");
  std::vector<std::string> verboseArgs = args;
  verboseArgs.push_back("--verbose");
  const Outcome verbose = run(verboseArgs, testSetup());
  EXPECT_EQ(verbose.code, 0);
  EXPECT_NE(verbose.err.find("korvanith 1.2.3, data from " + kTestData), std::string::npos) << verbose.err;
  EXPECT_NE(verbose.err.find("unknown object"), std::string::npos) << verbose.err;
  EXPECT_FALSE(fs::exists(save / "log.txt"));
}

// A run in a child process, its standard error kept in `errFile`; a run that
// has not ended after `seconds` is stopped, and told as hanging.
struct ChildOutcome {
  // Stays false when a signal ended the child, as the alarm does to a hanging run; `code` is then
  // -1.
  bool ended = false;
  int code = -1;
  std::string err;
};
// Uses a process of its own because a run that blocks on opening a FIFO would block the whole test
// program. The alarm set in the child ends it after `seconds`, and the parent just waits.
ChildOutcome runInChild(std::vector<std::string> args, const GameSetup& setup, const fs::path& errFile,
                        unsigned seconds = 20) {
  args.insert(args.begin(), "korvanith");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  // Output still buffered at the fork would exist in both processes and could be written twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDERR_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    ::alarm(seconds);
    const int code = runMain(static_cast<int>(argv.size()), argv.data(), setup);
    // _exit skips the stdio flush and the exit handlers, which belong to the parent's test run, so
    // the child flushes by hand or its last lines would be lost.
    std::fflush(nullptr);
    ::_exit(code);
  }
  ChildOutcome o;
  int status = 0;
  ::waitpid(child, &status, 0);
  o.ended = WIFEXITED(status);
  o.code = o.ended ? WEXITSTATUS(status) : -1;
  o.err = readFile(errFile);
  return o;
}

int linesHolding(const std::string& text, const std::string& part) {
  int n = 0;
  // Counts occurrences rather than lines; the search goes on one character after each hit. The
  // caller uses it to show that a message came exactly once.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct LogPlaceCase {
  const char* name;
  const char* kind;  // as the message names it
  // Puts the obstacle at `log`. Lambdas without captures convert to this plain function pointer;
  // only the symbolic link uses `outside`.
  void (*make)(const fs::path& log, const fs::path& outside);
};
void PrintTo(const LogPlaceCase& c, std::ostream* os) { *os << c.name; }

class LogInTheWay : public ::testing::TestWithParam<LogPlaceCase> {};

// Something other than a file where log.txt goes: never written through,
// never waited on; the log stays on standard error, which says why once.
TEST_P(LogInTheWay, IsLeftAloneAndTheLogStaysOnTheTerminal) {
  const LogPlaceCase& c = GetParam();
  testing::TempFolder temp;
  const fs::path save = temp.path() / "save";
  const fs::path log = save / "log.txt";
  const fs::path outside = temp.path() / "elsewhere.txt";
  fs::create_directories(save);
  std::ofstream(outside) << "the player's own file\n";
  c.make(log, outside);
  // symlink_status looks at the link itself. Plain status would follow it and report a regular
  // file, hiding a link that was replaced by a file.
  const fs::file_type before = fs::symlink_status(log).type();

  // The child's output goes next to the save folder, not into it, so it cannot get in the way of
  // log.txt.
  const ChildOutcome o =
      runInChild({"--headless", "--frames", "2", "--data-dir", kTestData, "--save-dir", save.string()}, testSetup(),
                 temp.path() / "stderr.txt");
  ASSERT_TRUE(o.ended) << "the start hung";
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(linesHolding(o.err, log.string() + " is " + c.kind + "; the log goes to standard error instead"), 1)
      << o.err;
  // The message alone would not prove it: the log's own first line must also be on standard error.
  EXPECT_NE(o.err.find("korvanith 1.2.3, data from"), std::string::npos) << o.err;
  EXPECT_EQ(readFile(outside), "the player's own file\n");
  EXPECT_EQ(fs::symlink_status(log).type(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Places, LogInTheWay,
    ::testing::Values(
        LogPlaceCase{"LinkOutOfTheSaveFolder", "a symbolic link",
                     [](const fs::path& log, const fs::path& outside) { fs::create_symlink(outside, log); }},
        LogPlaceCase{"Folder", "a folder", [](const fs::path& log, const fs::path&) { fs::create_directory(log); }},
        LogPlaceCase{"Fifo", "a FIFO", [](const fs::path& log, const fs::path&) { ::mkfifo(log.c_str(), 0644); }}),
    [](const ::testing::TestParamInfo<LogPlaceCase>& p) { return std::string(p.param.name); });

// Everything written into a FIFO until its writer closes it, read by a
// reader that is there before the game opens it; nothing after `seconds`.
class FifoReader {
 public:
  // Opening without O_NONBLOCK would wait for a writer. This way the reading end is open when the
  // constructor returns, so the game's own open finds a reader.
  explicit FifoReader(const fs::path& fifo) : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK)) {
    // The thread starts in the constructor's body, when all members are built. It holds `this`, so
    // the object must stay where it is.
    thread_ = std::thread([this] {
      bool writerSeen = false;
      // `waited` adds up idle milliseconds only, so the limit is about 20 seconds without data,
      // not 20 seconds in all. If the FIFO could not be opened, the loop never runs.
      for (int waited = 0; fd_ >= 0 && waited < 20000;) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 10) == 0) {
          waited += 10;
          continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
          writerSeen = true;
          text_.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 && writerSeen) {
          break;  // the writer closed it
        } else {
          ::usleep(10000);
          waited += 10;
        }
      }
    });
  }
  ~FifoReader() {
    // The join comes first because the thread still uses fd_, and destroying a joinable thread
    // would end the program.
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  std::string text() {
    // Waits for the writer to close or the time to run out; after the join text_ can be read
    // without a lock. The joinable check lets the destructor follow a call of this.
    if (thread_.joinable()) thread_.join();
    return text_;
  }

 private:
  int fd_;
  std::string text_;
  std::thread thread_;
};

struct NamedTargetCase {
  const char* name;
  const char* option;  // --dump or --screenshot
  bool fifo;           // else a symbolic link to a file outside
  // A dump is JSON and starts with a brace; a screenshot starts with the PNG signature. In
  // "\x89PNG" the escape ends before the P, which is no hex digit.
  const char* begins;  // what the written bytes begin with
};
void PrintTo(const NamedTargetCase& c, std::ostream* os) { *os << c.name; }

class NamedTarget : public ::testing::TestWithParam<NamedTargetCase> {};

// What the command line names as its output stays what it is: a FIFO gets
// the bytes, a link leads them to its file, neither is replaced by a file.
TEST_P(NamedTarget, IsWrittenInPlaceNotReplaced) {
  const NamedTargetCase& c = GetParam();
  testing::TempFolder temp;
  const fs::path target = temp.path() / "out";
  const fs::path linked = temp.path() / "linked";
  if (c.fifo) {
    ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
  } else {
    std::ofstream(linked) << "old";
    fs::create_symlink(linked, target);
  }
  const fs::file_type before = fs::symlink_status(target).type();
  std::optional<FifoReader> reader;
  // The reader must be there before the run, since opening a FIFO for writing normally waits for
  // one. The run takes place on this thread, so the reading needs the other. emplace builds the
  // reader in place, as it can be neither copied nor moved.
  if (c.fifo) reader.emplace(target);
  const Outcome o = run({"--headless", "--frames", "2", "--data-dir", kTestData, "--save-dir",
                         (temp.path() / "save").string(), c.option, target.string()},
                        testSetup());
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(fs::symlink_status(target).type(), before);
  // For a link the file behind it is read, which shows that the bytes went through. For a FIFO,
  // text() first waits until all of them are in.
  const std::string written = c.fifo ? reader->text() : readFile(linked);
  EXPECT_EQ(written.substr(0, std::string(c.begins).size()), c.begins);
}

INSTANTIATE_TEST_SUITE_P(Targets, NamedTarget,
                         ::testing::Values(NamedTargetCase{"DumpIntoAFifo", "--dump", true, "{"},
                                           NamedTargetCase{"DumpThroughALink", "--dump", false, "{"},
                                           NamedTargetCase{"ScreenshotIntoAFifo", "--screenshot", true, "\x89PNG"},
                                           NamedTargetCase{"ScreenshotThroughALink", "--screenshot", false, "\x89PNG"}),
                         [](const ::testing::TestParamInfo<NamedTargetCase>& p) { return std::string(p.param.name); });

TEST(RunMain, ARegularDumpFileIsReplacedWhole) {
  testing::TempFolder temp;
  const fs::path dump = temp.path() / "dump.json";
  std::ofstream(dump) << "an older dump, longer than nothing";
  const Outcome o = run({"--headless", "--frames", "2", "--data-dir", kTestData, "--save-dir",
                         (temp.path() / "save").string(), "--dump", dump.string()},
                        testSetup());
  EXPECT_EQ(o.code, 0);
  // The old text starts with "a", so the brace can only come from the new dump.
  EXPECT_EQ(readFile(dump).substr(0, 1), "{");
  EXPECT_EQ(fs::symlink_status(dump).type(), fs::file_type::regular);
}

// A save folder that is a file would fail every save: said before anything runs.
TEST(RunMain, ASaveFolderThatIsAFileIsRefused) {
  testing::TempFolder temp;
  const fs::path save = temp.path() / "save";
  std::ofstream(save) << "a file";
  const Outcome o = run({"--headless", "--data-dir", kTestData, "--save-dir", save.string()}, testSetup());
  // The folder was named on the command line, so the code is 2, as for a bad --data-dir.
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err, "korvanith: the save folder '" + save.string() + "' is not a folder; nothing could be saved\n");
  EXPECT_EQ(readFile(save), "a file");
}

TEST(RunMain, WhatStopsARunIsToldOnTheTerminalAndLogged) {
  testing::TempFolder temp;
  const fs::path save = temp.path() / "save";
  const Outcome o = run({"--headless", "--data-dir", kTestData, "--save-dir", save.string(), "--room", "room_nowhere"},
                        testSetup());
  EXPECT_EQ(o.code, 2);
  // The run is not verbose, yet the reason appears on the terminal as the only line there; the
  // same reason is then looked for in log.txt.
  EXPECT_EQ(o.err, "korvanith: unknown room room_nowhere\n");
  EXPECT_NE(readFile(save / "log.txt").find("unknown room room_nowhere"), std::string::npos);
}

TEST(DataFolder, AnInstalledFolderBesideTheProgramComesFirst) {
  char* base = SDL_GetBasePath();
  ASSERT_NE(base, nullptr);
  // The path makes its own copy of the text, so SDL's string can be freed straight after.
  const fs::path programFolder = base;
  SDL_free(base);
  testing::TempFolder temp;
  const fs::path installed = temp.path() / "share" / "korvanith";
  fs::create_directories(installed);
  // The setting is resolved from the program's folder. With a program in /a/bin,
  // /a/share/korvanith would be "../share/korvanith".
  const std::string relative = fs::relative(installed, programFolder).string();
  // The result is compared as text, so the ".." steps must be resolved away, not just appended to
  // the program's folder.
  EXPECT_EQ(installedOrBuiltFolder(relative, "/built"), installed.string());
  // A folder that does not exist is passed over for the built one.
  EXPECT_EQ(installedOrBuiltFolder(relative + "-not-there", "/built"), "/built");
  EXPECT_EQ(installedOrBuiltFolder("", "/built"), "/built");
}

}  // namespace
}  // namespace engine
