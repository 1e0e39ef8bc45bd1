// "touchconfig.ini": values read back are held to what the editor allows,
// the editor's arrows stop at their ends, and leaving the editor stores the
// layout that the next start reads.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "frame/touch/touch_layout.hpp"
#include "frame/touch/touch_zones.hpp"
#include "tests/case_names.hpp"
#include "tests/game/touch/touch_fixture.hpp"

namespace korvanith {
namespace {

using touch_test::TouchGame;

// Feeds layout text to a game before it starts, or works the editor with presses at fixed panel
// positions, then compares the controls' TouchLayout part with the expected values. Member
// pointers let one test body check whichever field a table row or the settings table names. File
// contents are read around the editor's steps to tell when the layout is stored: a short settings
// press inside the editor writes it, and a long one does not.
struct ClampCase {
  const char* key;
  const char* written;
  double TouchLayout::*field;
  double expected;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.key << "=" << c.written; }
// "button_scale" written "-0.5" is ButtonScaleMinus0Point5.
std::string clampName(const ::testing::TestParamInfo<ClampCase>& info) {
  // Signs and points are not allowed in test names, and just dropping them could make two values
  // of one key look alike, so they are spelled out.
  std::string words = std::string(info.param.key) + " ";
  for (const char* c = info.param.written; *c; ++c) {
    if (*c == '-')
      words += " minus ";
    else if (*c == '.')
      words += " point ";
    else
      words += *c;
  }
  return test_names::identifier(words);
}

// Positions are limited so that a control's centre can reach the screen's edge at an extreme
// scale, whatever scale is in use. The largest zx is 640 - 19.5 * 1, half a button at the smallest
// scale, and the smallest cy is -18 * 3, half a button at the largest. Text that is no number
// gives the default, 0.5 for the opacity.
const ClampCase kClampCases[] = {
    {"button_scale", "9", &TouchLayout::button_scale, 3},
    {"button_scale", "0.2", &TouchLayout::button_scale, 1},
    {"analog_scale", "-5", &TouchLayout::analog_scale, 1},
    {"analog_scale", "12", &TouchLayout::analog_scale, 4},
    {"joystick_type", "7", &TouchLayout::joystick_type, 1},
    {"joystick_type", "-1", &TouchLayout::joystick_type, 0},
    {"controls_opacity", "0", &TouchLayout::controls_opacity, 0.1},
    {"controls_opacity", "3", &TouchLayout::controls_opacity, 1},
    {"zx", "100000", &TouchLayout::zx, 640 - 19.5},
    {"cy", "-1e9", &TouchLayout::cy, -18 * 3},
    {"analog_posx", "-9999", &TouchLayout::analog_posx, -29.5 * 4},
    {"controls_opacity", "banana", &TouchLayout::controls_opacity, 0.5},
    {"button_scale", "2", &TouchLayout::button_scale, 2},
};

class LayoutClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(LayoutClamp, ValueReadBackIsHeldToTheEditorsRange) {
  const ClampCase& c = GetParam();
  TouchGame t(std::string("[CONFIG]\n") + c.key + "=\"" + c.written + "\"\n");
  obj_mobilecontrols& m = t.controls();
  EXPECT_DOUBLE_EQ(static_cast<TouchLayout&>(m).*c.field, c.expected) << c.key << "=" << c.written;
  bool logged = false;
  for (const std::string& line : t.log()) logged = logged || line.find(c.key) != std::string::npos;
  // The row written "2" is the one with a value in range, so it alone must leave the log without
  // its key. Another valid row would have to be excepted here too.
  EXPECT_EQ(logged, std::string(c.written) != "2") << "one log line names a bad value";
}

INSTANTIATE_TEST_SUITE_P(Values, LayoutClamp, ::testing::ValuesIn(kClampCases), clampName);

// The row centres of the panel's arrows.
constexpr double kMinusX = 464, kPlusX = 536, kButtonRowY = 84;

TEST(TouchLayoutEditor, ArrowsStopAtTheEndsOfTheirRanges) {
  TouchGame t("[CONFIG]\nbutton_scale=\"3\"\n");
  t.pressSettings(30);
  ASSERT_EQ(t.controls().edit, 1);
  t.press(kPlusX, kButtonRowY, 1);
  EXPECT_DOUBLE_EQ(t.controls().button_scale, 3);
  // From 3 down to 1 takes 20 presses of 0.1, so the last five push against the end. Repeated
  // subtraction gathers rounding error, hence the tolerance.
  for (int i = 0; i < 25; ++i) t.press(kMinusX, kButtonRowY, 1);
  EXPECT_NEAR(t.controls().button_scale, 1, 1e-9);
  t.press(kMinusX, kButtonRowY, 1);
  EXPECT_NEAR(t.controls().button_scale, 1, 1e-9);
}

TEST(TouchLayoutEditor, LongPressRestoresTheDefaultsWithoutStoringThem) {
  TouchGame t("[CONFIG]\nzx=\"100\"\nbutton_scale=\"1.5\"\n");
  const std::string before = t.readFile("touchconfig.ini");
  t.pressSettings(30);
  // The first long press opened the editor; this one, made inside it, resets the layout and stays
  // there. The file's values differ from the defaults, so storing the reset would show in the
  // comparison.
  t.pressSettings(30);
  EXPECT_EQ(t.controls().edit, 1);
  EXPECT_DOUBLE_EQ(t.controls().zx, TouchLayout{}.zx);
  EXPECT_DOUBLE_EQ(t.controls().button_scale, TouchLayout{}.button_scale);
  EXPECT_EQ(t.readFile("touchconfig.ini"), before);
}

TEST(TouchLayoutEditor, RoundTripThroughTheFile) {
  TouchLayout stored;
  std::string file;
  {
    TouchGame t;
    t.pressSettings(30);
    t.press(kPlusX, 130, 1);   // analog_scale + 0.1
    t.press(kPlusX, 176, 1);   // the dot stick
    t.press(kMinusX, 222, 1);  // opacity - 0.05
    t.press(kMinusX, kButtonRowY, 1);
    EXPECT_FALSE(t.fileExists("touchconfig.ini")) << "nothing is stored while editing";
    t.pressSettings(2);  // a short press leaves the editor and stores the layout
    EXPECT_EQ(t.controls().edit, 0);
    ASSERT_TRUE(t.fileExists("touchconfig.ini"));
    // Copies just the TouchLayout part out of the controls, so the values outlive the game that
    // ends with this block.
    stored = t.controls();
    // One press each from the defaults: 3.3 + 0.1, 0.5 - 0.05 and 2.5 - 0.1.
    EXPECT_NEAR(stored.analog_scale, 3.4, 1e-9);
    EXPECT_EQ(stored.joystick_type, 1);
    EXPECT_NEAR(stored.controls_opacity, 0.45, 1e-9);
    EXPECT_NEAR(stored.button_scale, 2.4, 1e-9);
    file = t.readFile("touchconfig.ini");
  }
  // The second game gets the text through its constructor, which writes the file before the run to
  // the first room, when the layout is read.
  TouchGame again(file);
  for (int i = 0; i < kTouchSettingCount; ++i) {
    const TouchSetting& s = touchSettings()[i];
    // Near-exact equality means the file must keep enough digits for values such as 3.4 that were
    // reached by adding steps. Going through the settings table brings in a new setting without a
    // change here.
    EXPECT_DOUBLE_EQ(static_cast<TouchLayout&>(again.controls()).*s.field, stored.*s.field) << s.key;
  }
}

}  // namespace
}  // namespace korvanith
