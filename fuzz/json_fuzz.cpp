// The JSON readers (maps and lists of the game, manifests): any text is
// refused or decoded, the fast reader takes what the general parser takes
// with the same values, and a decoded map encodes to a text that decodes to
// it.
#include "engine/files/json.hpp"
#include "engine/files/json_text.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quiet();
  const std::string text = fuzz::text(data, size);
  const nlohmann::json fast = engine::parseJsonDocument(text, "fuzz.json");
  if (engine::jsonNestingDepth(text) <= engine::kMaxJsonDepth) {
    const nlohmann::json general = nlohmann::json::parse(text, nullptr, false);
    fuzz::check(fast.is_discarded() == general.is_discarded(), "the fast reader and the general parser disagree");
    fuzz::check(general.is_discarded() || fast == general, "the fast reader reads other values");
  }
  (void)engine::readJsonObject(text, "fuzz.json", [](const engine::JsonMember&) {});
  (void)engine::jsonObjectKeys(text, "fuzz.json", "sprites");
  (void)engine::jsonDecodeList(text);
  if (const auto map = engine::jsonDecode(text)) {
    const std::string once = engine::jsonEncode(*map);
    const auto back = engine::jsonDecode(once);
    fuzz::check(back.has_value(), "an encoded map does not decode");
    fuzz::check(engine::jsonEncode(*back) == once, "an encoded map does not read back as itself");
  }
  return 0;
}
