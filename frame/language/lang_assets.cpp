/*
 * Fills and reads the maps from an asset's English name to the version for one language. Both maps
 * are keyed by the English name in either language, so callers ask the same way whatever is
 * active. Sprites are resolved to indices when the map is built, sounds stay names.
 */
#include "frame/language/lang_assets.hpp"

#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"

namespace korvanith {

void buildSpriteAndSoundMaps(const std::string& lang) {
  LocalizationState& l = localization();
  const bool ja = lang == "ja";
  // Without a game the sprite entries all become kNoSprite, while the sound entries are still
  // filled.
  engine::Sprites* sprites = engine::Game::hasCurrent() ? &engine::Game::current().sprites() : nullptr;
  for (const LangAsset& a : kLangSprites)
    l.plimt_sprite_map[a.name] = sprites ? sprites->get(ja ? a.japanese : a.name) : engine::kNoSprite;
  for (const LangAsset& a : kLangSounds) l.plimt_sound_map[a.name] = ja ? a.japanese : a.name;
}

engine::SpriteIndex scr_zq_get_sprite(const std::string& name) {
  ensureLocalization();
  const auto& map = localization().plimt_sprite_map;
  const auto it = map.find(name);
  return it == map.end() ? engine::kNoSprite : it->second;
}

SoundRef scr_zq_get_sound(const std::string& name) {
  ensureLocalization();
  const auto& map = localization().plimt_sound_map;
  const auto it = map.find(name);
  // A name outside the table gives an empty reference, not the sound of that name.
  return it == map.end() ? SoundRef{} : SoundRef(it->second);
}

}  // namespace korvanith
