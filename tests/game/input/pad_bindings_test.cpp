// A change of pad type: the bindings go back to the defaults and, once a
// slot has been loaded, are read again from the slot's key-binding file,
// the newer one first, both its keyboard and its pad rows; codes that are
// not known keys or pad controls give their row the default. A stored -1
// keeps the binding, except a switched-off alternate of the newer file,
// which the controls page writes and which stays switched off. The left
// trigger confirms until it is reassigned.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.hpp"
#include "engine/input/pad_constants.hpp"
#include "frame/input/input_names.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/input/pad_bindings.hpp"
#include "frame/state/game_state.hpp"
#include "tests/case_names.hpp"
#include "tests/game/input/pad_test_helpers.hpp"

namespace korvanith {
namespace {

using namespace pad_test;
namespace gp = engine::gp;

struct ReloadCase {
  const char* name;
  bool loadEnabled;
  const char* keyconfig;  // "keyconfig_1.ini", null for none
  const char* config;     // "config_1.ini", null for none
  double confirmKey, cancelKey, secondCancelKey;
  double confirmPad, downPad;
  double shoulderReassign;
  const char* logPart;  // a line the case must log, or null
};
void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }

std::string bindings(double confirmKey, double confirmPad, double downPad, double reassign) {
  return "[KEYBOARD_CONTROLS]\n4=\"" + std::to_string(confirmKey) + "\"\n8=\"-1\"\n[GAMEPAD_CONTROLS]\n0=\"" +
         std::to_string(downPad) + "\"\n4=\"" + std::to_string(confirmPad) +
         "\"\n[SHOULDERLB_REASSIGN]\nSHOULDERLB_REASSIGN=\"" + std::to_string(reassign) + "\"\n";
}

const std::string kNewer = bindings(65, 32771, 32773, 1);
const std::string kOlder = bindings(66, 32772, 32774, 1);
// -1 in every row of both kinds.
const std::string kKeepAll =
    "[KEYBOARD_CONTROLS]\n0=\"-1\"\n4=\"-1\"\n7=\"-1\"\n8=\"-1\"\n9=\"-1\"\n[GAMEPAD_CONTROLS]\n0=\"-1\"\n"
    "4=\"-1\"\n[SHOULDERLB_REASSIGN]\nSHOULDERLB_REASSIGN=\"-1\"\n";
const std::string kBad =
    "[KEYBOARD_CONTROLS]\n4=\"300\"\n5=\"7\"\n8=\"abc\"\n[GAMEPAD_CONTROLS]\n0=\"32785\"\n4=\"40000\"\n"
    "[SHOULDERLB_REASSIGN]\nSHOULDERLB_REASSIGN=\"7\"\n";

class PadTypeChange : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(PadTypeChange, ResetsAndRereadsTheSlotsBindings) {
  const ReloadCase& c = GetParam();
  FrameGame f;
  if (c.keyconfig) f.writeFile("keyconfig_1.ini", c.keyconfig);
  if (c.config) f.writeFile("config_1.ini", c.config);
  start(f);
  GameState& g = global();
  g.filechoice = 1;
  g.input_k[5] = 75;  // the player's own binding, which a reset undoes
  obj_gamecontroller& pads = manager(f);
  if (c.loadEnabled) pads.enable_loading();
  f.game().input()->connectScriptedPad(0, "Xbox 360 Controller", "x");
  f.step();
  EXPECT_EQ(g.input_k[4], c.confirmKey);
  EXPECT_EQ(g.input_k[5], c.cancelKey);
  EXPECT_EQ(g.input_k[8], c.secondCancelKey);
  EXPECT_EQ(g.input_g[4], c.confirmPad);
  EXPECT_EQ(g.button0, c.confirmPad);
  EXPECT_EQ(g.input_g[0], c.downPad);
  EXPECT_EQ(pads.gamepad_shoulderlb_reassign, c.shoulderReassign);
  if (c.logPart) {
    EXPECT_TRUE(logged(f, c.logPart)) << c.logPart;
  } else {
    EXPECT_FALSE(logged(f, "is not a known")) << "a -1 is no unknown code";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slots, PadTypeChange,
    ::testing::Values(
        ReloadCase{"NotBeforeASlotIsLoaded", false, kNewer.c_str(), nullptr, 90, 88, 16, 32769, 32782, 0, nullptr},
        ReloadCase{"NewerFile", true, kNewer.c_str(), nullptr, 65, 88, -1, 32771, 32773, 1, nullptr},
        ReloadCase{"NewerFileWinsOverTheOlder", true, kNewer.c_str(), kOlder.c_str(), 65, 88, -1, 32771, 32773, 1,
                   nullptr},
        // The older file gives its keys and its pad row; its -1 keeps the key.
        ReloadCase{"OlderFileWhenTheNewerIsMissing", true, nullptr, kOlder.c_str(), 66, 88, 16, 32772, 32774, 1,
                   nullptr},
        ReloadCase{"OlderFilesMinusOneKeepsEveryBinding", true, nullptr, kKeepAll.c_str(), 90, 88, 16, 32769, 32782, 0,
                   nullptr},
        // The newer file: -1 switches an alternate off, and keeps any other row.
        ReloadCase{"NewerFilesMinusOneKeepsAllButTheAlternates", true, kKeepAll.c_str(), nullptr, 90, 88, -1, 32769,
                   32782, 0, nullptr},
        ReloadCase{"NeitherFile", true, nullptr, nullptr, 90, 88, 16, 32769, 32782, 0, nullptr},
        ReloadCase{"UnknownKeyCodeGivesTheDefault", true, kBad.c_str(), nullptr, 90, 88, 16, 32769, 32782, 0,
                   "[KEYBOARD_CONTROLS] 4 = \"300\" is not a known key code; using the default 90"},
        ReloadCase{"TooSmallKeyCodeGivesTheDefault", true, kBad.c_str(), nullptr, 90, 88, 16, 32769, 32782, 0,
                   "[KEYBOARD_CONTROLS] 5 = \"7\" is not a known key code; using the default 88"},
        ReloadCase{"NotANumberGivesTheDefault", true, kBad.c_str(), nullptr, 90, 88, 16, 32769, 32782, 0,
                   "[KEYBOARD_CONTROLS] 8 = \"abc\" is not a known key code; using the default 16"},
        ReloadCase{"UnknownPadCodeGivesTheDefault", true, kBad.c_str(), nullptr, 90, 88, 16, 32769, 32782, 0,
                   "[GAMEPAD_CONTROLS] 4 = \"40000\" is not a known pad control; using the default 32769"},
        ReloadCase{"AxisIsNoBinding", true, kBad.c_str(), nullptr, 90, 88, 16, 32769, 32782, 0,
                   "[GAMEPAD_CONTROLS] 0 = \"32785\" is not a known pad control; using the default 32782"},
        ReloadCase{"BadShoulderValueKeepsIt", true, kBad.c_str(), nullptr, 90, 88, 16, 32769, 32782, 0,
                   "SHOULDERLB_REASSIGN = 7 is neither 0 nor 1"}),
    test_names::byName);

TEST(PadBindings, KnownCodes) {
  struct Code {
    double code;
    bool key, pad;
  };
  const Code codes[] = {{-1, false, false},   {0, false, false},    {7, false, false},   {8, true, false},
                        {222, true, false},   {223, false, false},  {90.5, false, false}, {32768, false, false},
                        {32769, false, true}, {32784, false, true}, {32785, false, false}, {999, false, true}};
  for (const Code& c : codes) {
    EXPECT_EQ(isKnownKeyCode(c.code), c.key) << c.code;
    EXPECT_EQ(isKnownPadCode(c.code), c.pad) << c.code;
  }
}

TEST(PadBindings, AnUnknownKeyFromAFileIsNamedByThePlaceholder) {
  // A code within the known range but without a name of its own.
  FrameGame f;
  f.writeFile("keyconfig_0.ini", "[KEYBOARD_CONTROLS]\n5=\"10\"\n");
  start(f);
  EXPECT_EQ(scr_read_slot_bindings(0), "keyconfig_0.ini");
  EXPECT_EQ(global().input_k[5], 10);
  EXPECT_EQ(scr_get_input_name(5), "[?]");
}

TEST(ShoulderReassign, TheLeftTriggerConfirmsUntilItIsReassigned) {
  for (const double reassign : {0.0, 1.0}) {
    SCOPED_TRACE(reassign);
    FrameGame f;
    f.writeFile("keyconfig_0.ini", "[SHOULDERLB_REASSIGN]\nSHOULDERLB_REASSIGN=\"" + std::to_string(reassign) + "\"\n");
    start(f);
    manager(f).enable_loading();
    engine::Input& in = *f.game().input();
    in.connectScriptedPad(1, "Xbox 360 Controller", "x");
    f.step();
    EXPECT_EQ(manager(f).gamepad_shoulderlb_reassign, reassign);
    in.setPadButton(1, gp::shoulderlb, true);
    f.step();
    EXPECT_EQ(button1_p(), reassign == 0);
    // A reset of the defaults gives the trigger back to confirm.
    scr_controls_default();
    EXPECT_TRUE(button1_p());
  }
}

}  // namespace
}  // namespace korvanith
