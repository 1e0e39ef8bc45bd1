// The build's art step and the runtime's use of its sheets: one PNG per
// sprite, rewritten only when its bytes change, stale ones removed; the
// runtime shows a generated sheet only where no real one exists, only when it
// fits the entry, and never makes collision masks from it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/art/art_draw.hpp"
#include "engine/assets/art/art_generator.hpp"
#include "engine/assets/sprites.hpp"
#include "engine/core/log.hpp"
#include "tests/engine/gfx/gfx_test_support.hpp"

namespace engine::art {
namespace {

namespace fs = std::filesystem;

// The drawing tests' temporary data folder and captured log.
class ArtGenerator : public gfx_test::GfxFixture {
 protected:
  // The members are pasted inside the "sprites" object, so callers pass comma-separated pairs
  // without outer braces. Each call replaces the whole file, which is how a test makes a sprite
  // leave or change. The stream is a temporary, closed at the end of the statement, so a
  // generateSheets call that follows reads complete text.
  void writeManifest(const std::string& members) {
    std::ofstream(dir_ / "sprites.json") << "{\"sprites\": {" << members << "}}";
  }
  std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// There is no trailing comma, so load() can append more members after one of its own. spr_walker
// comes first both as written and in sorted key order; the first test relies on this when it
// compares the walker's PNG with m.entries[0].
constexpr const char* kTwo =
    R"("spr_walker": {"frames": 4, "size": [19, 38], "role": "character", "who": "w", "facing": "down"},
       "spr_wall": {"size": [20, 20], "role": "wall"})";

TEST_F(ArtGenerator, WritesOneSheetPerSpriteAndOnlyWhatChanged) {
  writeManifest(kTwo);
  const fs::path out = dir_ / "art";
  GenerateResult r = generateSheets(dir_ / "sprites.json", out);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.written, 2);
  EXPECT_TRUE(r.warnings.empty());

  // The file holds the drawn sheet, frames side by side.
  SDL_Surface* s = IMG_Load((out / "spr_walker.png").string().c_str());
  ASSERT_NE(s, nullptr);
  // RGBA32 names a byte order, not a packed integer, so p[0] to p[3] below are red, green, blue
  // and alpha on any machine, whatever format the PNG was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  ASSERT_NE(rgba, nullptr);
  // Four frames of 19 pixels give a sheet 76 pixels wide and one frame high.
  EXPECT_EQ(rgba->w, 19 * 4);
  EXPECT_EQ(rgba->h, 38);
  std::vector<std::string> errors;
  const auto doc = nlohmann::json::parse(read(dir_ / "sprites.json"));
  const ArtManifest m = readArtManifest(doc, errors);
  // The expected picture is drawn afresh from the same manifest instead of being stored, so a
  // change in drawing style does not break this test; only a difference between file and drawing
  // does.
  const Pixmap drawn = drawSheet(m.entries[0], m.palette);
  SDL_LockSurface(rgba);
  const auto* px = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x) {
      // Rows are stepped by pitch, which counts bytes and may be more than w * 4.
      const uint8_t* p = px + y * rgba->pitch + x * 4;
      // ASSERT stops at the first wrong pixel, where EXPECT could report up to 76 * 38 = 2888 of
      // them.
      ASSERT_EQ((Rgba{p[0], p[1], p[2], p[3]}), drawn.at(x, y)) << "at " << x << ", " << y;
    }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);

  // Neither the manifest nor the folder has changed since the first run, so both sheets must count
  // as unchanged.
  r = generateSheets(dir_ / "sprites.json", out);
  EXPECT_EQ(r.written, 0);
  EXPECT_EQ(r.unchanged, 2);
}

TEST_F(ArtGenerator, RemovesSheetsOfSpritesThatLeftAndKeepsOtherFiles) {
  writeManifest(kTwo);
  const fs::path out = dir_ / "art";
  ASSERT_TRUE(generateSheets(dir_ / "sprites.json", out).ok());
  std::ofstream(out / "notes.txt") << "kept";
  writeManifest(R"("spr_wall": {"size": [20, 20], "role": "wall"})");
  // spr_wall has the same entry as before, so only the walker's sheet is stale.
  const GenerateResult r = generateSheets(dir_ / "sprites.json", out);
  EXPECT_EQ(r.removed, 1);
  EXPECT_FALSE(fs::exists(out / "spr_walker.png"));
  EXPECT_TRUE(fs::exists(out / "spr_wall.png"));
  EXPECT_TRUE(fs::exists(out / "notes.txt"));
}

