/*
 * Feeds raw key changes and SDL events into an Input and checks what the game then reads from it.
 * The order is the same throughout: changes come in through setKey or handleSdlEvent, beginFrame
 * latches them, and the down, pressed and released flags are read for that frame. The remaining
 * checks cover the two ways to get the numeric key code that Input works with, from an SDL key and
 * from a key name.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/input/key_names.hpp"
#include "engine/input/sdl_keys.hpp"

namespace engine {
namespace {

// What a key reads in one frame: d(own), p(ressed), r(eleased) or '.'.
std::string readKey(const Input& in, int key) {
  // Each flag keeps its own position, so a failure shows which one is wrong: "dpr" is a key that
  // is down now and had both edges within the frame.
  std::string s;
  s += in.keyDown(key) ? 'd' : '.';
  s += in.keyPressed(key) ? 'p' : '.';
  s += in.keyReleased(key) ? 'r' : '.';
  return s;
}

// The two lists run in parallel, one entry per frame. The loop is bounded by `expected`, so
// `changesBeforeFrame` needs at least as many entries; an empty inner list is a frame without key
// changes.
struct LatchCase {
  const char* name;
  std::vector<std::vector<bool>> changesBeforeFrame;  // raw key changes before each latch
  std::vector<std::string> expected;                  // what each frame reads
};

TEST(InputKeyboard, LatchGivesOneFrameEdges) {
  const std::vector<LatchCase> cases = {
      {"held", {{true}, {}, {}}, {"dp.", "d..", "d.."}},
      {"released", {{true}, {}, {false}, {}}, {"dp.", "d..", "..r", "..."}},
      {"tap inside one frame", {{true, false}, {}, {}}, {"dp.", "..r", "..."}},
      {"let go and pressed again", {{true}, {false, true}, {}}, {"dp.", "dpr", "d.."}},
      {"repeat of a down is no new press", {{true}, {true}, {}}, {"dp.", "d..", "d.."}},
  };
  for (const LatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Input in;
    for (std::size_t f = 0; f < c.expected.size(); ++f) {
      // All changes of a frame go in before the single latch. For {true, false} the key still
      // reads "dp." in that frame and "..r" in the next, so a tap shorter than a frame is not
      // lost.
      for (bool isDown : c.changesBeforeFrame[f]) in.setKey(vk::letter('Z'), isDown);
      in.beginFrame();
      EXPECT_EQ(readKey(in, vk::letter('Z')), c.expected[f]) << "frame " << f;
      // X is never set, so a change to Z that leaked into another key would show here.
      EXPECT_EQ(readKey(in, vk::letter('X')), "...") << "frame " << f;
    }
  }
}

TEST(InputKeyboard, SideKeysHoldTheSharedKeyAndAnyKey) {
  Input in;
  in.beginFrame();
  // With nothing held, the no-key code itself reads as down; it is the opposite of kAnyKey, as the
  // checks after the shift presses show.
  EXPECT_TRUE(in.keyDown(vk::kNoKey));
  in.setKey(vk::kLeftShift, true);
  in.setKey(vk::kRightShift, true);
  // One side goes up while the other is still down. The shared shift code must stay held without a
  // release edge, since it depends on both sides.
  in.setKey(vk::kLeftShift, false);
  in.beginFrame();
  EXPECT_EQ(readKey(in, vk::kShift), "dp.");
  EXPECT_TRUE(in.keyDown(vk::kAnyKey));
  EXPECT_FALSE(in.keyDown(vk::kNoKey));
  // The last key is the latest one pressed, named by its side code; letting go of the left shift
  // afterwards does not change it.
  EXPECT_EQ(in.lastKey(), vk::kRightShift);
  in.setKey(vk::kRightShift, false);
  in.beginFrame();
  EXPECT_EQ(readKey(in, vk::kShift), "..r");
  EXPECT_TRUE(in.keyReleased(vk::kAnyKey));
  // Codes outside the table are no key, never a crash.
  in.setKey(-4, true);
  in.setKey(4000, true);
  EXPECT_FALSE(in.keyDown(4000));
}

TEST(InputKeyboard, SdlKeysMapToVirtualKeyCodes) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    int expected;
  };
  // Both enter keys give 13, so the game cannot tell them apart, while keypad digits have codes of
  // their own (keypad 3 is 99). A key without a counterpart gives 0.
  const Case cases[] = {
      {SDLK_z, SDL_SCANCODE_Z, 90},          {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13}, {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_F4, SDL_SCANCODE_F4, 115},       {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_KP_3, SDL_SCANCODE_KP_3, 99},    {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192}, {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 160}, {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 163},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},    {SDLK_7, SDL_SCANCODE_7, 55},
      // A Cyrillic layout: the key in the place of Q still reads as Q.
      {0x0439, SDL_SCANCODE_Q, 81},          {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(vkFromSdlKey(c.key, c.scancode), c.expected) << c.key;

  Input in;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_x;
  e.key.keysym.scancode = SDL_SCANCODE_X;
  EXPECT_TRUE(in.handleSdlEvent(e));
  in.beginFrame();
  EXPECT_TRUE(in.keyPressed(88));
  e.key.repeat = 1;  // held keys repeat; the game must not see new presses
  in.handleSdlEvent(e);
  in.beginFrame();
  EXPECT_FALSE(in.keyPressed(88));
  EXPECT_TRUE(in.keyDown(88));
  // No key-up event is sent for X here. Losing the focus must release held keys by itself, because
  // the real key-up may go to another window and X would then stay down.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.handleSdlEvent(focus);
  in.beginFrame();
  EXPECT_TRUE(in.keyReleased(88));
}

TEST(InputKeyboard, KeyNamesOfTheScriptFile) {
  // Upper and lower case are both accepted, as "X" and "F4" show next to "z" and "f1".
  const std::pair<const char*, int> known[] = {
      {"z", 90},      {"X", 88},      {"c", 67},      {"enter", 13}, {"shift", 16},  {"ctrl", 17},
      {"up", 38},     {"down", 40},   {"left", 37},   {"right", 39}, {"escape", 27}, {"f1", 112},
      {"F4", 115},    {"f12", 123},   {"space", 32},  {"backspace", 8}, {"tab", 9},  {"a", 65},
      {"0", 48},      {"9", 57},
  };
  for (const auto& [name, code] : known) EXPECT_EQ(keyCodeByName(name), code) << name;
  // A name must match as a whole: function keys end at f12, a leading zero as in "f01" is refused,
  // and so is anything left over after a valid name, as in "f1x".
  for (const char* unknown : {"", "f0", "f13", "f01", "zz", "-", "enterx", "f1x"}) {
    EXPECT_FALSE(keyCodeByName(unknown).has_value()) << unknown;
  }
}

}  // namespace
}  // namespace engine
