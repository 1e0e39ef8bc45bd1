/*
 * Removes from a room the tile artwork meant for other languages. On creation the object matches
 * each tile layer to the name in the room's metadata, hides the layer if that name is marked for
 * another language, and otherwise drops single tiles whose sprite is so marked. Unmarked names
 * belong to every language and stay.
 */
#include "frame/language/lang_helper.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization_state.hpp"

namespace korvanith {
namespace {

constexpr const char* kMark = "_lang_";
constexpr const char* kLayerMeta = "layer_";

// The names the room file gives its tile layers, by depth.
std::map<double, std::string> layerNames(engine::Game& game) {
  std::map<double, std::string> names;
  std::vector<std::string> errors;  // the room loader has reported these already
  const engine::RoomData data = game.loadRoomData(game.roomIndex(), errors);
  for (const auto& [key, value] : data.meta) {
    // rfind with position 0 tests for the prefix only, without searching the rest of the key.
    if (key.rfind(kLayerMeta, 0) != 0) continue;
    try {
      std::size_t used = 0;
      const std::string depth = key.substr(std::char_traits<char>::length(kLayerMeta));
      const double d = std::stod(depth, &used);
      // stod stops at the first character it cannot read, so "100x" is caught by this length
      // check; text with no number at all throws. Both end in the log line below.
      if (used == depth.size()) {
        names[d] = value;
        continue;
      }
    } catch (const std::exception&) {
    }
    engine::logOnce("lang-helper-meta-" + data.name + key,
                    "obj_zq_lang_helper: " + data.name + ": \"meta " + key + "\" names no layer depth; ignored");
  }
  return names;
}

bool otherLanguage(const std::string& name, const std::string& lang) {
  const auto mark = langMarkOf(name);
  return mark && *mark != lang;
}

}  // namespace

// In "bg_lang_ja_1" the mark starts at 2 and the letters at 8, and the length of 12 just suffices,
// giving "ja". The shorter "bg_lang_ja" counts as unmarked.
std::optional<std::string> langMarkOf(const std::string& name) {
  const std::size_t at = name.find(kMark);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t letters = at + std::char_traits<char>::length(kMark);
  // The two letters and at least two characters after them.
  if (name.size() < letters + 4) return std::nullopt;
  return name.substr(letters, 2);
}

void obj_zq_lang_helper::onCreate() {
  engine::Game& g = game();
  const std::string& lang = localization().lang;
  const auto names = layerNames(g);
  for (engine::TileLayer& layer : g.room().tileLayers) {
    std::string name;
    // A layer whose depth has no entry keeps an empty name, which carries no mark, so its tiles
    // are still checked one by one.
    for (const auto& [layerDepth, n] : names)
      if (engine::req(layerDepth, layer.depth)) name = n;
    if (otherLanguage(name, lang)) {
      layer.visible = false;
      continue;
    }
    // Erased tiles are gone from the loaded room, unlike a hidden layer, which keeps its tiles.
    std::erase_if(layer.tiles, [&](const engine::Tile& t) { return otherLanguage(t.spec.sprite, lang); });
  }
}

ENGINE_REGISTER_OBJECT(obj_zq_lang_helper);

}  // namespace korvanith
