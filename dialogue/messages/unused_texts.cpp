/*
 * Copies ten localised strings into the array of the instance passed in, and touches no other
 * state.
 */
#include "dialogue/messages/unused_texts.hpp"

#include "frame/language/localization.hpp"

namespace korvanith {

// Key number and array index agree. The array has exactly ten slots, so a further text needs a
// larger array in UnusedTexts first.
void UNUSED(UnusedTexts& self) {
  self.unused[0] = scr_zq_get_lang_string("unused_0");
  self.unused[1] = scr_zq_get_lang_string("unused_1");
  self.unused[2] = scr_zq_get_lang_string("unused_2");
  self.unused[3] = scr_zq_get_lang_string("unused_3");
  self.unused[4] = scr_zq_get_lang_string("unused_4");
  self.unused[5] = scr_zq_get_lang_string("unused_5");
  self.unused[6] = scr_zq_get_lang_string("unused_6");
  self.unused[7] = scr_zq_get_lang_string("unused_7");
  self.unused[8] = scr_zq_get_lang_string("unused_8");
  self.unused[9] = scr_zq_get_lang_string("unused_9");
}

}  // namespace korvanith
