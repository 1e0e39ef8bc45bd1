// The sprite manifest against its users: every sprite that the game's code
// asks for by name is in data/sprites.json, and every entry there is asked
// for by some source or room file, except those marked "planned": sprites
// that code still to be written will use. A planned entry that is in fact
// used fails too, so the mark goes when the code lands.
#include <gtest/gtest.h>

#include "engine/room/room_data.hpp"
#include "frame/tables/data_tables.hpp"
#include "rooms/table/room_table.hpp"
#include "tests/game/content/content_files.hpp"

namespace korvanith {
namespace {

using namespace content_test;

std::set<std::string> spritesInRooms() {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(roomsDir())) {
    if (entry.path().extension() != ".room") continue;
    std::string text;
    if (!engine::readWholeFile(entry.path(), text)) continue;
    std::vector<std::string> errors;  // the room test reports these
    const auto room = engine::parseRoom(text, entry.path().string(), errors);
    for (const auto& bg : room.backgrounds) found.insert(bg.sprite);
    for (const auto& layer : room.tileLayers)
      for (const auto& tile : layer.tiles) found.insert(tile.sprite);
  }
  return found;
}

TEST(SpriteManifest, EntriesAreWellFormed) {
  std::string error;
  const auto sprites = loadManifest(error);
  ASSERT_TRUE(error.empty()) << error;
  for (auto it = sprites.begin(); it != sprites.end(); ++it) {
    const auto& s = it.value();
    const std::string at = "data/sprites.json: " + it.key() + ": ";
    ASSERT_TRUE(s.is_object()) << at << "not an object";
    EXPECT_GE(s.value("frames", 0), 1) << at << "frames";
    const auto size = s.value("size", nlohmann::json::array());
    ASSERT_TRUE(size.is_array() && size.size() == 2) << at << "size needs [w, h]";
    const int w = size[0].get<int>(), h = size[1].get<int>();
    EXPECT_TRUE(w > 0 && h > 0) << at << "size";
    if (s.contains("bbox")) {
      const auto b = s["bbox"];
      ASSERT_TRUE(b.is_array() && b.size() == 4) << at << "bbox needs [l, t, r, b]";
      EXPECT_TRUE(b[0].get<int>() >= 0 && b[1].get<int>() >= 0 && b[0].get<int>() <= b[2].get<int>() &&
                  b[1].get<int>() <= b[3].get<int>() && b[2].get<int>() < w && b[3].get<int>() < h)
          << at << "bbox outside the sprite";
    }
    const std::string mask = s.value("mask", std::string("rect"));
    EXPECT_TRUE(mask == "rect" || mask == "precise" || mask == "frame") << at << "mask is rect, precise or frame";
    if (s.contains("border")) {
      EXPECT_TRUE(mask == "frame" && s["border"].is_number_integer() && s["border"].get<int>() >= 1)
          << at << "a border (whole pixels, 1 or more) belongs to a frame mask";
    }
  }
}

TEST(SpriteManifest, CoversEverySpriteTheGameNamesAndNoMore) {
  std::string error;
  const auto sprites = loadManifest(error);
  ASSERT_TRUE(error.empty()) << error;
  const auto names = manifestNames(sprites);
  auto inSources = namesInSources("(?:spr_|IMAGE_)[A-Za-z0-9_]+");
  // The room tables name the sprites of their rows.
  for (const std::string& problem : reloadDataTables(KORVANITH_DATA_DIR)) ADD_FAILURE() << problem;
  for (const RoomTable* table : roomTables())
    for (const auto& [sprite, place] : table->spriteNames()) inSources.emplace(sprite, place);
  const auto inRooms = spritesInRooms();
  for (const auto& [sprite, place] : inSources)
    EXPECT_TRUE(names.count(sprite)) << place << ": " << sprite << " is not in data/sprites.json";
  for (auto it = sprites.begin(); it != sprites.end(); ++it) {
    const std::string& sprite = it.key();
    const bool used = inSources.count(sprite) || inRooms.count(sprite);
    if (it.value().value("planned", false))
      EXPECT_FALSE(used) << "data/sprites.json: " << sprite << " is used now: drop its \"planned\" mark";
    else
      EXPECT_TRUE(used) << "data/sprites.json: " << sprite << " is used by no source or room file";
  }
}

}  // namespace
}  // namespace korvanith
