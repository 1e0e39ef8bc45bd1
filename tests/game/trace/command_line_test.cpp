// The test-play options of the executable, run as the executable runs:
// --set before and after the first room's creation, --trace as JSON lines,
// --room as the way into any scene, and the dump of what a scene left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/test_session.hpp"
#include "tests/game/trace/trace_lines.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith {
namespace {

using namespace trace_test;

class CommandLine : public ::testing::Test {
 protected:
  std::filesystem::path file(const std::string& name) const { return session_.dir() / name; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  Json json(const std::string& name) const { return Json::parse(read(name)); }

  // Runs the game headless over this tree's data and a save area of its
  // own; the exit code, with standard error kept in `errors`.
  int run(std::vector<std::string> args) {
    std::vector<std::string> all = {"korvanith", "--headless", "--save-dir", file("save").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    engine::GameSetup setup = gameSetup();
    setup.defaultDataDir = KORVANITH_DATA_DIR;
    const int code = engine::runMain(static_cast<int>(argv.size()), argv.data(), setup);
    errors = ::testing::internal::GetCapturedStderr();
    return code;
  }

  TestSession session_{"cli"};
  std::string errors;
};

// A disk that fills while the trace is written (here: a file size limit of
// 4 KB on the process) ends the run with a message and exit code 1, not with
// a trace cut short and a code that says all went well.
TEST_F(CommandLine, ATraceThatCannotBeWrittenEndsTheRunWithAnError) {
  const std::vector<std::string> args = {"--room", "room_dorhouse", "--frames",
                                         "100",    "--trace",       file("trace.jsonl").string()};
  ASSERT_EQ(run(args), 0) << errors;
  constexpr rlim_t kLimit = 4096;
  ASSERT_GT(std::filesystem::file_size(file("trace.jsonl")), 2 * kLimit);  // the whole trace would not fit

  std::vector<std::string> all = {"korvanith", "--headless", "--save-dir", file("save").string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  engine::GameSetup setup = gameSetup();
  setup.defaultDataDir = KORVANITH_DATA_DIR;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDERR_FILENO);
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    const rlimit limit{kLimit, kLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::alarm(60);
    ::_exit(engine::runMain(static_cast<int>(argv.size()), argv.data(), setup));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(read("stderr.txt").find("korvanith: could not write the trace " + file("trace.jsonl").string()),
            std::string::npos)
      << read("stderr.txt");
}

// The player lands on the yard door's marker of Dava's house, as after
// coming in from the yard, and walks right into that door. Landing frees the
// player (interact 3 becomes 0): that is the room's creation changing a value
// set before it, so interact is set early.
TEST_F(CommandLine, SetTraceAndDumpOfOneDoor) {
  write("keys.txt", "1 right down\n");
  ASSERT_EQ(run({"--room",      "room_dorhouse",
                 "--set",       "entrance=24",
                 "--set-early", "interact=3",
                 "--set",       "plot=74",
                 "--set",       "flag[239]=3",
                 "--set",       "gold=49",
                 "--set",       "char[1]=2",
                 "--set",       "hp[1]=40",
                 "--set",       "item[0]=3",
                 "--input",     file("keys.txt").string(),
                 "--frames",    "40",
                 "--trace",     file("trace.jsonl").string(),
                 "--dump",      file("dump.json").string()}),
            0)
      << errors;
  const std::string trace = read("trace.jsonl");
  const std::vector<Json> rooms = traced(trace, "room");
  ASSERT_EQ(rooms.size(), 2u) << trace;
  EXPECT_EQ(rooms[0], Json::parse(R"({"frame":0,"event":"room","from":"","to":"room_dorhouse","entrance":24})"));
  EXPECT_EQ(rooms[1]["to"], "room_town_davayard");
  EXPECT_EQ(rooms[1]["entrance"], 24);
  // The set values are the start, not changes: only what the run did shows.
  for (const Json& g : traced(trace, "global")) {
    EXPECT_NE(g["name"], "plot");
    EXPECT_NE(g["name"], "gold");
  }
  // Landed on the marker, so the player was freed in the first frame.
  const std::vector<Json> interact = traced(trace, "global", "interact");
  ASSERT_FALSE(interact.empty());
  EXPECT_EQ(interact[0], Json::parse(R"({"frame":0,"event":"global","name":"interact","old":3,"new":0})"));

  const Json dump = json("dump.json");
  const Json& g = dump["globals"];
  EXPECT_EQ(g["plot"], 74);
  EXPECT_EQ(g["flag"]["239"], 3);
  EXPECT_EQ(g["gold"], 49);
  EXPECT_EQ(g["char"], Json::parse("[1, 2, 0]"));
  EXPECT_EQ(g["hp"][1], 40);
  EXPECT_EQ(g["item"][0], 3);
  // The tables a new game derives from the lists follow the list set.
  std::ifstream en(std::filesystem::path(KORVANITH_DATA_DIR) / "lang" / "lang_en.json");
  EXPECT_EQ(g["itemnameb"][0], Json::parse(en)["item_name_3"]);
  EXPECT_EQ(dump["room"]["name"], "room_town_davayard");
  bool player = false;
  for (const Json& i : dump["instances"]) {
    if (i["object"] != "obj_mainchara") continue;
    player = true;
    EXPECT_EQ(i["sprite"], "spr_davar");
    EXPECT_EQ(i["fields"]["rsprite"], "spr_davar");
    EXPECT_TRUE(i["fields"].contains("walktimer"));
  }
  EXPECT_TRUE(player);
}

TEST_F(CommandLine, TheTraceGoesToStandardOutput) {
  ::testing::internal::CaptureStdout();
  const int code = run({"--room", "room_dorhouse", "--frames", "2", "--trace", "-"});
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0) << errors;
  const std::vector<Json> lines = traceLines(out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]["event"], "room");
}

TEST_F(CommandLine, LangSwitchesTheLanguageTheGameShows) {
  ASSERT_EQ(run({"--room", "room_dorhouse", "--set", "lang=ja", "--set", "item[0]=3", "--frames", "1", "--dump",
                 file("dump.json").string()}),
            0)
      << errors;
  std::ifstream ja(std::filesystem::path(KORVANITH_DATA_DIR) / "lang" / "lang_ja.json");
  const Json japanese = Json::parse(ja);
  const Json g = json("dump.json")["globals"];
  EXPECT_EQ(g["lang"], "ja");
  EXPECT_EQ(g["lang_loaded"], "ja");
  EXPECT_EQ(g["charname"][1], japanese["gamestart_charname_1"]);
  EXPECT_EQ(g["choicemsg"][0], japanese["gamestart_choicemsg_0"]);
  EXPECT_EQ(g["itemnameb"][0], japanese["item_name_3"]);
}

// The first field room as the player finds it: the field song on arrival;
// the player walks right into the diamond, which notices, chases and
// touches; the trace shows the way into battle frame by frame and the dump
// the battle running in the room.
TEST_F(CommandLine, AChaseEnemyLeadsIntoBattleFrameByFrame) {
  write("keys.txt", "1 right down\n");
  ASSERT_EQ(run({"--room", "room_field1", "--input", file("keys.txt").string(), "--frames", "300", "--trace",
                 file("trace.jsonl").string(), "--dump", file("dump.json").string()}),
            0)
      << errors;
  const std::string trace = read("trace.jsonl");
  const std::vector<Json> song = traced(trace, "sound", "meadow_of_wishes.ogg");
  ASSERT_FALSE(song.empty());
  EXPECT_EQ(song.front()["frame"], 0) << "the field song starts on arrival";
  std::map<std::string, int> at;
  for (const Json& j : traced(trace, "encounter")) at.emplace(j["step"].get<std::string>(), j["frame"].get<int>());
  ASSERT_TRUE(at.count("touch")) << trace;
  const int touch = at["touch"];
  EXPECT_EQ(at["chase"] - at["alert"], 20) << "20 frames under the balloon";
  const std::vector<std::pair<std::string, int>> steps = {{"touched", 1},    {"touched_again", 9}, {"entry", 21},
                                                          {"slide", 21},     {"slide_end", 31},    {"pose", 31},
                                                          {"controller", 45}};
  for (const auto& [step, after] : steps) EXPECT_EQ(at[step], touch + after) << step;
  EXPECT_EQ(framesOf(traced(trace, "battle_start")), std::vector<int>{touch + 45});
  const Json dump = json("dump.json");
  EXPECT_EQ(dump["globals"]["encounterno"], 4);
  EXPECT_EQ(dump["globals"]["interact"], 2);
  EXPECT_EQ(dump["globals"]["flag"]["9"], 1);
  std::set<std::string> objects;
  for (const Json& i : dump["instances"]) objects.insert(i["object"].get<std::string>());
  EXPECT_TRUE(objects.count("obj_battlecontroller"));
  EXPECT_FALSE(objects.count("obj_chaseenemy")) << "the touched enemy is gone";
}

// The chest of a forest nook, opened with room in the weapons and without:
// walk up and right to it, confirm, and read both pages.
TEST_F(CommandLine, AChestOpensWithRoomAndWithout) {
  write("keys.txt",
        "1 up down\n94 up up\n95 right down\n170 right up\n172 z down\n173 z up\n"
        "250 z down\n251 z up\n330 z down\n331 z up\n");
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "a full list" : "room in the list");
    std::vector<std::string> args = {
        "--room",  "room_forest_area2A",         "--input", file("keys.txt").string(), "--frames", "380",
        "--trace", file("trace.jsonl").string(), "--dump",  file("dump.json").string()};
    for (int cell = 0; full && cell < 12; ++cell)
      args.insert(args.end(), {"--set", "weapon[" + std::to_string(cell) + "]=1"});
    ASSERT_EQ(run(args), 0) << errors;
    const std::string trace = read("trace.jsonl");
    std::vector<std::string> keys;
    for (const Json& p : traced(trace, "page")) keys.push_back(p["key"]);
    EXPECT_EQ(keys, (std::vector<std::string>{"obj_treasure_room_found",
                                              full ? "obj_treasure_room_noroom" : "obj_treasure_room_stored"}));
    const Json dump = json("dump.json");
    const Json& g = dump["globals"];
    EXPECT_EQ(g["interact"], 0) << "the talk is over";
    EXPECT_EQ(g["flag"].contains("108"), !full);
    EXPECT_EQ(g["weapon"][0], full ? 1 : 9);
    for (const Json& i : dump["instances"]) {
      if (i["object"] != "obj_treasure_room") continue;
      EXPECT_EQ(i["image_index"], full ? 0 : 1) << "shut again only when the thing stayed inside";
      EXPECT_EQ(i["fields"]["noroom"], full ? 1 : 0);
    }
  }
}

