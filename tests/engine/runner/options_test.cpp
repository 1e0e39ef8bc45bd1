// The executable's command line.
#include <gtest/gtest.h>

#include "engine/runner/options.hpp"

namespace {

TEST(RunOptionsTest, ParsesEveryOption) {
  std::string error;
  auto o = engine::parseRunOptions(
      {"--headless", "--frames", "12",           "--input",     "in.txt",     "--save-dir", "s",
       "--seed",     "7",        "--platform",   "ps5",         "--room",     "room_x",     "--set",
       "plot=74",    "--set",    "flag[239]=3",  "--set-early", "entrance=2", "--trace",    "t.jsonl",
       "--dump",     "-",        "--screenshot", "a.png",       "--verbose",  "launcher",   "switch_42"},
      error);
  // The message is streamed so that a refused option is named when the test stops here, before `o`
  // is dereferenced.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->inputFile, "in.txt");
  EXPECT_EQ(o->saveDir, "s");
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->platform, "ps5");
  EXPECT_EQ(o->room, "room_x");
  // A repeated --set adds to the list in command-line order. --set-early fills a list of its own,
  // so the two never mix.
  EXPECT_EQ(o->sets, (std::vector<std::string>{"plot=74", "flag[239]=3"}));
  EXPECT_EQ(o->earlySets, (std::vector<std::string>{"entrance=2"}));
  EXPECT_EQ(o->traceFile, "t.jsonl");
  // A lone dash is taken as the option's value, not as another option.
  EXPECT_EQ(o->dumpFile, "-");
  EXPECT_EQ(o->screenshotFile, "a.png");
  EXPECT_TRUE(o->verbose);
  EXPECT_FALSE(o->version);
  EXPECT_TRUE(engine::parseRunOptions({"--version"}, error)->version);
  // Words without leading dashes are no options; they are kept in order as the launch parameters
  // for the game.
  EXPECT_EQ(o->launchParameters, (std::vector<std::string>{"launcher", "switch_42"}));
}

TEST(RunOptionsTest, BadValuesAreRefusedWithAMessage) {
  // Each row holds the arguments and the exact message. A number must be digits only, so "1e3" is
  // refused although it could be read as 1000, and "-3" is taken as the value of --frames and then
  // refused.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--frames", "-3"}, "--frames needs a whole number from 0, not '-3'"},
      {{"--frames", "1e3"}, "--frames needs a whole number from 0, not '1e3'"},
      {{"--seed", "x"}, "--seed needs a whole number from 0, not 'x'"},
      {{"--platform", "dreamcast"}, "--platform must be desktop, switch, ps4, ps5 or android, not 'dreamcast'"},
      {{"--dump"}, "--dump needs a value"},
      {{"--set", "plot"}, "--set needs NAME=VALUE, not 'plot'"},
      {{"--set"}, "--set needs a value"},
      {{"--set-early", "plot"}, "--set-early needs NAME=VALUE, not 'plot'"},
      {{"--trace"}, "--trace needs a value"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
      // An empty name would stand for the default without a word.
      {{"--save-dir", ""}, "--save-dir needs a value, not an empty one"},
      {{"--room", ""}, "--room needs a value, not an empty one"},
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
      {{"--dump", ""}, "--dump needs a value, not an empty one"},
  };
  for (const auto& c : cases) {
    // A new string for each row, so a message left from the row before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(engine::parseRunOptions(c.args, error));
    EXPECT_EQ(error, c.message);
  }
}

TEST(RunOptionsTest, AHeadlessRunAlwaysStops) {
  std::string error;
  auto o = engine::parseRunOptions({"--headless"}, error);
  ASSERT_TRUE(o);
  // Nobody can close a window in a headless run, so without --frames it stops after one frame. A
  // windowed run gets -1, which sets no limit.
  EXPECT_EQ(o->frames, 1);
  auto windowed = engine::parseRunOptions({}, error);
  EXPECT_EQ(windowed->frames, -1);
}

}  // namespace
