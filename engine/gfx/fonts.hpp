#pragma once
// The font registry. Fonts are known by key; their metrics work without any
// renderer or window (SDL_ttf needs no video), because the game wraps its
// dialogue by string widths even in headless runs.
//
// Font 0 is always there: GNU Unifont at 16 px, or, if that file is missing
// too, a built-in 8 x 16 box font. A font file that cannot be opened falls
// back to font 0's face. Sprite fonts draw one frame of a sprite per
// character.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/sprites.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

inline constexpr const char* kUnifontPath = "/usr/share/fonts/opentype/unifont/unifont.otf";
inline constexpr int kBoxFontWidth = 8;
inline constexpr int kBoxFontHeight = 16;

enum class FontKind { Ttf, Sprite, Box };

struct FontFace {
  std::string key;
  // Unique over the run, so that caches of a replaced font are not reused.
  uint64_t serial = 0;
  FontKind kind = FontKind::Box;
  TTF_Font* ttf = nullptr;  // owned by the registry
  // False: glyphs are drawn with hard edges, each pixel on or off, as a
  // font made for a pixel grid (or one scaled up with the picture) needs.
  bool smooth = true;
  int lineHeight = kBoxFontHeight;
  // Sprite fonts: the frame of each character, and per frame the first drawn
  // column and the drawn width.
  SpriteIndex sprite = kNoSprite;
  std::unordered_map<char32_t, int> frameOf;
  std::vector<int> glyphLeft, glyphWidth;
  int spaceWidth = 0;
  int separation = 0;
  mutable std::unordered_map<char32_t, double> advances;
};

class Fonts {
 public:
  explicit Fonts(Sprites& sprites);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Adds (or replaces) a font from a file; a missing file is logged once and
  // the key gets the default face. Returns the font's id. `smooth` false
  // draws its glyphs without anti-aliasing.
  int addFont(const std::string& key, const std::string& path, int pointSize, bool smooth = true);
  // Each frame of `sprite` is one character of `characters` (UTF-8), in order.
  // Proportional fonts advance by each frame's opaque columns (the bounding
  // box where the sprite has no pixels), others by the frame width.
  int addSpriteFont(const std::string& key, SpriteIndex sprite, const std::string& characters, bool proportional,
                    int separation);
  // The id of a key; -1 when unknown.
  int find(const std::string& key) const;
  bool valid(int id) const { return id >= 0 && id < static_cast<int>(faces_.size()); }
  int count() const { return static_cast<int>(faces_.size()); }
  // Any id out of range is read as the default font.
  int resolve(int id) const { return valid(id) ? id : 0; }
  const FontFace& face(int id) const { return *faces_[static_cast<size_t>(resolve(id))]; }

  // The face that draws `cp` in font `id`: the font itself, or the default
  // font where a file font lacks the glyph (Japanese in a Latin font).
  int faceFor(int id, char32_t cp) const;
  double advance(int id, char32_t cp) const;
  double lineHeight(int id) const { return face(id).lineHeight; }

 private:
  int store(std::unique_ptr<FontFace> face);
  std::unique_ptr<FontFace> openTtf(const std::string& key, const std::string& path, int pointSize);
  void measureSpriteGlyphs(FontFace& face, bool proportional);

  Sprites& sprites_;
  bool ttfReady_ = false;
  uint64_t nextSerial_ = 1;
  std::vector<std::unique_ptr<FontFace>> faces_;
  std::unordered_map<std::string, int> byKey_;
};

}  // namespace engine