// The battle-test room's creation gives the party its test values: --set
// holds over it, --set-early (the order before) gives way to it.
TEST_F(CommandLine, SetHoldsOverTheFirstRoomsCreationAndSetEarlyDoesNot) {
  ASSERT_EQ(run({"--room", "room_battletest", "--set", "gold=33", "--set", "hp[1]=5", "--set-early", "xp=12",
                 "--frames", "1", "--dump", file("dump.json").string()}),
            0)
      << errors;
  const Json dump = json("dump.json");
  const Json& g = dump["globals"];
  EXPECT_EQ(g["gold"], 33);
  EXPECT_EQ(g["hp"][1], 5);
  EXPECT_EQ(g["xp"], 0);  // set before the room, then reset by its creation
}

// A string that is not UTF-8 (as a damaged save can hold) is dumped with its
// bad bytes replaced, not an abort.
TEST_F(CommandLine, TheDumpReplacesBytesThatAreNotUtf8) {
  ASSERT_EQ(run({"--room", "room_dorhouse", "--set", "truename=Da\xff\xfeva", "--frames", "1", "--dump",
                 file("dump.json").string()}),
            0)
      << errors;
  EXPECT_EQ(json("dump.json")["globals"]["truename"], "Da\xef\xbf\xbd\xef\xbf\xbdva");
}