TEST_F(ArtGenerator, NamesThatWouldLeaveTheFolderAreSkipped) {
  writeManifest(R"("../escape": {"size": [4, 4], "role": "prop"}, "spr_ok": {"size": [4, 4], "role": "prop"})");
  const GenerateResult r = generateSheets(dir_ / "sprites.json", dir_ / "art");
  // A refused name costs a warning, not the build: the result stays ok and the other sprite is
  // written.
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.written, 1);
  ASSERT_EQ(r.warnings.size(), 1u);
  // "../escape" joined to the art folder would land here, one level up.
  EXPECT_FALSE(fs::exists(dir_ / "escape.png"));
}

TEST_F(ArtGenerator, AMissingOrBrokenManifestIsAnError) {
  EXPECT_FALSE(generateSheets(dir_ / "none.json", dir_ / "art").ok());
  // The text ends where a value should follow, so the file exists but does not parse, unlike
  // none.json above.
  std::ofstream(dir_ / "sprites.json") << "{\"sprites\": ";
  EXPECT_FALSE(generateSheets(dir_ / "sprites.json", dir_ / "art").ok());
}

class GeneratedSheets : public ArtGenerator {
 protected:
  // Sheets are generated from a first manifest, then the manifest is rewritten without generating
  // again, so art and entries can disagree. The function returns void because ASSERT_TRUE needs
  // that.
  void load() {
    writeManifest(std::string(kTwo) + R"(,
       "spr_real": {"size": [4, 4], "role": "prop"},
       "spr_resized": {"size": [30, 30], "role": "prop"},
       "spr_mask": {"size": [16, 16], "role": "soul", "mask": "precise"})");
    ASSERT_TRUE(generateSheets(dir_ / "sprites.json", dir_ / "art").ok());
    // A real sheet for one sprite, and a manifest whose entry has grown since the art was drawn.
    fs::copy_file(dir_ / "art" / "spr_real.png", dir_ / "sprites" / "spr_real.png");
    // Only spr_resized differs from the first manifest: its entry is now 32 wide while its PNG is
    // still 30.
    writeManifest(std::string(kTwo) + R"(,
       "spr_real": {"size": [4, 4], "role": "prop"},
       "spr_resized": {"size": [32, 30], "role": "prop"},
       "spr_mask": {"size": [16, 16], "role": "soul", "mask": "precise"})");
    sprites_.setGeneratedDir((dir_ / "art").string());
    ASSERT_TRUE(sprites_.loadManifest((dir_ / "sprites.json").string(), dir_.string()));
  }
};

TEST_F(GeneratedSheets, ShowWhereNoRealSheetExists) {
  load();
  const SpriteIndex walker = sprites_.find("spr_walker");
  ASSERT_NE(sprites_.sheet(walker), nullptr);
  EXPECT_TRUE(sprites_.info(walker).generated);
  EXPECT_TRUE(sprites_.info(walker).placeholder) << "still placeholder art";

  const SpriteIndex real = sprites_.find("spr_real");
  ASSERT_NE(sprites_.sheet(real), nullptr);
  EXPECT_FALSE(sprites_.info(real).generated);
  EXPECT_FALSE(sprites_.info(real).placeholder);
}

TEST_F(GeneratedSheets, ThatDoNotFitTheirEntryAreLeftOut) {
  load();
  const SpriteIndex s = sprites_.find("spr_resized");
  // A misfit leaves no sheet at all; it is not stretched or cropped to the entry.
  EXPECT_EQ(sprites_.sheet(s), nullptr);
  EXPECT_FALSE(sprites_.info(s).generated);
  ASSERT_FALSE(log_.empty());
  EXPECT_NE(log_.back().find("spr_resized"), std::string::npos) << log_.back();
}

TEST_F(GeneratedSheets, MakeNoCollisionMasks) {
  load();
  const SpriteInfo& info = sprites_.info(sprites_.find("spr_mask"));
  // The entry asks for a "precise" mask, yet none is made, because the only sheet it has is a
  // generated one.
  EXPECT_TRUE(info.masks.empty());
  // The heart's corners are clear in the picture, yet the box is solid.
  EXPECT_TRUE(info.solidAt(0, 0, 0));
  // Pixel 15, 15 is the last of the 16 by 16 box, so two opposite corners are tested.
  EXPECT_TRUE(info.solidAt(0, 15, 15));
}

TEST_F(GeneratedSheets, AreNotLookedForWithoutAFolder) {
  writeManifest(kTwo);
  // The art folder is filled here, but setGeneratedDir is not called, so the missing sheet comes
  // from the setting and not from missing files.
  ASSERT_TRUE(generateSheets(dir_ / "sprites.json", dir_ / "art").ok());
  ASSERT_TRUE(sprites_.loadManifest((dir_ / "sprites.json").string(), dir_.string()));
  EXPECT_EQ(sprites_.sheet(sprites_.find("spr_walker")), nullptr);
}

}  // namespace
}  // namespace engine::art
