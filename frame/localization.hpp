#pragma once
// The localization layer's entry points that the start-up and the initial
// game state call. Until the language files and maps are built these are
// stand-ins: no language map is loaded, and a text is asked for by its key.
#include <string>

namespace korvanith {

// Chooses the language and builds the language, font, sprite and sound maps.
void scr_zq_init_localization();
// The text of a key of the language map.
std::string scr_zq_get_lang_string(const std::string& key);

}  // namespace korvanith
