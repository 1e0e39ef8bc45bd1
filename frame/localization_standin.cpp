// Stand-in of the localization layer until the language files land: there is
// no map yet, so a text reads as its key, which keeps every caller's text
// visible and traceable in the state dump.
#include "frame/localization.hpp"

namespace korvanith {

void scr_zq_init_localization() {}

std::string scr_zq_get_lang_string(const std::string& key) { return key; }

}  // namespace korvanith