struct BadSet {
  const char* label;
  const char* assignment;
  const char* message;  // a part of what standard error says
};
void PrintTo(const BadSet& c, std::ostream* os) { *os << c.label; }

class BadSetForms : public CommandLine, public ::testing::WithParamInterface<BadSet> {};

TEST_P(BadSetForms, AreAUsageErrorAndNothingRuns) {
  EXPECT_EQ(run({"--room", "room_dorhouse", "--set", GetParam().assignment, "--trace",
                 file("trace.jsonl").string(), "--dump", file("dump.json").string()}),
            2);
  EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
  EXPECT_FALSE(std::filesystem::exists(file("trace.jsonl")));
  EXPECT_FALSE(std::filesystem::exists(file("dump.json")));
  EXPECT_FALSE(std::filesystem::exists(file("save")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSetForms,
    ::testing::Values(BadSet{"UnknownName", "plto=74", "--set plto=74: no global is named 'plto'"},
                      BadSet{"NoValue", "plot", "--set needs NAME=VALUE, not 'plot'"},
                      BadSet{"NotANumber", "gold=lots", "--set gold=lots: gold: 'lots' is not a number"},
                      BadSet{"Hexadecimal", "gold=0x10", "--set gold=0x10: gold: '0x10' is not a number"},
                      BadSet{"LeadingBlank", "gold= 5", "--set gold= 5: gold: ' 5' is not a number"},
                      BadSet{"IndexOutOfRange", "flag[9999]=1", "flag[9999]: index out of range"},
                      BadSet{"IndexOnAScalar", "plot[1]=2", "plot is not a list"},
                      BadSet{"MissingIndex", "hp=40", "hp needs 1 index"},
                      BadSet{"MalformedIndex", "char[x]=2", "'char[x]' is not NAME"},
                      BadSet{"UnknownLanguage", "lang=fr", "lang must be en or ja, not 'fr'"},
                      BadSet{"ShownOnly", "font_map=1", "font_map cannot be set by name"}),
    [](const ::testing::TestParamInfo<BadSet>& i) { return std::string(i.param.label); });

}  // namespace
}  // namespace korvanith
