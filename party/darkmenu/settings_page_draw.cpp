// The settings page and the controls screen as drawn.
#include <cmath>

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_common.hpp"
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "frame/input/pad_globals.hpp"
#include "frame/input/pad_glyphs.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/darkmenu/controls_rules.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/darkmenu/menu_draw.hpp"
#include "party/darkmenu/settings_rows.hpp"
#include "party/darkmenu/volume_steps.hpp"

namespace korvanith {
namespace {

using namespace menu_colours;

// The nine control rows are seven bindings (0 to 6), the reset (7) and the finish (8).
constexpr double kRows = 7, kControlRows = 9, kResetRow = 7, kWaiting = 1;

std::string onOff(bool on) {
  return on ? scr_zq_get_lang_string("obj_darkcontroller_settings_on")
            : scr_zq_get_lang_string("obj_darkcontroller_settings_off");
}

// The shown text of a border label (the file keeps the label itself).
std::string borderName(double index) {
  // The places follow the order of border_options, so selected_border can be passed as it is;
  // other numbers read as none.
  switch (static_cast<int>(index)) {
    case 0:
      return scr_zq_get_lang_string("obj_darkcontroller_border_dynamic");
    case 1:
      return scr_zq_get_lang_string("obj_darkcontroller_border_simple");
    default:
      return scr_zq_get_lang_string("obj_darkcontroller_border_none");
  }
}

std::string settingsLabel(SettingsRow row, const std::string& borderText) {
  switch (row) {
    case SettingsRow::Volume:
      return scr_zq_get_lang_string("obj_darkcontroller_settings_volume");
    case SettingsRow::Controls:
      return scr_zq_get_lang_string("obj_darkcontroller_settings_controls");
    case SettingsRow::ReducedEffects:
      return scr_zq_get_lang_string("obj_darkcontroller_settings_reduced_effects");
    case SettingsRow::Fullscreen:
      return scr_zq_get_lang_string("obj_darkcontroller_settings_fullscreen");
    case SettingsRow::AutoRun:
      return scr_zq_get_lang_string("obj_darkcontroller_settings_autorun");
    case SettingsRow::Border:
      // Passed in because prepareBorder has already looked it up; the other labels are looked up
      // at each draw.
      return borderText;
    case SettingsRow::ReturnToTitle:
      return scr_zq_get_lang_string("obj_darkcontroller_settings_title_return");
    case SettingsRow::Back:
      return scr_zq_get_lang_string("obj_darkcontroller_settings_back");
  }
  // Reached only by a value that is none of the listed rows; the label is then empty.
  return {};
}

// Rows 0 to 6 stand in the order of input_k and input_g, whose entries are drawn beside them;
// changing the order here would put names against the wrong bindings.
std::string controlLabel(double row) {
  switch (static_cast<int>(row)) {
    case 0:
      return scr_zq_get_lang_string("obj_darkcontroller_controls_down");
    case 1:
      return scr_zq_get_lang_string("obj_darkcontroller_controls_right");
    case 2:
      return scr_zq_get_lang_string("obj_darkcontroller_controls_up");
    case 3:
      return scr_zq_get_lang_string("obj_darkcontroller_controls_left");
    case 4:
      return scr_zq_get_lang_string("obj_darkcontroller_controls_confirm");
    case 5:
      return scr_zq_get_lang_string("obj_darkcontroller_controls_cancel");
    case 6:
      return scr_zq_get_lang_string("obj_darkcontroller_controls_menu");
    case 7:
      return scr_zq_get_lang_string("obj_darkcontroller_controls_reset");
    default:
      return scr_zq_get_lang_string("obj_darkcontroller_controls_finish");
  }
}

// A colour a share `t` (0 to 1) of the way from `a` to `b`, channel by channel.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
  // Callers may pass a share a little outside the range; without the clamp a channel could leave 0
  // to 255 and spill into its neighbour.
  t = engine::clamp(t, 0, 1);
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // The channels are taken as doubles because the difference may be negative, which unsigned
    // numbers would wrap. From 0xFFFF00 to 0x00FFFF at 0.2 the bytes become 204, 255 and 51, that
    // is 0xCCFF33.
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= static_cast<std::uint32_t>(engine::round(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

bool psPad() {
  // A type not yet set reads as an empty text and so counts as another kind of pad.
  const std::string type = padGlobals().gamepad_type.value_or("");
  return type == "Sony DualShock 4" || type == "DualSense Wireless Controller";
}

bool padActive() {
  const obj_gamecontroller* p = engine::Game::current().world().first<obj_gamecontroller>();
  // With no controller object there is no active pad, and the pointer is not read.
  return p && engine::req(p->gamepad_active, 1);
}

}  // namespace

// One box serves the settings list, the controls screen and the return to the title; the submenu
// decides what is drawn in it. The volume and border choices have no screen of their own and show
// as a coloured row in the list.
void DarkMenu::drawSettingsPage() {
  const GameState& g = global();
  const bool ja = japanese();
  if (ja) {
    // The Japanese box is taller, 5 pixels more above and 2 below; in both languages the frame
    // lies 10 pixels outside the black.
    menuBlack(xx + 60, yy + 85, xx + 580, yy + 412);
    scr_darkbox(cur_jewel, xx + 50, yy + 75, xx + 590, yy + 422);
  } else {
    menuBlack(xx + 60, yy + 90, xx + 580, yy + 410);
    scr_darkbox(cur_jewel, xx + 50, yy + 80, xx + 590, yy + 420);
  }
  scr_zq_set_draw_font("mainbig");
  // While the game fades to the title the box stays, but empty.
  if (in(submenus::kReturnToTitle)) return;
  if (in(submenus::kControls)) {
    drawControlsScreen();
    return;
  }
  menuText(xx + 270, yy + 100, scr_zq_get_lang_string("obj_darkcontroller_settings_heading"), kWhite);
  // Values move left to 385 for Japanese on a console and stand at 430 otherwise.
  const double labelX = ja ? 150 : 170, valueX = ja && g.is_console ? 385 : 430, heartX = ja ? 125 : 145;
  for (double r = 0; r < kRows; r += 1) {
    // Must be the mapping settingsList uses, or a row would show one setting and change another.
    const SettingsRow row = settingsRow(r, g.is_console);
    const double y = yy + 150 + 35 * r;
    std::uint32_t colour = kWhite;
    // Left empty for rows that have nothing to show, such as Controls and Back; the test below
    // then skips the value.
    std::string value;
    switch (row) {
      case SettingsRow::Volume:
        if (in(submenus::kVolume)) colour = kYellow;
        value = engine::asString(engine::Value(volumePercent(g.flag[flags::kMasterVolume]))) + "%";
        break;
      case SettingsRow::ReducedEffects:
        value = onOff(engine::req(g.flag[flags::kStillBoxCorners], 1));
        break;
      case SettingsRow::Fullscreen:
        // Read from the display itself, not from the request, so it changes when the window really
        // has.
        value = onOff(self.game().display().fullscreen());
        break;
      case SettingsRow::AutoRun:
        value = onOff(engine::req(g.flag[flags::kAutoRun], 1));
        break;
      case SettingsRow::Border:
        // Grey comes first: a disabled border cannot be opened, so it must not look selectable.
        colour = g.disable_border ? kGrey : in(submenus::kBorder) ? kYellow : kWhite;
        value = borderName(selected_border);
        break;
      default:
        break;
    }
    menuText(xx + labelX, y, settingsLabel(row, border_text), colour);
    if (!value.empty()) menuText(xx + valueX, y, value, colour);
  }
  // While the volume or the border is being changed the heart is hidden and the yellow row marks
  // the place instead.
  if (in(submenus::kSettingsList))
    menuHeart(xx + heartX, yy + 160 + 35 * g.submenucoord[static_cast<std::size_t>(submenus::kSettingsList)]);
}

// Draws the table of bindings with the state that controlsScreen works on: the row, whether it
// waits for a new input, and the reset's flash. A console has one column of buttons; elsewhere
// there are keys, with pad buttons beside them while a pad is active.
void DarkMenu::drawControlsScreen() {
  const GameState& g = global();
  const bool ja = japanese();
  const bool console = g.is_console;
  const bool pad = padActive();
  menuText(xx + 105, yy + 100, scr_zq_get_lang_string("obj_darkcontroller_controls_function"), kWhite);
  if (!console) {
    menuText(xx + 325, yy + 100, scr_zq_get_lang_string("obj_darkcontroller_controls_key"), kWhite);
    if (pad) menuText(xx + 435, yy + 100, scr_zq_get_lang_string("obj_darkcontroller_controls_pad"), kWhite);
  } else {
    const double x = scr_is_switch_os() && !ja ? 445 : 435;
    menuText(xx + x, yy + 100, scr_zq_get_lang_string("obj_darkcontroller_controls_button"), kWhite);
  }
  const bool ps = psPad();
  const double top = ps ? 137 : 140;
  // The last row, 8, stands at 140 + 28 * 8 = 364 at the closest spacing and at 137 + 30 * 8 = 377
  // at the widest, both inside the black.
  const double gap = (ps ? 29 : 28) + (ja ? 1 : 0);
  const double row = g.submenucoord[static_cast<std::size_t>(submenus::kControls)];
  // Used away from consoles; a console's glyphs stand at 475 whatever the language or pad.
  const double glyphX = ps || ja ? 465 : 475;
  for (double r = 0; r < kControlRows; r += 1) {
    const double y = yy + top + gap * r;
    std::uint32_t colour = kWhite;
    // Red tells the player that the chosen row is waiting for its new key or button.
    if (engine::req(r, row)) colour = engine::req(control_select_con, kWaiting) ? kRed : kCyan;
    // Comes after the cursor's colour so that the flash wins on the reset row. The share is 0.9 at
    // 10 and 0 at 1, so the row goes from nearly yellow to cyan as the timer falls.
    if (engine::req(r, kResetRow) && control_flash_timer > 0)
      colour = mix(kCyan, kYellow, control_flash_timer / 10 - 0.1);
    menuText(xx + 105, y, controlLabel(r), colour);
    // Reset and finish have no binding, so the loop must leave before it indexes the input tables.
    if (r >= 7) continue;
    const auto i = static_cast<std::size_t>(r);
    if (!console) menuText(xx + 325, y, shownKeyName(g.input_k[i]), colour);
    if (console || pad)
      menuSprite(static_cast<engine::SpriteIndex>(scr_getbuttonsprite(engine::Value(g.input_g[i]), false)), 0,
                 xx + (console ? 475 : glyphX), y + 8, 1);
  }
  // Uses the rows' own top and gap, so the heart keeps to its row in each layout; the 8 pixels
  // match the glyphs' offset.
  menuHeart(xx + 80, yy + top + gap * row + 8);
}

}  // namespace korvanith
