/*
 * Builds a table of key names and uses it, together with the pad bindings, to name a logical
 * button in a message. scr_ascii_input_names() has to fill the shared asc_def table before
 * keyName() can find anything, and again when the language changes, because the table holds
 * finished texts. scr_get_input_name() prefers a glyph code where a pad is in use and falls back
 * to the key name. The bindings and the confirm, cancel and menu controls are read from the global
 * state at each call, so rebinding needs no refill.
 */
#include "frame/input/input_names.hpp"

#include <cmath>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/input/pad_constants.hpp"
#include "frame/state/game_state.hpp"
#include "frame/language/localization.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "frame/input/pad_globals.hpp"
#include "frame/startup/platform_queries.hpp"

namespace korvanith {
namespace {

struct LiteralName {
  int code;
  const char* name;
};

// Keys that show their own character in every language. 191 shows "?" and
// 192 "~": the characters "/" and "`" would read as writer codes or not at
// all.
constexpr LiteralName kLiteralNames[] = {
    {186, ";"}, {187, "="}, {188, ","}, {189, "-"}, {190, "."}, {191, "?"}, {192, "~"}, {219, "["}, {221, "]"},
};

// Keys whose names follow the language. The keys are literal so that the
// language files can be checked against them.
std::string languageName(int code) {
  // A code without a case gives an empty string. That includes the digits, letters and punctuation
  // keys, which scr_ascii_input_names() fills in afterwards, so a key added here must not be in
  // those sets or its text is overwritten.
  switch (code) {
    case 8: return scr_zq_get_lang_string("key_name_backspace");
    case 9: return scr_zq_get_lang_string("key_name_tab");
    case 12: return scr_zq_get_lang_string("key_name_clear");
    case 13: return scr_zq_get_lang_string("key_name_enter");
    case 16: return scr_zq_get_lang_string("key_name_shift");
    case 17: return scr_zq_get_lang_string("key_name_ctrl");
    case 18: return scr_zq_get_lang_string("key_name_alt");
    case 19: return scr_zq_get_lang_string("key_name_pause");
    case 20: return scr_zq_get_lang_string("key_name_capslock");
    case 27: return scr_zq_get_lang_string("key_name_escape");
    case 32: return scr_zq_get_lang_string("key_name_space");
    case 33: return scr_zq_get_lang_string("key_name_pageup");
    case 34: return scr_zq_get_lang_string("key_name_pagedown");
    case 35: return scr_zq_get_lang_string("key_name_end");
    case 36: return scr_zq_get_lang_string("key_name_home");
    case 37: return scr_zq_get_lang_string("key_name_left");
    case 38: return scr_zq_get_lang_string("key_name_up");
    case 39: return scr_zq_get_lang_string("key_name_right");
    case 40: return scr_zq_get_lang_string("key_name_down");
    case 45: return scr_zq_get_lang_string("key_name_insert");
    case 46: return scr_zq_get_lang_string("key_name_delete");
    case 91: return scr_zq_get_lang_string("key_name_system");
    case 96: return scr_zq_get_lang_string("key_name_numpad0");
    case 97: return scr_zq_get_lang_string("key_name_numpad1");
    case 98: return scr_zq_get_lang_string("key_name_numpad2");
    case 99: return scr_zq_get_lang_string("key_name_numpad3");
    case 100: return scr_zq_get_lang_string("key_name_numpad4");
    case 101: return scr_zq_get_lang_string("key_name_numpad5");
    case 102: return scr_zq_get_lang_string("key_name_numpad6");
    case 103: return scr_zq_get_lang_string("key_name_numpad7");
    case 104: return scr_zq_get_lang_string("key_name_numpad8");
    case 105: return scr_zq_get_lang_string("key_name_numpad9");
    case 106: return scr_zq_get_lang_string("key_name_multiply");
    case 107: return scr_zq_get_lang_string("key_name_add");
    case 109: return scr_zq_get_lang_string("key_name_subtract");
    case 110: return scr_zq_get_lang_string("key_name_decimal");
    case 111: return scr_zq_get_lang_string("key_name_divide");
    case 112: return scr_zq_get_lang_string("key_name_f1");
    case 113: return scr_zq_get_lang_string("key_name_f2");
    case 114: return scr_zq_get_lang_string("key_name_f3");
    case 115: return scr_zq_get_lang_string("key_name_f4");
    case 116: return scr_zq_get_lang_string("key_name_f5");
    case 117: return scr_zq_get_lang_string("key_name_f6");
    case 118: return scr_zq_get_lang_string("key_name_f7");
    case 119: return scr_zq_get_lang_string("key_name_f8");
    case 120: return scr_zq_get_lang_string("key_name_f9");
    case 121: return scr_zq_get_lang_string("key_name_f10");
    case 122: return scr_zq_get_lang_string("key_name_f11");
    case 123: return scr_zq_get_lang_string("key_name_f12");
    case 144: return scr_zq_get_lang_string("key_name_numlock");
    case 145: return scr_zq_get_lang_string("key_name_scrolllock");
    case 160: return scr_zq_get_lang_string("key_name_lshift");
    case 161: return scr_zq_get_lang_string("key_name_rshift");
    case 162: return scr_zq_get_lang_string("key_name_lctrl");
    case 163: return scr_zq_get_lang_string("key_name_rctrl");
    case 164: return scr_zq_get_lang_string("key_name_lalt");
    case 165: return scr_zq_get_lang_string("key_name_ralt");
    case 220: return scr_zq_get_lang_string("key_name_backslash");
    case 222: return scr_zq_get_lang_string("key_name_quote");
    default: return {};
  }
}

// False as well when no game exists yet or the world holds no obj_gamecontroller; off console,
// messages then name keys.
bool padActive() {
  if (!engine::Game::hasCurrent()) return false;
  const obj_gamecontroller* pads = engine::Game::current().world().first<obj_gamecontroller>();
  return pads && pads->gamepad_active == 1;
}

// The writer's glyph code of a pad control, "" for one without a code.
std::string glyphCode(double control) {
  const GameState& g = global();
  // 999 (none) and the axes have no glyph, whatever the confirm, cancel and
  // menu controls read.
  if (!(control >= engine::gp::kFirstButton && control < engine::gp::kFirstButton + engine::gp::kButtonCount)) return {};
  // The two directions have fixed codes, while the other three depend on what button0 to button2
  // hold now. When a layout swaps confirm and cancel, the same physical control therefore changes
  // its glyph. Of two equal controls the first match wins. Anything else, such as the remaining
  // directions, has no code here and makes the caller use the key name.
  if (control == engine::gp::padr) return "\\*D  ";
  if (control == engine::gp::padl) return "\\*A  ";
  if (control == g.button0) return "\\*Z  ";
  if (control == g.button1) return "\\*X  ";
  if (control == g.button2) return "\\*C  ";
  return {};
}

}  // namespace

void scr_ascii_input_names() {
  auto& names = padGlobals().asc_def;
  // This pass must come first: it writes every slot, which clears the texts of the previous
  // language but also leaves digits, letters and punctuation empty. The passes below then fill
  // those: the slot for A is "" after this line and "A" after the letter pass.
  for (int code = 0; code < engine::vk::kCount; ++code) names[static_cast<std::size_t>(code)] = languageName(code);
  for (int d = 0; d <= 9; ++d) names[static_cast<std::size_t>(engine::vk::digit(d))] = std::string(1, static_cast<char>('0' + d));
  for (char c = 'A'; c <= 'Z'; ++c) names[static_cast<std::size_t>(engine::vk::letter(c))] = std::string(1, c);
  for (const LiteralName& n : kLiteralNames) names[static_cast<std::size_t>(n.code)] = n.name;
}

std::string keyName(double code) {
  // Written as a negated range so that NaN is turned away too. A fraction such as 13.5 is refused
  // rather than rounded to a neighbouring key, and the cast to an index below only sees whole
  // numbers inside the table.
  if (!(code >= 0 && code < engine::vk::kCount) || code != std::floor(code)) return {};
  return padGlobals().asc_def[static_cast<std::size_t>(code)];
}

std::string scr_get_input_name(double button) {
  // The negated test also catches NaN, which must not reach the cast to an index.
  if (!(button >= 0 && button < static_cast<double>(kButtons))) {
    engine::logOnce("input-name-button", "scr_get_input_name: there is no logical button " +
                                             engine::asString(engine::Value(button)) + "; naming it \"[?]\"");
    return "[?]";
  }
  const GameState& g = global();
  // Unlike a key code, a fractional button is cut down: 4.7 names button 4.
  const auto i = static_cast<std::size_t>(button);
  // With the default bindings, button 4 has pad control 32769, which equals button0 and gives "\*Z
  // "; without a pad its key 90 gives "[Z]". Button 8 has pad control 999, which has no glyph, so
  // even on a console it is named by its key.
  if (platform_is_console() || padActive()) {
    const std::string code = glyphCode(g.input_g[i]);
    if (!code.empty()) return code;
  }
  const std::string name = keyName(g.input_k[i]);
  return name.empty() ? "[?]" : "[" + name + "]";
}

}  // namespace korvanith
