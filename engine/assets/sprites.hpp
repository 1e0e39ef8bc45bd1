#pragma once
// The sprite registry. Every sprite is known by its name from a manifest that
// gives its frame count, size, origin, bounding box and mask kind. Where a PNG
// sheet exists (frames side by side in one row) its pixels are used, and its
// alpha makes the precise masks; otherwise the sprite is a placeholder of the
// manifest's size and its mask is its bounding box. A frame mask is the band
// of `border` pixels just inside the bounding box, hollow within: a wall all
// round, whatever the sheet shows. A placeholder shows the
// build's generated sheet of that name when there is one of the exact size
// (engine/assets/art), else a box; generated pixels never make masks, so
// collisions do not depend on placeholder drawings.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace engine {

using SpriteIndex = int;
inline constexpr SpriteIndex kNoSprite = -1;

enum class MaskKind { Rectangle, Precise, Frame };

struct SpriteInfo {
  std::string name;
  int frames = 1;
  int width = 16, height = 16;
  int xorigin = 0, yorigin = 0;
  // Inclusive pixel bounds of the mask in sprite pixels.
  int bboxLeft = 0, bboxTop = 0, bboxRight = 15, bboxBottom = 15;
  MaskKind mask = MaskKind::Rectangle;
  int border = 1;  // the band of a frame mask, in sprite pixels
  std::string sheet;      // path of the PNG sheet relative to the data folder; may be empty
  bool placeholder = true;  // no real sheet was loaded (a generated one may show)
  bool generated = false;   // the pixels are the build's generated placeholder art
  uint32_t colour = 0;      // placeholder colour (0xBBGGRR), derived from the name
  // Precise masks, one per frame (or one shared), width*height bytes, 1 = solid.
  std::vector<std::vector<uint8_t>> masks;

  bool solidAt(int frame, int px, int py) const;
};

class Sprites {
 public:
  Sprites();
  ~Sprites();
  Sprites(const Sprites&) = delete;
  Sprites& operator=(const Sprites&) = delete;

  // The folder of the build's generated sheets (NAME.png); empty for none.
  void setGeneratedDir(const std::string& dir) { generatedDir_ = dir; }

  // Reads a manifest (JSON). `dataDir` is where sheet paths are resolved.
  // A missing or corrupt manifest logs one line and leaves the registry as is.
  bool loadManifest(const std::string& path, const std::string& dataDir);

  // The index of a sprite by name; -1 for an unknown name.
  SpriteIndex find(const std::string& name) const;
  // The index of a sprite by name; an unknown name is logged once and gets a
  // 16 x 16 placeholder, so that game logic keeps working.
  SpriteIndex get(const std::string& name);
  // Adds a sprite made at run time (a copy of the screen, a surface).
  SpriteIndex add(SpriteInfo info, SDL_Surface* pixels);

  bool valid(SpriteIndex s) const { return s >= 0 && s < static_cast<int>(infos_.size()); }
  const SpriteInfo& info(SpriteIndex s) const { return infos_.at(static_cast<size_t>(s)); }
  SpriteInfo& mutableInfo(SpriteIndex s) { return infos_.at(static_cast<size_t>(s)); }
  int count() const { return static_cast<int>(infos_.size()); }
  std::vector<std::string> names() const;

  // The sheet's pixels (RGBA32), or null for a placeholder. Loaded on first use.
  SDL_Surface* sheet(SpriteIndex s);
  // Frees the pixels of a sheet read from a file, which the next `sheet`
  // reads again; the pixels of a sprite made at run time stay.
  void releaseSheet(SpriteIndex s);

 private:
  SpriteIndex insert(SpriteInfo info);
  void loadSheet(SpriteIndex s);
  SDL_Surface* loadGenerated(const SpriteInfo& info) const;

  std::vector<SpriteInfo> infos_;
  std::vector<SDL_Surface*> sheets_;
  std::vector<bool> sheetTried_;
  std::vector<bool> madeAtRunTime_;
  std::unordered_map<std::string, SpriteIndex> byName_;
  std::string dataDir_;
  std::string generatedDir_;
};

// A stable colour for a placeholder, from its name.
uint32_t placeholderColour(const std::string& name);

}  // namespace engine
