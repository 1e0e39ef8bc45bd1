/*
 * Turns a pad control into the name of the sprite that pictures it. A control arrives as a letter
 * or a number, is reduced to one double, and that number selects a row of a fixed table; the
 * platform, the reported pad type and, for the d-pad, the current `typer` then select the column.
 * The order of those checks differs between groups of controls, so each group has its own branch.
 * The sprite lookup at the end is a thin step over the name, and state is read afresh on each
 * call, so nothing here has to be reset when the pad changes.
 */
#include "frame/input/pad_glyphs.hpp"

#include "engine/assets/sprites.hpp"
#include "engine/game.hpp"
#include "engine/input/pad_constants.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/game_state.hpp"
#include "frame/input/pad_globals.hpp"
#include "frame/startup/platform_queries.hpp"

namespace korvanith {
namespace {

namespace gp = engine::gp;

// Stand-ins for the sticks themselves, which have no pad constant.
constexpr double kLeftStick = -10;
// Both stick values must differ from each other, from the pad constants and from 0, because the
// table lookup goes by the number alone and 0 is what an unknown letter yields.
constexpr double kRightStick = -11;

enum class Family { Xbox, PS4, PS5, Switch };

// One control and its sprite name per pad family. Only `ps5` may be null; nameIn returns the other
// columns unchecked, and a null there would end up in a std::string.
struct GlyphRow {
  double control;
  const char* xbox;
  const char* ps4;
  const char* ps5;  // null: PlayStation 5 pads show the PlayStation 4 glyph
  const char* nx;
};

constexpr GlyphRow kGlyphs[] = {
    {gp::face1, "spr_button_xbox_a", "spr_button_ps4_cross", "spr_button_ps5_cross", "spr_button_switch_b"},
    {gp::face2, "spr_button_xbox_b", "spr_button_ps4_circle", "spr_button_ps5_circle", "spr_button_switch_a"},
    {gp::face3, "spr_button_xbox_x", "spr_button_ps4_square", "spr_button_ps5_square", "spr_button_switch_y"},
    {gp::face4, "spr_button_xbox_y", "spr_button_ps4_triangle", "spr_button_ps5_triangle", "spr_button_switch_x"},
    {gp::shoulderl, "spr_button_xbox_lb", "spr_button_ps4_l1", "spr_button_ps5_l1", "spr_button_switch_l"},
    {gp::shoulderr, "spr_button_xbox_rb", "spr_button_ps4_r1", "spr_button_ps5_r1", "spr_button_switch_r"},
    {gp::shoulderlb, "spr_button_xbox_lt", "spr_button_ps4_l2", "spr_button_ps5_l2", "spr_button_switch_zl"},
    {gp::shoulderrb, "spr_button_xbox_rt", "spr_button_ps4_r2", "spr_button_ps5_r2", "spr_button_switch_zr"},
    {gp::select, "spr_button_xbox_back", "spr_button_ps4_share", "spr_button_ps5_create", "spr_button_switch_minus"},
    {gp::start, "spr_button_xbox_start", "spr_button_ps4_options", "spr_button_ps5_options", "spr_button_switch_plus"},
    {gp::stickl, "spr_button_xbox_ls", "spr_button_ps4_l3", "spr_button_ps5_l3", "spr_button_switch_ls"},
    {gp::stickr, "spr_button_xbox_rs", "spr_button_ps4_r3", "spr_button_ps5_r3", "spr_button_switch_rs"},
    {gp::padu, "spr_button_xbox_dpad_up", "spr_button_ps4_dpad_up", "spr_button_ps5_dpad_up",
     "spr_button_switch_dpad_up"},
    {gp::padd, "spr_button_xbox_dpad_down", "spr_button_ps4_dpad_down", "spr_button_ps5_dpad_down",
     "spr_button_switch_dpad_down"},
    {gp::padl, "spr_button_xbox_dpad_left", "spr_button_ps4_dpad_left", "spr_button_ps5_dpad_left",
     "spr_button_switch_dpad_left"},
    {gp::padr, "spr_button_xbox_dpad_right", "spr_button_ps4_dpad_right", "spr_button_ps5_dpad_right",
     "spr_button_switch_dpad_right"},
    {kLeftStick, "spr_button_xbox_l", "spr_button_ps4_l", nullptr, "spr_button_switch_lStick"},
    {kRightStick, "spr_button_xbox_r", "spr_button_ps4_r", nullptr, "spr_button_switch_rStick"},
};

// The PlayStation 4 d-pad drawn for the dark text styles.
const char* darkDpad(double control) {
  // Callers check isDpad first: a control that is not up, down or left falls through to the right
  // arrow.
  if (control == gp::padu) return "spr_button_ps4_dpad_up_dark";
  if (control == gp::padd) return "spr_button_ps4_dpad_down_dark";
  if (control == gp::padl) return "spr_button_ps4_dpad_left_dark";
  return "spr_button_ps4_dpad_right_dark";
}

constexpr const char* kFallbackGlyph = "spr_button_fallback";

// Exact comparison of doubles works here because callers pass on the same constants the table is
// built from. A null result makes buttonGlyphName return the fallback glyph.
const GlyphRow* rowOf(double control) {
  for (const GlyphRow& row : kGlyphs)
    if (row.control == control) return &row;
  return nullptr;
}

const char* nameIn(const GlyphRow& row, Family f) {
  switch (f) {
    case Family::PS4: return row.ps4;
    // The two stick rows have no PlayStation 5 name, so they resolve to the `ps4` column here.
    case Family::PS5: return row.ps5 ? row.ps5 : row.ps4;
    case Family::Switch: return row.nx;
    case Family::Xbox: break;
  }
  return row.xbox;
}

// The pad control a letter stands for; 0 for none.
double controlOfLetter(const std::string& letter) {
  const GameState& g = global();
  // An empty text or one of several bytes is no letter; this test also keeps `letter[0]` below
  // meaningful.
  if (letter.size() != 1) return 0;
  switch (letter[0]) {
    case 'A': return gp::padl;
    case 'D': return gp::padr;
    case 'W': return gp::padu;
    case 'S': return gp::padd;
    case 'l': return gp::shoulderl;
    case 'L': return gp::shoulderlb;
    case 'r': return gp::shoulderr;
    case 'R': return gp::shoulderrb;
    case 'j': return kLeftStick;
    case 'J': return kRightStick;
    // These three follow the current button assignment, so a changed `button0` shows its new glyph
    // on the next call. An assignment without a table row ends in the fallback glyph.
    case 'Z': return g.button0;
    case 'X': return g.button1;
    case 'C': return g.button2;
    default: return 0;
  }
}

engine::PlatformKind platformKind() {
  // Without a running game or a platform the answer is Desktop, which leaves the reported pad type
  // to decide between the PlayStation and Xbox glyphs.
  const engine::Platform* p = engine::Game::hasCurrent() ? engine::Game::current().platform() : nullptr;
  return p ? p->kind() : engine::PlatformKind::Desktop;
}

bool isDpad(double c) { return c == gp::padu || c == gp::padd || c == gp::padl || c == gp::padr; }

}  // namespace

std::string buttonGlyphName(const engine::Value& control, bool isString) {
  const double c = isString ? controlOfLetter(engine::asString(control)) : engine::asReal(control);
  const GlyphRow* row = rowOf(c);
  if (!row) return kFallbackGlyph;

  // value_or returns a temporary; binding it to a const reference keeps it alive until the
  // function ends.
  const std::string& type = padGlobals().gamepad_type.value_or("");
  const bool onSwitch = scr_is_switch_os();
  // Both flags can hold at once, for example on the PS5 platform with a "Sony DualShock 4" pad.
  // Then face1 gives "spr_button_ps5_cross", since `sony` tests dualSense first, while select
  // gives "spr_button_ps4_share", since its branch tests dualShock first. Merging the branches
  // would change such results.
  const bool dualShock = platformKind() == engine::PlatformKind::PS4 || type == "Sony DualShock 4";
  const bool dualSense = platformKind() == engine::PlatformKind::PS5 || type == "DualSense Wireless Controller";
  // Pads other than the Switch's, by the precedence the glyphs of most
  // controls follow.
  const Family sony = dualSense ? Family::PS5 : dualShock ? Family::PS4 : Family::Xbox;

  if (isDpad(c)) {
    if (onSwitch) return row->nx;
    const double typer = global().typer;
    // This tests dualShock rather than `sony`, so the dark arrows also win when both flags hold.
    // The Switch has already returned above and never gets them.
    if (dualShock && (typer == 50 || typer == 70 || typer == 71)) return darkDpad(c);
    return nameIn(*row, sony);
  }
  if (c == kLeftStick || c == kRightStick) {
    if (onSwitch) return row->nx;
    return nameIn(*row, dualShock || dualSense ? Family::PS4 : Family::Xbox);
  }
  if (c == gp::select) {
    if (onSwitch) return row->nx;
    return nameIn(*row, dualShock ? Family::PS4 : dualSense ? Family::PS5 : Family::Xbox);
  }
  if (c == gp::start) {
    // A DualShock names its own start button even on the Switch.
    if (dualShock) return row->ps4;
    if (onSwitch) return row->nx;
    return nameIn(*row, dualSense ? Family::PS5 : Family::Xbox);
  }
  return nameIn(*row, onSwitch ? Family::Switch : sony);
}

double scr_getbuttonsprite(const engine::Value& control, bool isString) {
  // Without a current game there is no sprite registry to ask, so the name is not even worked out.
  if (!engine::Game::hasCurrent()) return engine::kNoSprite;
  return engine::Game::current().sprites().get(buttonGlyphName(control, isString));
}

}  // namespace korvanith
