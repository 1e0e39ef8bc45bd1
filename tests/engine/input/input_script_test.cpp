/*
 * Parses input scripts from text and from a file, and plays one into an Input frame by frame. Each
 * line gives a frame, a key and a direction, and parsing or loading that fails returns nothing and
 * fills the error text.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"

namespace engine {
namespace {

TEST(InputScript, AppliesEachFrameBeforeItsLatch) {
  std::string error;
  const auto script = InputScript::parse(
      "# a walk and two taps\n"
      "\n"
      "  0 right down   # walk\n"
      "3 right up\n"
      "5 z down\n"
      "5 z up\n"
      "1 Enter down\n"   // out of order lines are sorted by frame
      "2 enter up\n",
      error);
  ASSERT_TRUE(script) << error;
  // Blank and comment lines yield no events, and "Enter" and "enter" name the same key.
  EXPECT_EQ(script->events().size(), 6u);
  EXPECT_EQ(script->lastFrame(), 5);

  Input in;
  std::string rightDown, zPressed, enterPressed;
  for (long frame = 0; frame <= 6; ++frame) {
    // The script must be applied before beginFrame, or its events would show one frame late.
    script->apply(frame, in);
    in.beginFrame();
    rightDown += in.keyDown(39) ? '1' : '0';
    zPressed += in.keyPressed(90) ? '1' : '0';
    enterPressed += in.keyPressed(13) ? '1' : '0';
  }
  // One digit per frame: right goes down at 0 and up at 3, so it is held in frames 0, 1 and 2.
  EXPECT_EQ(rightDown, "1110000");
  // Both z events fall in frame 5, and the press still shows there.
  EXPECT_EQ(zPressed, "0000010");
  EXPECT_EQ(enterPressed, "0100000");
}

TEST(InputScript, BadLinesNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 z down\n2 z sideways\n", "line 2: "},
      {"x z down\n", "line 1: "},
      {"# fine\n-1 z down\n", "line 2: "},
      {"1 z down\n\n3 nokey up\n", "line 3: "},
      {"3 z\n", "line 1: "},
      {"3 z down now\n", "line 1: "},
      {"1.5 z down\n", "line 1: "},
  };
  for (const auto& [text, prefix] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(text, error)) << text;
    // rfind from position 0 tests for a prefix. Comments and blank lines count towards the line
    // number.
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << text << " gave: " << error;
  }
}

TEST(InputScript, LoadsAFileAndRefusesAMissingOne) {
  std::string pattern = (std::filesystem::temp_directory_path() / "input_script_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  // mkdtemp replaces the X's in place, so the path is taken only after the call.
  const std::filesystem::path folder = pattern;
  { std::ofstream(folder / "keys.txt") << "0 escape down\n"; }
  std::string error;
  // The temporary stream has closed by now, so the whole line is on disk.
  const auto script = InputScript::load(folder / "keys.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->events().at(0).keyCode, 27);
  EXPECT_FALSE(InputScript::load(folder / "missing.txt", error));
  EXPECT_NE(error.find("missing.txt"), std::string::npos);
  EXPECT_FALSE(InputScript::load(folder, error));  // a folder is no script
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
