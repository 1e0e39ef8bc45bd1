// The names of controls in messages and the glyphs of pad controls, per
// platform and pad.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/value.hpp"
#include "engine/input/pad_constants.hpp"
#include "frame/input/input_names.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/input/pad_globals.hpp"
#include "frame/input/pad_glyphs.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "tests/case_names.hpp"
#include "tests/game/input/pad_test_helpers.hpp"

namespace korvanith {
namespace {

using namespace pad_test;
namespace gp = engine::gp;

// Gives a pad control code the form of a number Value, as opposed to the letters that other glyph
// cases pass as strings.
engine::Value pad(int control) { return static_cast<double>(control); }

// The cases sit inside the test because some expected names are language strings, which are looked
// up once the game is made. Codes without a name must give an empty string, and so must -1 and
// 300, which lie outside the range of key codes.
TEST(KeyNames, LiteralAndLanguageNamesAndNoneElsewhere) {
  FrameGame f;
  make(f);
  scr_ascii_input_names();
  const struct {
    double code;
    std::string name;
  } cases[] = {{48, "0"},   {57, "9"},   {65, "A"},   {90, "Z"},   {186, ";"},  {191, "?"},
               {192, "~"},  {219, "["},  {221, "]"},  {13, scr_zq_get_lang_string("key_name_enter")},
               {37, scr_zq_get_lang_string("key_name_left")},     {111, scr_zq_get_lang_string("key_name_divide")},
               {123, scr_zq_get_lang_string("key_name_f12")},     {222, scr_zq_get_lang_string("key_name_quote")},
               {10, ""},    {108, ""},   {193, ""},   {-1, ""},    {300, ""}};
  for (const auto& c : cases) EXPECT_EQ(keyName(c.code), c.name) << c.code;
  // The list above spells out only 14 named codes; the total catches a name added or lost anywhere
  // else in the table.
  int named = 0;
  for (const std::string& n : padGlobals().asc_def) named += n.empty() ? 0 : 1;
  EXPECT_EQ(named, 104);
}

// One button, its bindings and the text it must show. -2 stands for the default binding because -1
// is itself a binding, that of no key. The language key is stored instead of its text, which is
// looked up only when the test runs.
struct NameCase {
  const char* name;
  const char* platform;
  bool padActive;
  double button;
  double boundKey;  // -2: the default binding
  double boundPad;  // -2: the default binding
  const char* expected;
  const char* langKey;  // when set, the expected name is "[" + its text + "]"
};
// gtest finds this overload through the type's namespace and prints the name in a failure instead
// of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class InputName : public ::testing::TestWithParam<NameCase> {};

TEST_P(InputName, NamesTheBoundControl) {
  const NameCase& c = GetParam();
  FrameGame f(c.platform);
  start(f);
  GameState& g = global();
  // Used as an index only when a case overrides a binding. Button 12, which does not exist,
  // therefore has to keep -2 in both fields.
  const auto b = static_cast<std::size_t>(c.button);
  if (c.boundKey != -2) g.input_k[b] = c.boundKey;
  if (c.boundPad != -2) g.input_g[b] = c.boundPad;
  // The flag is set by hand, with no pad connected: finding a pad would put the bindings back to
  // their defaults and undo the overrides above.
  manager(f).gamepad_active = c.padActive ? 1 : 0;
  const std::string expected = c.langKey ? "[" + scr_zq_get_lang_string(c.langKey) + "]" : c.expected;
  EXPECT_EQ(scr_get_input_name(c.button), expected);
}

// On desktop the pad's code shows only while a pad is active; ps4 and switch show it even without
// one. A pad control that has no code falls back to the key's name: confirm bound to 32773 shows
// [Z], and the d-pad's down shows the language name of the down key. A key without a name, no key
// at all and a button that does not exist all end as [?].
INSTANTIATE_TEST_SUITE_P(
    Platforms, InputName,
    ::testing::Values(NameCase{"DesktopCancelKey", "desktop", false, 5, -2, -2, "[X]", nullptr},
                      NameCase{"DesktopSecondCancelByLanguage", "desktop", false, 8, -2, -2, "", "key_name_shift"},
                      NameCase{"DesktopPadIgnoredWhileInactive", "desktop", false, 4, -2, -2, "[Z]", nullptr},
                      NameCase{"DesktopPadConfirm", "desktop", true, 4, -2, -2, "\\*Z  ", nullptr},
                      NameCase{"DesktopPadCancel", "desktop", true, 5, -2, -2, "\\*X  ", nullptr},
                      NameCase{"DesktopPadMenu", "desktop", true, 6, -2, -2, "\\*C  ", nullptr},
                      NameCase{"DpadRight", "desktop", true, 1, -2, -2, "\\*D  ", nullptr},
                      NameCase{"DpadLeft", "desktop", true, 3, -2, -2, "\\*A  ", nullptr},
                      NameCase{"DpadDownHasNoCode", "desktop", true, 0, -2, -2, "", "key_name_down"},
                      NameCase{"NoPadControlHasNoCode", "desktop", true, 7, -2, -2, "", "key_name_enter"},
                      NameCase{"ConfirmOnTheLeftShoulder", "desktop", true, 4, -2, 32773, "[Z]", nullptr},
                      NameCase{"PlayStationWithoutPad", "ps4", false, 4, -2, -2, "\\*Z  ", nullptr},
                      NameCase{"SwitchWithoutPad", "switch", false, 5, -2, -2, "\\*X  ", nullptr},
                      NameCase{"KeyWithoutName", "desktop", false, 4, 7, -2, "[?]", nullptr},
                      NameCase{"NoKey", "desktop", false, 4, -1, -2, "[?]", nullptr},
                      NameCase{"NoSuchButton", "desktop", false, 12, -2, -2, "[?]", nullptr}),
    test_names::byName);

// isString is true when the control is a letter and false when it is a pad code. There is no name
// field, so the printer and glyphName build a description from the fields.
struct GlyphCase {
  const char* platform;
  const char* padType;  // the global `gamepad_type`
  double typer;
  engine::Value control;
  bool isString;
  const char* expected;
};
void PrintTo(const GlyphCase& c, std::ostream* os) {
  *os << c.platform << " / " << c.padType << " / typer " << c.typer << " / " << engine::asString(c.control) << " -> "
      << c.expected;
}

class Glyph : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(Glyph, ByPlatformAndPad) {
  const GlyphCase& c = GetParam();
  FrameGame f(c.platform);
  make(f);
  // Letters such as Z are resolved through the current bindings, so the defaults are set first. No
  // frame runs afterwards, so the pad type and typer set below stay as they are.
  scr_controls_default();
  padGlobals().gamepad_type = c.padType;
  global().typer = c.typer;
  EXPECT_EQ(buttonGlyphName(c.control, c.isString), c.expected)
      << c.platform << " / " << c.padType << " / " << engine::asString(c.control);
  // The sprite lookup must agree with the name lookup: both have to lead to the same sprite.
  EXPECT_EQ(scr_getbuttonsprite(c.control, c.isString), f.game().sprites().find(c.expected));
}

// These must match the stored gamepad_type letter for letter. N/A is its value without a pad, and
// the DualSense text is the name the manager gives to the model it remaps.
constexpr const char* kNone = "N/A";
constexpr const char* kDS4 = "Sony DualShock 4";
constexpr const char* kDS5 = "DualSense Wireless Controller";

// "desktop_DS4_typer50_A", "ps4_NoPad_typer5_pad32774": platform, pad, style, control.
std::string glyphName(const ::testing::TestParamInfo<GlyphCase>& info) {
  const GlyphCase& c = info.param;
  // A string_view makes the comparisons below compare characters, not pointers.
  const std::string_view pad = c.padType;
  // N/A becomes NoPad because a slash is not allowed in a gtest parameter name.
  const std::string family = pad == kDS4 ? "DS4" : pad == kDS5 ? "DS5" : "NoPad";
  const std::string control = c.isString ? engine::asString(c.control) : "pad" + engine::asString(c.control);
  return std::string(c.platform) + "_" + family + "_typer" + engine::asString(c.typer) + "_" + control;
}

// The platform picks the family, and a DualShock 4 replaces only part of it: on ps5 it brings the
// ps4 d-pad and share but keeps the ps5 triangle, and on switch it brings options but keeps minus.
// Typers 50, 70 and 71 take the dark ps4 d-pad, 6 the plain one, and ps5 keeps its plain d-pad at
// 50. Letters are case-sensitive: L is the trigger, j the stick. An axis, 999 and an unknown
// letter get the fallback.
INSTANTIATE_TEST_SUITE_P(
    Families, Glyph,
    ::testing::Values(GlyphCase{"desktop", kNone, 5, pad(gp::face1), false, "spr_button_xbox_a"},
                      GlyphCase{"desktop", kNone, 5, "Z", true, "spr_button_xbox_a"},
                      GlyphCase{"desktop", kNone, 5, "L", true, "spr_button_xbox_lt"},
                      GlyphCase{"desktop", kNone, 5, "j", true, "spr_button_xbox_l"},
                      GlyphCase{"desktop", kNone, 50, "A", true, "spr_button_xbox_dpad_left"},
                      GlyphCase{"desktop", kDS4, 5, pad(gp::face2), false, "spr_button_ps4_circle"},
                      GlyphCase{"desktop", kDS4, 50, "A", true, "spr_button_ps4_dpad_left_dark"},
                      GlyphCase{"desktop", kDS4, 71, "W", true, "spr_button_ps4_dpad_up_dark"},
                      GlyphCase{"desktop", kDS4, 6, "W", true, "spr_button_ps4_dpad_up"},
                      GlyphCase{"desktop", kDS5, 5, "r", true, "spr_button_ps5_r1"},
                      GlyphCase{"desktop", kDS5, 50, "S", true, "spr_button_ps5_dpad_down"},
                      GlyphCase{"desktop", kDS5, 5, "J", true, "spr_button_ps4_r"},
                      GlyphCase{"ps4", kNone, 5, pad(gp::start), false, "spr_button_ps4_options"},
                      GlyphCase{"ps4", kNone, 70, "D", true, "spr_button_ps4_dpad_right_dark"},
                      GlyphCase{"ps4", kNone, 5, pad(gp::select), false, "spr_button_ps4_share"},
                      GlyphCase{"ps5", kNone, 5, pad(gp::face3), false, "spr_button_ps5_square"},
                      GlyphCase{"ps5", kNone, 50, "A", true, "spr_button_ps5_dpad_left"},
                      GlyphCase{"ps5", kNone, 5, pad(gp::select), false, "spr_button_ps5_create"},
                      GlyphCase{"ps5", kNone, 5, "j", true, "spr_button_ps4_l"},
                      GlyphCase{"ps5", kDS4, 50, "A", true, "spr_button_ps4_dpad_left_dark"},
                      GlyphCase{"ps5", kDS4, 5, pad(gp::select), false, "spr_button_ps4_share"},
                      GlyphCase{"ps5", kDS4, 5, pad(gp::face4), false, "spr_button_ps5_triangle"},
                      GlyphCase{"switch", kNone, 5, pad(gp::face1), false, "spr_button_switch_b"},
                      GlyphCase{"switch", kNone, 5, "Z", true,
                                "spr_button_switch_a"},  // confirm is the right button there
                      GlyphCase{"switch", kNone, 5, "J", true, "spr_button_switch_rStick"},
                      GlyphCase{"switch", kDS4, 50, "A", true, "spr_button_switch_dpad_left"},
                      GlyphCase{"switch", kDS4, 5, pad(gp::start), false, "spr_button_ps4_options"},
                      GlyphCase{"switch", kDS4, 5, pad(gp::select), false, "spr_button_switch_minus"},
                      GlyphCase{"switch", kNone, 5, pad(gp::start), false, "spr_button_switch_plus"},
                      GlyphCase{"desktop", kNone, 5, pad(gp::axislh), false, "spr_button_fallback"},
                      GlyphCase{"desktop", kNone, 5, 999.0, false, "spr_button_fallback"},
                      GlyphCase{"desktop", kNone, 5, "Q", true, "spr_button_fallback"}),
    glyphName);

// Z stands for whatever confirm is bound to, not for a fixed face button. The binding is written
// after the game is made, and calling scr_controls_default later would undo it.
TEST(Glyph, ConfirmBoundToTheDpadShowsTheDpad) {
  FrameGame f;
  make(f);
  global().button0 = gp::padl;
  EXPECT_EQ(buttonGlyphName("Z", true), "spr_button_xbox_dpad_left");
}

}  // namespace
}  // namespace korvanith
