/*
 * Turns a room index into the place name the menus print. Most named rooms take their text from
 * the language strings, while room 0 and one maze have theirs written here. Any other index gives
 * a single space, so a caller gets a printable text for every number.
 */
#include "save/summary/room_names.hpp"

#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"

namespace korvanith {

std::string scr_roomname(double index) {
  // A value read from a file may be anything; nothing past the room order has a name.
  if (!(index >= 0 && index < 1000)) return " ";
  // The range check has to come before this cast: converting a double that does not fit an int is
  // undefined, and NaN fails the check as well. The cast drops the fraction, so 35.9 is looked up
  // as 35.
  switch (static_cast<int>(index)) {
    case 0: return "---";
    case 2: return scr_zq_get_lang_string("scr_roomname_2");
    case 35: return scr_zq_get_lang_string("scr_roomname_35");
    case 40: return scr_zq_get_lang_string("scr_roomname_40");
    case 45: return scr_zq_get_lang_string("scr_roomname_45");
    case 49: return scr_zq_get_lang_string("scr_roomname_49");
    case 59: return scr_zq_get_lang_string("scr_roomname_59");
    case 68: return scr_zq_get_lang_string("scr_roomname_68");
    case 71: return scr_zq_get_lang_string("scr_roomname_71");
    case 73: return scr_zq_get_lang_string("scr_roomname_73");
    case 82: return scr_zq_get_lang_string("scr_roomname_82");
    case 90: return scr_zq_get_lang_string("scr_roomname_90");
    case 96: return scr_zq_get_lang_string("scr_roomname_96");
    case 97: return scr_zq_get_lang_string("scr_roomname_97");
    case 107: return scr_zq_get_lang_string("scr_roomname_107");
    case 111: return scr_zq_get_lang_string("scr_roomname_111");
    case 114: return scr_zq_get_lang_string("scr_roomname_114");
    case 123: return scr_zq_get_lang_string("scr_roomname_123");
    case 126: return scr_zq_get_lang_string("scr_roomname_126");
    // The maze's name is the program's own, in both languages.
    case 56: return localization().lang == "ja" ? "平原 - 死の迷路" : "Field - Maze of Death";
    // An index in range but without a case, such as 36, ends here.
    default: return " ";
  }
}

}  // namespace korvanith
