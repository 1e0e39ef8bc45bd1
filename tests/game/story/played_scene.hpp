#pragma once
// A scene played alone from the command line, as a developer checks it:
// the executable with --room, --set and a scripted input, headless, and the
// trace and dump it wrote read back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/boot.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/test_session.hpp"
#include "tests/game/trace/trace_lines.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::scene_test {

struct PlayedScene {
  std::string trace;
  trace_test::Json dump;
  // The steps of `object` entered, as (con, frame) pairs; `counter` names a
  // second machine of the object (`lcon` beside `con`).
  std::vector<std::pair<double, int>> steps(const std::string& object, const std::string& counter = "con") const {
    std::vector<std::pair<double, int>> out;
    for (const trace_test::Json& j : trace_test::traced(trace, "scene", object))
      if (j.contains(counter)) out.emplace_back(j[counter].get<double>(), j["frame"].get<int>());
    return out;
  }
  // The values `plot` took, in order.
  std::vector<double> plots() const {
    std::vector<double> out;
    for (const trace_test::Json& j : trace_test::traced(trace, "global"))
      if (j["name"] == "plot") out.push_back(j["new"].get<double>());
    return out;
  }
  // The room the run ended in ("" when it never changed room).
  std::string lastRoom() const {
    std::string last;
    for (const trace_test::Json& j : trace_test::traced(trace, "room")) last = j["to"];
    return last;
  }
  double global(const std::string& name) const { return dump["globals"][name].get<double>(); }
  // The dump lists the flags that are not 0.
  double flag(std::size_t index) const {
    const trace_test::Json& flags = dump["globals"]["flag"];
    const auto it = flags.find(std::to_string(index));
    return it == flags.end() ? 0 : it->get<double>();
  }
};

// The frame step `con` was first entered in `steps`; -1 (a failure) when never.
inline int enteredAt(const std::vector<std::pair<double, int>>& steps, double con) {
  for (const auto& [c, f] : steps)
    if (c == con) return f;
  ADD_FAILURE() << "step " << con << " never entered";
  return -1;
}

inline std::string readWhole(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The frames that an input script of tests/data/story/ names on its command
// line ("--frames N" in its header); 0, a failure, when it names none.
inline int framesNamedIn(const std::string& input) {
  const std::string script = readWhole(std::string(KORVANITH_DATA_DIR) + "/tests/data/story/" + input);
  const auto at = script.find("--frames ");
  if (at == std::string::npos) {
    ADD_FAILURE() << input << " names no --frames";
    return 0;
  }
  return std::stoi(script.substr(at + 9));
}

// `input` is a file of tests/data/story/ (empty: no keys); `sets` are NAME=VALUE,
// and `early` the same for --set-early (a value the room's creation may change).
inline PlayedScene playFromCommandLine(TestSession& session, const std::string& room,
                                       const std::vector<std::string>& sets, const std::string& input, int frames,
                                       const std::vector<std::string>& early = {}) {
  const std::string data = KORVANITH_DATA_DIR;
  const std::string trace = (session.dir() / "trace.jsonl").string();
  const std::string dump = (session.dir() / "dump.json").string();
  std::vector<std::string> args = {"korvanith", "--headless", "--save-dir", (session.dir() / "save").string(),
                                   "--room",    room,         "--frames",   std::to_string(frames),
                                   "--trace",   trace,        "--dump",     dump};
  for (const std::string& s : sets) {
    args.push_back("--set");
    args.push_back(s);
  }
  for (const std::string& s : early) {
    args.push_back("--set-early");
    args.push_back(s);
  }
  if (!input.empty()) {
    args.push_back("--input");
    args.push_back(data + "/tests/data/story/" + input);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  engine::GameSetup setup = gameSetup();
  setup.defaultDataDir = data;
  EXPECT_EQ(engine::runMain(static_cast<int>(argv.size()), argv.data(), setup), 0);
  return {readWhole(trace), trace_test::Json::parse(readWhole(dump))};
}

}  // namespace korvanith::scene_test
