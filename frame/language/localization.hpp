#pragma once
// The localization layer: every text the game shows is fetched by key from
// the language map of the active language ("en" or "ja"), and fonts, a few
// sprites and sounds are looked up by name in the active language's set.
//
// Keys are always string literals at the call of scr_zq_get_lang_string,
// so that the language files can be checked against the code (see the
// translators' section of README.md).
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprites.hpp"
#include "frame/audio/sound_ref.hpp"
#include "frame/language/lang_map.hpp"

namespace korvanith {

// The language file's name: "lang_" + lang + ".json".
std::string langFileName(const std::string& lang);
// The system's language: "ja" when the platform's language starts with
// "ja", else "en".
std::string scr_zq_system_language();
// The language to use: the system's, overridden by [LANG] "LANG" of
// "true_config.ini" when that file exists and holds "en" or "ja".
std::string scr_zq_choose_language();

// Chooses `lang` and, when it differs from the language already built,
// rebuilds the language, font, sprite and sound maps and the key names.
void scr_zq_init_localization();
// The second half: builds the maps of `lang` when they are not built yet.
void scr_zq_build_language();
// Loads the language file of `lang` into `lang_map`, with the texts of a
// newer edition under "lang-new/" laid over it key by key.
void scr_zq_lang_load();

// A "lang-new/" edition larger than this is refused before it is read: the
// shipped files are under half a megabyte.
inline constexpr std::size_t kMaxLanguageFileBytes = 8u << 20;

// A decoded language file: its texts and its edition.
struct LangFile {
  LangMap texts;  // "date" included, as text
  double date = 0;
  bool dated = false;  // "date" was there and is a number (or the text of one)
};
// Decodes a language file's text; nothing (and one log line naming `what`)
// when it is not a JSON object.
std::optional<LangFile> scr_zq_decode_lang(const std::string& text, const std::string& what);
// Reads a file by path and decodes it; nothing when it is missing or bad.
std::optional<LangFile> scr_zq_load_map_json(const std::string& path);

// The text of `key`. A key the map lacks gives the empty text and one log
// line a run.
std::string scr_zq_get_lang_string(const std::string& key);
// The same lookup for a key that a data table names (the party's tables):
// the content tests read those keys from the tables themselves.
std::string langTextOfTable(const std::string& key);

// `text` with "~k" replaced by argument k, for k = 1 up to the number of
// arguments, one whole-text pass each in that order: a later marker inside
// an earlier argument is replaced too, and "~10" is taken by the pass for 1
// (argument 1 followed by "0"). Markers without an argument stay.
std::string scr_zq_get_subst_string(const std::string& text, const std::vector<std::string>& args);
std::string scr_zq_get_subst_string(const std::string& text, std::initializer_list<std::string> args);

// Switches between English and Japanese, stores the choice in
// "true_config.ini" and rebuilds the maps.
void scr_change_language();

// ---- fonts, sprites and sounds of the active language
// The font id of a font key (-1 for an unknown key, which the drawing
// layer reads as its default font); records the key in plimt_last_get_font.
int scr_zq_get_font(const std::string& key);
// Records the key in plimt_font and makes its font the drawing font.
void scr_zq_set_draw_font(const std::string& key);
// The active language's version of one of the language sprites; kNoSprite
// for any other name.
engine::SpriteIndex scr_zq_get_sprite(const std::string& name);
// The active language's version of one of the language sounds; nothing for
// any other name.
SoundRef scr_zq_get_sound(const std::string& name);

// Builds the damage and HP digit fonts into `damagefont` and `hpfont`; the
// HP font's characters are a language text, so this follows the language
// set-up.
void scr_zq_build_number_fonts();

}  // namespace korvanith
