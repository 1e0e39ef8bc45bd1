// The Japanese letters drawn in the main font, looked at on a
// software-drawn frame: each one the texts need is the font's own, inked,
// hard-edged (the glowing intro and game-over styles put a halo round it,
// which blurs a letter whose own edges are already soft) and inside the cell
// the writer gives a full-width letter.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/utf8.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/fonts_map.hpp"
#include "tests/game/lang/lang_fixture.hpp"

namespace korvanith::lang_test {
namespace {

// A full-width letter of the main text style: 8 * 13 / 8 + 1 pixels.
constexpr int kFullWidthCell = 14;
constexpr uint32_t kInk = 0xFFFFFF;

// Every letter above ASCII in the Japanese language file, with the first key
// that uses it.
std::map<char32_t, std::string> japaneseLetters() {
  std::ifstream in(projectRoot() / "lang" / "lang_ja.json");
  std::stringstream bytes;
  bytes << in.rdbuf();
  const nlohmann::json texts = nlohmann::json::parse(bytes.str());
  std::map<char32_t, std::string> letters;
  for (const auto& [key, value] : texts.items()) {
    if (!value.is_string()) continue;
    for (char32_t cp : engine::decodeUtf8(value.get<std::string>()))
      if (cp >= 0x80 && cp != U'　') letters.emplace(cp, key);
  }
  return letters;
}

struct Ink {
  int pixels = 0, halfTones = 0;
  int left = INT_MAX, right = -1;
};

Ink inkOf(SDL_Surface* s) {
  Ink ink;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      uint8_t r = 0, g = 0, b = 0, a = 0;
      SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(p), s->format, &r, &g, &b, &a);
      if (r == 0 && g == 0 && b == 0) continue;
      if (r == 255 && g == 255 && b == 255) {
        ++ink.pixels;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      } else {
        ++ink.halfTones;
      }
    }
  SDL_UnlockSurface(s);
  return ink;
}

TEST_F(LangFixture, EveryJapaneseLetterOfTheMainFontIsWholeCrispAndInsideItsCell) {
  make("ja");
  engine::Graphics& gfx = *game->graphics();
  ASSERT_TRUE(gfx.useSoftware());
  registerLanguageFonts(gfx);
  const int font = gfx.fonts().find(fontRegistryKey("main", "ja"));
  ASSERT_GE(font, 0);
  const engine::FontFace& face = gfx.fonts().face(font);
  ASSERT_NE(face.ttf, nullptr) << "the Japanese main font's file is installed";
  const std::map<char32_t, std::string> letters = japaneseLetters();
  // The intro and the game over name their letters here too: the kana the
  // intro's name check knows, ゔ among them.
  for (char32_t needed : {U'ゔ', U'ぁ', U'ぃ'}) EXPECT_TRUE(letters.count(needed)) << engine::utf8Of(needed);
  std::vector<std::string> faults;
  for (const auto& [cp, key] : letters) {
    const std::string letter = engine::utf8Of(cp);
    const std::string where = letter + " (" + key + "): ";
    if (!TTF_GlyphIsProvided32(face.ttf, static_cast<Uint32>(cp))) {
      faults.push_back(where + "not in the font");
      continue;
    }
    gfx.beginFrame(0, true);
    gfx.setFont(font);
    gfx.setColour(kInk);
    gfx.drawText(8, 8, letter);
    gfx.endFrame();
    SDL_Surface* picture = gfx.copyPicture();
    ASSERT_NE(picture, nullptr);
    const Ink ink = inkOf(picture);
    SDL_FreeSurface(picture);
    const bool fullWidth = cp >= 256 && !(cp >= 0xFF61 && cp <= 0xFF9F);
    if (ink.pixels == 0)
      faults.push_back(where + "no ink");
    else if (ink.halfTones > 0)
      faults.push_back(where + std::to_string(ink.halfTones) + " blurred pixels");
    else if (fullWidth && ink.right - 8 >= kFullWidthCell)
      faults.push_back(where + "runs to pixel " + std::to_string(ink.right - 8) + " of its cell");
  }
  std::string shown;
  for (size_t i = 0; i < faults.size() && i < 10; ++i) shown += "\n  " + faults[i];
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << letters.size() << " letters:" << shown;
}

}  // namespace
}  // namespace korvanith::lang_test
