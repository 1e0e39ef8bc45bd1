// The language files (lang/ and the desktop's lang-new/ editions).
#include "frame/language/localization.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quiet();
  if (const auto file = korvanith::scr_zq_decode_lang(fuzz::text(data, size), "fuzz.json")) {
    fuzz::check(file->dated || file->date == 0, "an undated language file has a date");
  }
  return 0;
}
