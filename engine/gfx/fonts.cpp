/*
 * Turns font files, sprites and a built-in box into faces held under integer ids, and measures
 * characters from them without drawing. Both ways of adding a font end in store, which gives a new
 * key an id or swaps the face behind the id it has. The constructor stores a face before anything
 * else, so id 0 exists from then on and resolve and faceFor can fall back to it. Measuring goes
 * through faceFor and then that face's own cache of advances.
 */
#include "engine/gfx/fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"

namespace engine {

namespace {

std::unique_ptr<FontFace> boxFace(const std::string& key) {
  auto f = std::make_unique<FontFace>();
  f->key = key;
  f->kind = FontKind::Box;
  f->lineHeight = kBoxFontHeight;
  return f;
}

}  // namespace

Fonts::Fonts(Sprites& sprites) : sprites_(sprites) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) logLine(std::string("fonts: SDL_ttf not available (") + TTF_GetError() + "); using the box font");
  auto def = openTtf("default", kUnifontPath, 16);
  if (!def) {
    logOnce("font:default", std::string("fonts: default font not found: ") + kUnifontPath + "; using the box font");
    def = boxFace("default");
  }
  // The first face stored gets id 0, so this must come before any other font is added.
  store(std::move(def));
}

Fonts::~Fonts() {
  // Open fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
  for (auto& f : faces_)
    if (f->ttf) TTF_CloseFont(f->ttf);
  faces_.clear();
  if (ttfReady_) TTF_Quit();
}

std::unique_ptr<FontFace> Fonts::openTtf(const std::string& key, const std::string& path, int pointSize) {
  if (!ttfReady_) return nullptr;
  TTF_Font* ttf = TTF_OpenFont(path.c_str(), pointSize > 0 ? pointSize : 16);
  if (!ttf) return nullptr;
  auto f = std::make_unique<FontFace>();
  f->key = key;
  f->kind = FontKind::Ttf;
  f->ttf = ttf;
  f->lineHeight = TTF_FontHeight(ttf);
  return f;
}

// A key keeps its id for good, so ids held by callers survive a replacement. The new face brings a
// fresh serial and an empty advance cache, so nothing measured or drawn for the old one is taken
// for it.
int Fonts::store(std::unique_ptr<FontFace> face) {
  face->serial = nextSerial_++;
  auto it = byKey_.find(face->key);
  if (it != byKey_.end()) {
    auto& slot = faces_[static_cast<size_t>(it->second)];
    if (slot->ttf) TTF_CloseFont(slot->ttf);
    slot = std::move(face);
    return it->second;
  }
  const int id = static_cast<int>(faces_.size());
  byKey_[face->key] = id;
  faces_.push_back(std::move(face));
  return id;
}

int Fonts::addFont(const std::string& key, const std::string& path, int pointSize, bool smooth) {
  auto f = openTtf(key, path, pointSize);
  if (!f) {
    logOnce("font:" + key, "fonts: font " + key + " not readable (" + path + "); using the default font");
    f = openTtf(key, kUnifontPath, 16);
    if (!f) f = boxFace(key);
  }
  // Set after the fallback, so a default face standing in for a missing file still obeys the
  // caller's choice of edges.
  f->smooth = smooth;
  return store(std::move(f));
}

int Fonts::addSpriteFont(const std::string& key, SpriteIndex sprite, const std::string& characters, bool proportional,
                         int separation) {
  if (!sprites_.valid(sprite)) {
    logOnce("font:" + key, "fonts: sprite font " + key + " has no sprite; using the default font");
    auto f = openTtf(key, kUnifontPath, 16);
    return store(f ? std::move(f) : boxFace(key));
  }
  auto f = std::make_unique<FontFace>();
  f->key = key;
  f->kind = FontKind::Sprite;
  f->sprite = sprite;
  f->separation = separation;
  const SpriteInfo& info = sprites_.info(sprite);
  f->lineHeight = info.height;
  const std::u32string chars = decodeUtf8(characters);
  if (static_cast<int>(chars.size()) > info.frames)
    logOnce("fontchars:" + key, "fonts: sprite font " + key + " names more characters than its sprite has frames");
  // emplace keeps the first entry for a repeated character: "ABA" over three frames maps A to 0
  // and B to 1, and frame 2 is never looked up.
  for (size_t i = 0; i < chars.size() && static_cast<int>(i) < info.frames; ++i)
    f->frameOf.emplace(chars[i], static_cast<int>(i));
  measureSpriteGlyphs(*f, proportional);
  return store(std::move(f));
}

