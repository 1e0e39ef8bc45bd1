// The touch controls: touches on the buttons and the stick become pressed and
// held logical buttons; the settings button hides them or opens the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame/state/game_state.hpp"
#include "frame/touch/touch_zones.hpp"
#include "tests/case_names.hpp"
#include "tests/game/touch/touch_fixture.hpp"

namespace korvanith {
namespace {

using touch_test::TouchGame;

// Puts a finger on a running game's touch layout and checks, frame by frame, what the global input
// arrays and the controls object hold afterwards. Button and stick points come from the zone
// rectangles of the live controls, so they follow the layout rather than fixed pixels. A touch is
// only handed to the input, and the game acts on it in the next step(), so the tests step before
// they read. The button cases and the settings cases are tables, and the remaining tests walk
// through one longer sequence each.
struct Centre {
  double x, y;
};
Centre centreOf(const TouchRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// The point is a function of the layout, not a stored pair, because the table is built before any
// game exists and the rectangles depend on the running controls' positions and scales.
struct TouchCase {
  const char* name;
  Centre (*where)(const TouchLayout&);
  std::vector<std::size_t> buttons;  // the logical buttons it holds
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

// Index 2 is up, since the case above the stick holds it alone, which makes 3 left in the top-left
// corner. 0 and 1 are down and right together, and 4 to 6 are Z, X and C.
const TouchCase kTouchCases[] = {
    {"Z confirms", [](const TouchLayout& l) { return centreOf(zButtonRect(l)); }, {4}},
    {"X cancels", [](const TouchLayout& l) { return centreOf(xButtonRect(l)); }, {5}},
    {"C opens the menu", [](const TouchLayout& l) { return centreOf(cButtonRect(l)); }, {6}},
    {"top-left corner of the base is up and left",
     [](const TouchLayout& l) { return Centre{l.analog_posx, l.analog_posy}; }, {2, 3}},
    {"bottom-right corner is down and right",
     [](const TouchLayout& l) {
       const TouchRect b = stickBaseRect(l);
       // The far edge is x + w, so one pixel less keeps the point inside the base.
       return Centre{b.x + b.w - 1, b.y + b.h - 1};
     },
     {0, 1}},
    {"middle of the base is no arrow", [](const TouchLayout& l) { return centreOf(stickBaseRect(l)); }, {}},
    {"well above the stick is up only",
     [](const TouchLayout& l) {
       const TouchRect b = stickBaseRect(l);
       // Ten pixels above the rectangle is outside the drawn base and must still steer. The x is
       // the exact middle, so neither left nor right may join in.
       return Centre{b.x + b.w / 2, b.y - 10};
     },
     {2}},
};

class TouchButtons : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchButtons, PressedInTheFrameOfTheTouchThenHeldThenReleased) {
  const TouchCase& c = GetParam();
  TouchGame t;
  const Centre at = c.where(t.controls());
  const GameState& g = global();
  // Goes over every button, not just the listed ones, so a touch that also sets a neighbour fails.
  // With an empty list, as for the middle of the base, all three arrays must stay 0. The reference
  // g reads the state as it is at each call.
  auto expectButtons = [&](double pressed, double held, double released, const char* when) {
    for (std::size_t b = 0; b < kButtons; ++b) {
      const bool mine = std::find(c.buttons.begin(), c.buttons.end(), b) != c.buttons.end();
      EXPECT_EQ(g.input_pressed[b], mine ? pressed : 0) << c.name << ", " << when << ", button " << b;
      EXPECT_EQ(g.input_held[b], mine ? held : 0) << c.name << ", " << when << ", button " << b;
      EXPECT_EQ(g.input_released[b], mine ? released : 0) << c.name << ", " << when << ", button " << b;
    }
  };
  t.touch(at.x, at.y, true);
  t.step();
  expectButtons(1, 1, 0, "first frame");
  // No new touch is sent: the finger stays down by itself, so pressed falls back to 0 while held
  // stays 1.
  t.step();
  expectButtons(0, 1, 0, "second frame");
  t.touch(at.x, at.y, false);
  t.step();
  expectButtons(0, 0, 1, "lifted");
}

INSTANTIATE_TEST_SUITE_P(Areas, TouchButtons, ::testing::ValuesIn(kTouchCases), test_names::byName);

TEST(TouchControls, KnobFollowsTheStickTouchAndRestsWhenLetGo) {
  TouchGame t;
  obj_mobilecontrols& c = t.controls();
  const TouchRect base = stickBaseRect(c);
  t.touch(base.x + 50, base.y + 60, true);
  t.step();
  // The knob's position is its corner, so the offset that centres it under the finger grows with
  // the scale. At a scale of 3 it is 63, which puts the corner at base.x - 13 and, at rest, at
  // analog_posx + 27.
  EXPECT_DOUBLE_EQ(c.analog_center_x, base.x + 50 - 21 * c.analog_scale);
  EXPECT_DOUBLE_EQ(c.analog_center_y, base.y + 60 - 21 * c.analog_scale);
  // The lift is sent at (0, 0), far from the stick, and the knob must still return to its rest
  // place: where a finger leaves has no say in it.
  t.touch(0, 0, false);
  t.step();
  EXPECT_DOUBLE_EQ(c.analog_center_x, c.analog_posx + 9 * c.analog_scale);
  EXPECT_DOUBLE_EQ(c.analog_center_y, c.analog_posy + 9 * c.analog_scale);
}

struct SettingsCase {
  int frames;
  double show, edit;
};
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << "held " << c.frames << " frames"; }
class SettingsPress : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsPress, ShortTogglesLongOpensTheEditor) {
  const SettingsCase& s = GetParam();
  TouchGame t;
  t.pressSettings(s.frames);
  // pressSettings has already run the frame of the lift, so this is the state after release. A
  // short press turns show from 1 to 0, while a long one leaves it at 1 and sets edit.
  EXPECT_EQ(t.controls().show, s.show) << s.frames << " frames";
  EXPECT_EQ(t.controls().edit, s.edit) << s.frames << " frames";
  EXPECT_EQ(t.controls().timer, 0);
}

// 29 and 30 frames stand on either side of the limit between the two kinds of press.
INSTANTIATE_TEST_SUITE_P(Lengths, SettingsPress,
                         ::testing::Values(SettingsCase{1, 0, 0}, SettingsCase{29, 0, 0}, SettingsCase{30, 1, 1},
                                           SettingsCase{45, 1, 1}),
                         [](const ::testing::TestParamInfo<SettingsCase>& p) {
                           // Test names may hold only letters, digits and underscores, so the text
                           // with spaces from PrintTo will not do here.
                           return "Held" + std::to_string(p.param.frames) + "Frames";
                         });

TEST(TouchControls, HiddenControlsPressNothingButTheSettingsButtonStillAnswers) {
  TouchGame t;
  t.pressSettings(3);
  ASSERT_EQ(t.controls().show, 0);
  const Centre z = centreOf(zButtonRect(t.controls()));
  t.touch(z.x, z.y, true);
  t.step(2);
  EXPECT_EQ(global().input_held[4], 0);
  // pressSettings uses finger 0 as well. Without this lift the same finger would slide from Z to
  // the settings button instead of making a fresh press.
  t.touch(z.x, z.y, false);
  t.step();
  t.pressSettings(3);
  EXPECT_EQ(t.controls().show, 1);
  t.touch(z.x, z.y, true);
  t.step(2);
  EXPECT_EQ(global().input_held[4], 1);
}

TEST(TouchControls, EditorMovesControlsInsteadOfPlaying) {
  TouchGame t;
  t.pressSettings(30);
  ASSERT_EQ(t.controls().edit, 1);
  t.step();  // the editor's areas follow the layout from its first frame
  const Centre z = centreOf(zButtonRect(t.controls()));
  t.touch(z.x, z.y, true);
  t.step();
  EXPECT_EQ(global().input_held[4], 0) << "the Z button does not confirm while editing";
  // A finger sliding up and left drags the button along.
  for (int i = 1; i <= 5; ++i) {
    t.touch(z.x - 10 * i, z.y - 10 * i, true);
    t.step();
  }
  obj_mobilecontrols& c = t.controls();
  // zx and zy are the button's corner, and the finger started on its centre, so half the scaled
  // size is taken off. The last of five moves ends 50 pixels up and left of the start; at a scale
  // of 2 the corner is then 39 left of and 36 above the finger.
  EXPECT_DOUBLE_EQ(c.zx, z.x - 50 - 19.5 * c.button_scale);
  EXPECT_DOUBLE_EQ(c.zy, z.y - 50 - 18 * c.button_scale);
}

TEST(TouchControls, DesktopControlsSleepUntilTheFirstTouch) {
  frame_test::FrameGame f("desktop");
  f.runToFirstRoom();
  // The object is already in the first room on desktop; it is asleep rather than absent, and has
  // no virtual keys registered. One step with a finger down must both wake it and register all 13.
  obj_mobilecontrols& c = *f.game().world().first<obj_mobilecontrols>();
  EXPECT_FALSE(c.awake());
  EXPECT_EQ(f.game().input()->touch().virtualKeyCount(), 0u);
  f.game().input()->setTouch(0, 600, 20, true);
  f.step();
  EXPECT_TRUE(c.awake());
  EXPECT_EQ(f.game().input()->touch().virtualKeyCount(), 13u);
}

}  // namespace
}  // namespace korvanith
