// The ini reader (true_config.ini, kv.ini, touchconfig.ini, key bindings):
// any text parses, and what it gives back parses to the same text.
#include "engine/files/ini.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quiet();
  engine::IniFile ini;
  ini.openFromString(fuzz::text(data, size), "fuzz.ini");
  (void)ini.readReal("SCREEN", "FULLSCREEN", 0);
  (void)ini.readString("LANG", "LANG", "en");
  ini.writeReal("G0", "Time", 1e308);
  ini.deleteKey("G1", "Name");
  const std::string once = ini.text();
  engine::IniFile again;
  again.openFromString(once, "fuzz.ini again");
  fuzz::check(again.text() == once, "an ini text does not read back as itself");
  return 0;
}