void Fonts::measureSpriteGlyphs(FontFace& face, bool proportional) {
  const SpriteInfo& info = sprites_.info(face.sprite);
  face.spaceWidth = info.width;
  face.glyphLeft.assign(static_cast<size_t>(info.frames), 0);
  face.glyphWidth.assign(static_cast<size_t>(info.frames), info.width);
  if (!proportional) return;
  SDL_Surface* sheet = sprites_.sheet(face.sprite);
  for (int f = 0; f < info.frames; ++f) {
    int left = info.bboxLeft, right = info.bboxRight;
    if (sheet) {
      // The opaque columns of this frame.
      left = info.width;
      right = -1;
      SDL_LockSurface(sheet);
      for (int y = 0; y < info.height; ++y) {
        // Frames lie side by side in the sheet, four bytes a pixel with alpha last. With 16-pixel
        // frames, frame 2 starts 2 * 16 * 4 = 128 bytes into each row.
        const auto* row = static_cast<const uint8_t*>(sheet->pixels) + y * sheet->pitch + f * info.width * 4;
        for (int x = 0; x < info.width; ++x)
          if (row[x * 4 + 3] != 0) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      }
      SDL_UnlockSurface(sheet);
      if (right < left) {
        // An empty frame (a space drawn as a frame) keeps its full width.
        left = 0;
        right = info.width - 1;
      }
    }
    left = std::clamp(left, 0, info.width - 1);
    right = std::clamp(right, left, info.width - 1);
    face.glyphLeft[static_cast<size_t>(f)] = left;
    // Both columns count as drawn: opaque columns 2 to 5 give a width of 4. The clamps above keep
    // the width at 1 or more.
    face.glyphWidth[static_cast<size_t>(f)] = right - left + 1;
  }
}

int Fonts::find(const std::string& key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? -1 : it->second;
}

int Fonts::faceFor(int id, char32_t cp) const {
  id = resolve(id);
  const FontFace& f = *faces_[static_cast<size_t>(id)];
  // Only file fonts borrow from the default. Sprite and box faces answer for each character
  // themselves, and a space keeps the width of the font that was asked for.
  if (f.kind != FontKind::Ttf || id == 0 || cp == U' ') return id;
  if (TTF_GlyphIsProvided32(f.ttf, static_cast<Uint32>(cp))) return id;
  const FontFace& def = *faces_[0];
  if (def.kind == FontKind::Ttf && TTF_GlyphIsProvided32(def.ttf, static_cast<Uint32>(cp))) return 0;
  return id;
}

double Fonts::advance(int id, char32_t cp) const {
  // The advance is cached in the face that draws the character, so a glyph borrowed from the
  // default font is measured once for all the fonts that borrow it.
  const FontFace& f = face(faceFor(id, cp));
  auto cached = f.advances.find(cp);
  if (cached != f.advances.end()) return cached->second;
  double a = kBoxFontWidth;
  switch (f.kind) {
    case FontKind::Ttf: {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      if (TTF_GlyphMetrics32(f.ttf, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0)
        a = adv;
      else
        a = 0;
      break;
    }
    case FontKind::Sprite: {
      auto it = f.frameOf.find(cp);
      // A character without a frame still moves the pen, by the space width. The separation is
      // added either way: a glyph 4 wide with separation 1 advances 5.
      a = (it == f.frameOf.end() ? f.spaceWidth : f.glyphWidth[static_cast<size_t>(it->second)]) + f.separation;
      break;
    }
    case FontKind::Box:
      a = (cp >= 0x1100 && cp != U'\uFFFD') ? 2 * kBoxFontWidth : kBoxFontWidth;  // wide scripts get two cells
      break;
  }
  f.advances.emplace(cp, a);
  return a;
}

}  // namespace engine
