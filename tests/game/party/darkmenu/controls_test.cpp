// The controls screen: catching a key or a pad button, the exchange with the
// row that held it, the defaults, and the key-configuration file written on
// finishing and read back by the next game.
#include <filesystem>
#include <string>

#include "engine/input/pad_constants.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "frame/input/pad_bindings.hpp"
#include "frame/input/pad_globals.hpp"
#include "frame/state/game_state.hpp"
#include "party/darkmenu/controls_rules.hpp"
#include "party/darkmenu/menu_sounds.hpp"
#include "tests/case_names.hpp"
#include "tests/game/party/darkmenu/dark_menu_fixture.hpp"

namespace korvanith::darkmenu_test {
namespace {

namespace gp = engine::gp;

constexpr int kEnter = 13, kShift = 16, kEscape = 27, kSemicolon = 186;
// Rows 0 to 3 are the arrow keys down, right, up and left, and rows 4 to 6 are Z, X and C for
// confirm, cancel and menu. Rows 7 to 9 hold their alternates Enter, Shift and Control.
const Reals<kButtons> kDefaultKeys = {40, 39, 38, 37, 90, 88, 67, 13, 16, 17};

struct BindCase {
  const char* name;
  Reals<kButtons> before;
  std::size_t row;
  double key;
  Reals<kButtons> after;
};
void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

class BindKey : public ::testing::TestWithParam<BindCase> {};

// All ten rows are compared, so a change to a row that took no part in the exchange fails as well.
TEST_P(BindKey, TheRowTakesTheKeyAndTheRowThatHeldItTakesTheOld) {
  Reals<kButtons> keys = GetParam().before;
  bindKey(keys, GetParam().row, GetParam().key);
  EXPECT_EQ(keys, GetParam().after);
}

// In the first case row 0 gives up 40 for 90, and row 4, which held 90, takes the 40. In the
// second no row holds 65, so the old 88 is simply dropped. The last two show that the alternates
// are worked out anew after a binding: while row 0 holds 13, row 7 becomes -1 even though the key
// being bound is 68, and once row 0 goes back to 40, row 7 gets its 13 again.
INSTANTIATE_TEST_SUITE_P(
    Rows, BindKey,
    ::testing::Values(
        BindCase{"ConfirmsKeyToDown", kDefaultKeys, 0, 90, {90, 39, 38, 37, 40, 88, 67, 13, 16, 17}},
        BindCase{"AKeyNoRowHolds", kDefaultKeys, 5, 65, {40, 39, 38, 37, 90, 65, 67, 13, 16, 17}},
        BindCase{"TheSameKeyAgain", kDefaultKeys, 4, 90, kDefaultKeys},
        BindCase{"ARowHoldingEnterSwitchesItsAlternateOff",
                 {13, 39, 38, 37, 90, 88, 67, 13, 16, 17},
                 1,
                 68,
                 {13, 68, 38, 37, 90, 88, 67, -1, 16, 17}},
        BindCase{
            "TheAlternateComesBackWhenNoRowHoldsIt", {13, 39, 38, 37, 90, 88, 67, -1, 16, 17}, 0, 40, kDefaultKeys}),
    test_names::byName);

TEST(CatchKey, TheLastBindableKeyWinsAndTheReservedKeysEndTheWait) {
  // The lambda copies an initializer_list, which does not own its numbers. They last until the end
  // of the statement that wrote the braces, so the result has to be used up in that same
  // statement, as it is below.
  auto pressed = [](std::initializer_list<int> keys) {
    return [keys](int k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
  };
  // The predicate only answers whether a key is down, so "last" means last in the order in which
  // catchKeyPress asks, not last in time. Left wins over A although its code is the lower one.
  KeyCatch c = catchKeyPress(pressed({'A', kLeft}));
  EXPECT_EQ(c.kind, KeyCatch::Kind::Key);
  EXPECT_EQ(c.key, kLeft);
  c = catchKeyPress(pressed({kSemicolon}));
  EXPECT_EQ(c.kind, KeyCatch::Kind::Nothing);
  // A is down together with each reserved key, which shows that a reserved key outranks a bindable
  // one.
  for (int reserved : {kEnter, kShift, 17, kEscape}) {
    c = catchKeyPress(pressed({'A', reserved}));
    EXPECT_EQ(c.kind, KeyCatch::Kind::EndWait) << reserved;
  }
}

TEST(CatchKey, AKeyWithoutANameIsShownByAPlaceholder) {
  MenuGame g;
  g.make();
  EXPECT_EQ(shownKeyName(65), "A");
  EXPECT_EQ(shownKeyName(10), "???");  // a known code without a name
  EXPECT_EQ(shownKeyName(5000), "???");
  // This value does occur in the bindings: an alternate that is switched off holds -1.
  EXPECT_EQ(shownKeyName(-1), "???");
}

// Onto the controls screen.
void toControls(MenuGame& g) {
  // These taps rely on the default bindings, so a test that changes input_k does so after this
  // call.
  g.openMenu();
  g.tap(kLeft);
  g.tap(kZ);
  // Down goes from row 0 of the settings list to row 1, the controls, which is the row that
  // finishing returns to.
  g.tap(kDown);
  g.tap(kZ);
}

TEST(ControlsScreen, BindingConfirmsKeyToDownSwapsThem) {
  MenuGame g;
  g.make();
  toControls(g);
  ASSERT_EQ(global().submenu, submenus::kControls);
  // Z plays two parts here. The first tap confirms row 0 and starts its wait; the second is caught
  // as the new key and must not start another wait.
  g.tap(kZ);
  EXPECT_EQ(g.menu().control_select_con, 1);
  g.tap(kZ);
  EXPECT_EQ(g.menu().control_select_con, 0);
  EXPECT_EQ(global().input_k[0], 90);
  EXPECT_EQ(global().input_k[4], 40);
}

TEST(ControlsScreen, ReservedKeysEndTheWaitSilentlyAndOtherKeysAreIgnored) {
  MenuGame g;
  g.make();
  toControls(g);
  g.tap(kZ);
  g.tap(kSemicolon);
  EXPECT_EQ(g.menu().control_select_con, 1);  // still waiting
  for (int reserved : {kEnter, kShift, kEscape}) {
    SCOPED_TRACE(reserved);
    // The first reserved key ends the wait left open by the semicolon; each later one needs a wait
    // of its own.
    if (g.menu().control_select_con == 0) g.tap(kZ);
    ASSERT_EQ(g.menu().control_select_con, 1);
    g.quiet();
    g.tap(reserved);
    EXPECT_EQ(g.menu().control_select_con, 0);
    // Enter and Shift are also the alternates of confirm and cancel, so this makes sure that the
    // press ending the wait does not act as a menu press too.
    EXPECT_EQ(g.voicesOf(menu_sounds::kSelect), 0);
    EXPECT_EQ(global().input_k, kDefaultKeys);
  }
}

TEST(ControlsScreen, CancelDoesNothingAndTheResetRowRestoresEverythingAndFlashes) {
  MenuGame g;
  g.make();
  toControls(g);
  // Only the row of Up is changed, to W. Down, Z and X keep their bindings, so the taps below
  // still work.
  global().input_k[2] = 87;
  g.tap(kX);
  EXPECT_EQ(global().submenu, submenus::kControls);
  // Rows 0 to 6 are the seven functions, so seven steps from the top reach the reset row and eight
  // the finishing row.
  for (int i = 0; i < 7; ++i) g.tap(kDown);
  g.quiet();
  g.tap(kZ, 0);
  EXPECT_EQ(global().input_k, kDefaultKeys);
  EXPECT_EQ(g.voicesOf(menu_sounds::kReset), 1);
  EXPECT_GT(g.menu().control_flash_timer, 0);
  EXPECT_EQ(global().submenucoord[35], 7);
}

TEST(ControlsScreen, FinishingWritesEveryBindingAndGoesBackToTheControlsRow) {
  MenuGame g;
  g.make();
  toControls(g);
  for (int i = 0; i < 8; ++i) g.tap(kDown);
  g.tap(kZ);
  EXPECT_EQ(global().submenu, submenus::kSettingsList);
  EXPECT_EQ(global().submenucoord[30], 1);
  EXPECT_EQ(global().submenucoord[35], 0);
  // The first and last rows of both lists stand for the whole of them. 999 is the value of a pad
  // row without a button.
  const std::string file = g.readFile("keyconfig_0.ini");
  for (const char* line : {"[KEYBOARD_CONTROLS]", "0=\"40\"", "9=\"17\"", "[GAMEPAD_CONTROLS]", "0=\"32782\"",
                           "9=\"999\"", "[SHOULDERLB_REASSIGN]", "SHOULDERLB_REASSIGN=\"0\""})
    EXPECT_NE(file.find(line), std::string::npos) << line;
}

TEST(ControlsScreen, AFileThatCannotBeWrittenIsLoggedAndNotTakenForWritten) {
  MenuGame g;
  g.make();
  // A folder of that name makes opening the file for writing fail. Both writers, bindings and
  // border, go to this one file and both must report the failure.
  std::filesystem::create_directories(g.path("keyconfig_0.ini"));  // a folder in the file's place
  EXPECT_FALSE(scr_write_slot_bindings(0));
  EXPECT_FALSE(scr_write_slot_border(0, "None"));
  EXPECT_GE(g.logged("keyconfig_0.ini"), 1);
  EXPECT_GE(g.logged("its changes are lost"), 1);
  std::filesystem::remove(g.path("keyconfig_0.ini"));
  EXPECT_TRUE(scr_write_slot_bindings(0));
}

// A pad of `description` in slot 0, taken by the gamepad manager.
void connectPad(MenuGame& g, const std::string& description) {
  g.game().input()->connectScriptedPad(0, description, "pad");
  g.step(3);
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(g.game().world().first<obj_gamecontroller>()->gamepad_active, 1);
}

void pressPad(MenuGame& g, int button) {
  // The button is down for one frame, and the frames after the release let the game see it up, so
  // that a following press counts as a new one.
  g.game().input()->setPadButton(0, button, true);
  g.step();
  g.game().input()->setPadButton(0, button, false);
  g.step(2);
}

TEST(ControlsScreen, BindingTheLeftTriggerStopsItConfirming) {
  MenuGame g;
  g.make();
  connectPad(g, "Xbox 360 Controller");
  toControls(g);
  for (int i = 0; i < 5; ++i) g.tap(kDown);  // cancel
  g.tap(kZ);
  pressPad(g, gp::shoulderlb);
  EXPECT_EQ(global().input_g[5], gp::shoulderlb);
  // Storing the button in row 5 is not enough: this flag has to follow the binding to 1, and
  // restoring the defaults has to take it back to 0.
  EXPECT_EQ(g.game().world().first<obj_gamecontroller>()->gamepad_shoulderlb_reassign, 1);
  scr_controls_default();
  EXPECT_EQ(g.game().world().first<obj_gamecontroller>()->gamepad_shoulderlb_reassign, 0);
}

TEST(ControlsScreen, OnADualSenseTheDpadEndsTheWaitWithoutAChange) {
  MenuGame g;
  g.make();
  connectPad(g, "DualSense Wireless Controller");
  // The rule for the d-pad depends on the pad's type, so the test stops here if the pad was not
  // recognised. The type is optional, and value_or covers one that was never set.
  ASSERT_EQ(padGlobals().gamepad_type.value_or(""), "DualSense Wireless Controller");
  toControls(g);
  // A copy of the bindings, taken before the wait to compare with afterwards.
  const Reals<kButtons> pads = global().input_g;
  g.tap(kZ);
  pressPad(g, gp::padl);
  EXPECT_EQ(g.menu().control_select_con, 0);
  EXPECT_EQ(global().input_g, pads);
  g.tap(kZ);
  // The same row takes a face button as usual, so the d-pad is what was refused, not the pad.
  pressPad(g, gp::face4);
  EXPECT_EQ(global().input_g[0], gp::face4);
}

TEST(ControlsScreen, OnAConsoleTheKeyboardIsNotReadAndTheWaitLastsForAPad) {
  MenuGame g;
  g.make(kRoom, "switch");
  global().is_console = true;
  // Z still walks the menu and starts the wait on a console; only the catching of a new key passes
  // the keyboard over. Q is a letter, which a waiting row would take elsewhere.
  toControls(g);
  g.tap(kZ);
  g.tap('Q');
  EXPECT_EQ(g.menu().control_select_con, 1);
  EXPECT_EQ(global().input_k, kDefaultKeys);
}

// The section decides whether row and expected refer to the keyboard list or to the pad list.
struct ReadCase {
  const char* name;
  const char* section;
  int row;
  const char* value;
  double expected;  // the binding read back
  bool logged;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadBack : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadBack, OnlyKnownCodesAreTakenAndAnythingElseGivesTheRowsDefault) {
  const ReadCase& c = GetParam();
  MenuGame g;
  g.make();
  g.writeFile("keyconfig_0.ini",
              std::string("[") + c.section + "]\n" + std::to_string(c.row) + "=\"" + c.value + "\"\n");
  GameState& s = global();
  // Neither 75 nor 32772 is the default of a row tested here, so the result tells a fallback to
  // the default from a binding that was merely kept.
  s.input_k[static_cast<std::size_t>(c.row)] = 75;  // the binding of the moment, which a bad value does not keep
  s.input_g[static_cast<std::size_t>(c.row)] = 32772;
  EXPECT_EQ(scr_read_slot_bindings(0), "keyconfig_0.ini");
  const bool keys = std::string(c.section) == "KEYBOARD_CONTROLS";
  EXPECT_EQ((keys ? s.input_k : s.input_g)[static_cast<std::size_t>(c.row)], c.expected);
  // The line has to name the file, the section and the row, and a value that is accepted must
  // leave no such line.
  EXPECT_EQ(g.logged("keyconfig_0.ini: [" + std::string(c.section) + "] " + std::to_string(c.row)), c.logged ? 1 : 0);
}

// Key codes are taken from 8 to 222 and must be whole numbers; -1 is stored only in an alternate's
// row. For pads 32784 is the highest button taken, with 999 besides, while 32768 and 32785 fall
// just outside. A refused value gives the default of its own row: 223 in row 1 becomes 39, and 38,
// a good key code, becomes 32781 in pad row 2.
INSTANTIATE_TEST_SUITE_P(Codes, ReadBack,
                         ::testing::Values(ReadCase{"ALetter", "KEYBOARD_CONTROLS", 4, "65", 65, false},
                                           ReadCase{"TheLowestKey", "KEYBOARD_CONTROLS", 0, "8", 8, false},
                                           ReadCase{"TheHighestKey", "KEYBOARD_CONTROLS", 0, "222", 222, false},
                                           ReadCase{"ASwitchedOffAlternate", "KEYBOARD_CONTROLS", 8, "-1", -1, false},
                                           // -1 elsewhere keeps the binding of the moment.
                                           ReadCase{"MinusOneKeepsAFunction", "KEYBOARD_CONTROLS", 4, "-1", 75, false},
                                           ReadCase{"AboveTheKeys", "KEYBOARD_CONTROLS", 1, "223", 39, true},
                                           ReadCase{"BelowTheKeys", "KEYBOARD_CONTROLS", 1, "7", 39, true},
                                           ReadCase{"AFraction", "KEYBOARD_CONTROLS", 1, "65.5", 39, true},
                                           ReadCase{"NotANumber", "KEYBOARD_CONTROLS", 6, "C", 67, true},
                                           ReadCase{"AFaceButton", "GAMEPAD_CONTROLS", 4, "32771", 32771, false},
                                           ReadCase{"TheLastDpad", "GAMEPAD_CONTROLS", 0, "32784", 32784, false},
                                           ReadCase{"NoButton", "GAMEPAD_CONTROLS", 7, "999", 999, false},
                                           ReadCase{"AnAxis", "GAMEPAD_CONTROLS", 0, "32785", 32782, true},
                                           ReadCase{"BelowTheButtons", "GAMEPAD_CONTROLS", 5, "32768", 32770, true},
                                           ReadCase{"AKeyCodeInThePadRow", "GAMEPAD_CONTROLS", 2, "38", 32781, true}),
                         test_names::byName);

}  // namespace
}  // namespace korvanith::darkmenu_test
