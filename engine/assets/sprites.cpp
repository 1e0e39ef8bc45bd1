/*
 * Turns a JSON manifest into a table of sprites and supplies their pixels and collision tests.
 * Each sprite has one index, which selects its entry in four parallel vectors: info, surface,
 * "already tried" flag and "made at run time" flag. Loading the manifest fills in the infos and
 * reads sheets at once only for sprites with precise masks; other sheets wait for the first
 * request for their pixels. If a sheet cannot be used, a generated picture may stand in, or there
 * is no surface at all, and collision then falls back to the bounding box.
 */
#include "engine/assets/sprites.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

#include "engine/core/log.hpp"
#include "engine/files/json_text.hpp"

namespace engine {

// The bounding box is tested first for every mask kind, so a precise mask can only remove pixels
// from the box, not add any outside it.
bool SpriteInfo::solidAt(int frame, int px, int py) const {
  if (px < bboxLeft || px > bboxRight || py < bboxTop || py > bboxBottom) return false;
  // With a box from 0 to 15 and a border of 2, columns 0, 1, 14 and 15 are solid over the box's
  // full height, while column 7 is solid only in rows 0, 1, 14 and 15.
  if (mask == MaskKind::Frame)
    return px < bboxLeft + border || px > bboxRight - border || py < bboxTop + border || py > bboxBottom - border;
  // A precise sprite whose sheet gave no masks collides as its whole box.
  if (mask == MaskKind::Rectangle || masks.empty()) return true;
  // The remainder lets one shared mask serve every frame and wraps frame numbers past the end:
  // frame 5 of 4 masks reads mask 1.
  const auto& m = masks[static_cast<size_t>(frame) % masks.size()];
  // The manifest may give a box larger than the sprite, so a point inside the box can still lie
  // outside the mask's width * height bytes.
  if (px < 0 || py < 0 || px >= width || py >= height) return false;
  return m[static_cast<size_t>(py * width + px)] != 0;
}

// Each channel is 96 plus at most 159 (0x9f), so it stays within 96 to 255 and cannot spill into
// its neighbour. The result is therefore not 0, the value that `insert` takes to mean no colour
// was chosen.
uint32_t placeholderColour(const std::string& name) {
  // FNV-1a, then kept bright enough to read on black.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  uint32_t r = 96 + (h & 0x9f), g = 96 + ((h >> 8) & 0x9f), b = 96 + ((h >> 16) & 0x9f);
  return (b << 16) | (g << 8) | r;
}

Sprites::Sprites() = default;
Sprites::~Sprites() {
  for (SDL_Surface* s : sheets_)
    if (s) SDL_FreeSurface(s);
}

// A name that is already known keeps its index, so indices handed out earlier still find the
// sprite; only its info is replaced.
SpriteIndex Sprites::insert(SpriteInfo info) {
  auto it = byName_.find(info.name);
  if (it != byName_.end()) {
    infos_[static_cast<size_t>(it->second)] = std::move(info);
    return it->second;
  }
  SpriteIndex idx = static_cast<SpriteIndex>(infos_.size());
  if (info.colour == 0) info.colour = placeholderColour(info.name);
  // The name has to be read before `info` is moved from on the next line. The four vectors must
  // grow together, since one index is used for all of them.
  byName_[info.name] = idx;
  infos_.push_back(std::move(info));
  sheets_.push_back(nullptr);
  sheetTried_.push_back(false);
  madeAtRunTime_.push_back(false);
  return idx;
}

// Falls back for each element by itself: a size of [32] gives width 32 and the fallback height of
// 16. A fractional number is cut to its whole part.
static int intAt(const nlohmann::json* a, size_t i, int fallback) {
  return (a && a->is_array() && a->size() > i && (*a)[i].is_number()) ? (*a)[i].get<int>() : fallback;
}

// The member `key` of an entry, or null.
static const nlohmann::json* memberOf(const nlohmann::json& e, const char* key) {
  const auto found = e.find(key);
  return found == e.end() ? nullptr : &*found;
}

// The sheets standing in the data folder's sprites/, listed once rather than
// tried one open at a time for each of the manifest's entries.
static std::unordered_set<std::string> sheetsIn(const std::string& dataDir) {
  std::unordered_set<std::string> names;
  // With the error code a missing folder gives an empty set instead of an exception.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(std::filesystem::path(dataDir) / "sprites", ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_regular_file(ec)) names.insert(it->path().filename().string());
  return names;
}

bool Sprites::loadManifest(const std::string& path, const std::string& dataDir) {
  // Set before the entries are read, because precise sprites load their sheets inside the loop
  // below. Sheets loaded later use it too.
  dataDir_ = dataDir;
  std::ifstream in(path);
  if (!in) {
    logLine("sprites: manifest not found: " + path);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json doc = parseJsonDocument(text.str(), path);
  if (doc.is_discarded() || !doc.is_object()) {
    logLine("sprites: manifest is not valid JSON: " + path);
    return false;
  }
  // The entries may sit under a "sprites" member or be the document itself.
  const nlohmann::json& list = doc.contains("sprites") ? doc["sprites"] : doc;
  const std::unordered_set<std::string> sheets = sheetsIn(dataDir_);
  for (auto it = list.begin(); it != list.end(); ++it) {
    const nlohmann::json& e = it.value();
    if (!e.is_object()) {
      logLine("sprites: entry " + it.key() + " is not an object; skipped");
      continue;
    }
    SpriteInfo info;
    info.name = it.key();
    info.frames = std::max(1, e.value("frames", 1));
    const nlohmann::json* size = memberOf(e, "size");
    info.width = std::max(1, intAt(size, 0, 16));
    info.height = std::max(1, intAt(size, 1, 16));
    const nlohmann::json* origin = memberOf(e, "origin");
    info.xorigin = intAt(origin, 0, 0);
    info.yorigin = intAt(origin, 1, 0);
    const nlohmann::json* bbox = memberOf(e, "bbox");
    info.bboxLeft = intAt(bbox, 0, 0);
    info.bboxTop = intAt(bbox, 1, 0);
    // The bounds are inclusive, so the default box of a sprite 32 wide ends at column 31.
    info.bboxRight = intAt(bbox, 2, info.width - 1);
    info.bboxBottom = intAt(bbox, 3, info.height - 1);
    const std::string mask = e.value("mask", std::string("rect"));
    info.mask = mask == "precise" ? MaskKind::Precise : mask == "frame" ? MaskKind::Frame : MaskKind::Rectangle;
    if (mask != "rect" && mask != "precise" && mask != "frame")
      logLine("sprites: entry " + info.name + " has an unknown mask \"" + mask + "\"; its bounding box is used");
    const auto border = e.find("border");
    if (border != e.end() && !border->is_number_integer())
      logLine("sprites: entry " + info.name + " has a border that is no whole number; 1 is used");
    else if (border != e.end())
      info.border = std::max(1, border->get<int>());
    info.sheet = e.value("sheet", std::string());
    if (info.sheet.empty()) {
      // A sheet named after the sprite is picked up without a manifest change.
      if (sheets.count(info.name + ".png")) info.sheet = "sprites/" + info.name + ".png";
    }
    // Tested after the lookup by name, so it covers both ways a path is set. A refused sheet
    // leaves the sprite in the registry as a placeholder.
    if (info.sheet.find("..") != std::string::npos || (!info.sheet.empty() && info.sheet[0] == '/')) {
      logLine("sprites: sheet path of " + info.name + " refused: " + info.sheet);
      info.sheet.clear();
    }
    // `info` is moved away here; from now on the entry must be reached through its index.
    SpriteIndex idx = insert(std::move(info));
    // Precise masks need the pixels now, for collisions in headless runs.
    if (infos_[static_cast<size_t>(idx)].mask == MaskKind::Precise) loadSheet(idx);
  }
  return true;
}

SpriteIndex Sprites::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? kNoSprite : it->second;
}

// The placeholder is registered under the name, so the next call finds it and returns the same
// index.
SpriteIndex Sprites::get(const std::string& name) {
  SpriteIndex s = find(name);
  if (s != kNoSprite) return s;
  logOnce("sprite:" + name, "sprites: unknown sprite " + name + "; using a placeholder");
  SpriteInfo info;
  info.name = name;
  return insert(std::move(info));
}

// The pixels are converted into a new surface that the registry owns; the caller's surface is not
// freed. Marking the sheet as tried keeps `sheet` from searching for a file.
SpriteIndex Sprites::add(SpriteInfo info, SDL_Surface* pixels) {
  SpriteIndex s = insert(std::move(info));
  if (pixels) {
    if (sheets_[static_cast<size_t>(s)]) SDL_FreeSurface(sheets_[static_cast<size_t>(s)]);
    sheets_[static_cast<size_t>(s)] = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
    infos_[static_cast<size_t>(s)].placeholder = false;
  }
  sheetTried_[static_cast<size_t>(s)] = true;
  madeAtRunTime_[static_cast<size_t>(s)] = true;
  return s;
}

std::vector<std::string> Sprites::names() const {
  std::vector<std::string> out;
  out.reserve(infos_.size());
  for (const auto& i : infos_) out.push_back(i.name);
  return out;
}

// The surface stays owned by the registry, so the pointer is good only until the sheet is released
// or replaced, or the registry is destroyed.
SDL_Surface* Sprites::sheet(SpriteIndex s) {
  if (!valid(s)) return nullptr;
  if (!sheetTried_[static_cast<size_t>(s)]) loadSheet(s);
  return sheets_[static_cast<size_t>(s)];
}

void Sprites::releaseSheet(SpriteIndex s) {
  if (!valid(s)) return;
  const size_t i = static_cast<size_t>(s);
  // A sprite with no sheet has nothing to free, and is not looked for again.
  if (madeAtRunTime_[i] || !sheets_[i]) return;
  SDL_FreeSurface(sheets_[i]);
  sheets_[i] = nullptr;
  // Only the pixels go: clearing this flag lets `sheet` read the file again, while size, masks and
  // index stay.
  sheetTried_[i] = false;
}

void Sprites::loadSheet(SpriteIndex s) {
  const size_t i = static_cast<size_t>(s);
  // Set before anything can fail, so an unreadable sheet is not opened again on every request.
  sheetTried_[i] = true;
  SpriteInfo& info = infos_[i];
  if (info.sheet.empty()) {
    sheets_[i] = loadGenerated(info);
    info.generated = sheets_[i] != nullptr;
    return;
  }
  std::string full = dataDir_ + "/" + info.sheet;
  SDL_Surface* raw = IMG_Load(full.c_str());
  if (!raw) {
    logOnce("sheet:" + info.name, "sprites: sheet of " + info.name + " not readable (" + full + "); using a placeholder");
    sheets_[i] = loadGenerated(info);
    info.generated = sheets_[i] != nullptr;
    return;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return;
  // A larger sheet is accepted and its surplus ignored: 4 frames of 16 x 16 need at least 64 x 16
  // pixels.
  if (rgba->w < info.width * info.frames || rgba->h < info.height) {
    logOnce("sheetsize:" + info.name, "sprites: sheet of " + info.name + " is smaller than its frames; using a placeholder");
    SDL_FreeSurface(rgba);
    return;
  }
  sheets_[i] = rgba;
  info.placeholder = false;
  // A sheet read again after a release has its masks already.
  if (info.mask == MaskKind::Precise && info.masks.size() != static_cast<size_t>(info.frames)) {
    info.masks.assign(static_cast<size_t>(info.frames),
                      std::vector<uint8_t>(static_cast<size_t>(info.width * info.height), 0));
    SDL_LockSurface(rgba);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    for (int f = 0; f < info.frames; ++f)
      for (int y = 0; y < info.height; ++y)
        for (int x = 0; x < info.width; ++x) {
          // Rows are `pitch` bytes apart, which may be more than four bytes per pixel of width. In
          // frame 2 of a sprite 16 wide, x = 3 is pixel 35 of its row, so its alpha is byte 143.
          const uint8_t* p = px + y * rgba->pitch + (f * info.width + x) * 4;
          // Any alpha above 0 counts as solid, even a faint edge.
          info.masks[static_cast<size_t>(f)][static_cast<size_t>(y * info.width + x)] = p[3] > 0 ? 1 : 0;
        }
    SDL_UnlockSurface(rgba);
  }
}

// Leaves the info untouched; `loadSheet` sets `generated` from the result, and `placeholder` stays
// true because these pixels are no real sheet.
SDL_Surface* Sprites::loadGenerated(const SpriteInfo& info) const {
  if (generatedDir_.empty()) return nullptr;
  const std::string full = generatedDir_ + "/" + info.name + ".png";
  // Having no generated picture is an ordinary case, so it returns without a log line.
  std::ifstream probe(full);
  if (!probe) return nullptr;
  SDL_Surface* raw = IMG_Load(full.c_str());
  if (!raw) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  // A sheet drawn for another manifest (another size or frame count) is not this sprite's.
  if (rgba && (rgba->w != info.width * info.frames || rgba->h != info.height)) {
    logOnce("generated:" + info.name, "sprites: generated sheet of " + info.name + " does not fit its entry; using a box");
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  return rgba;
}

}  // namespace engine
