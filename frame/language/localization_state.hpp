#pragma once
// The localization layer's globals: the active language, the language map
// and the per-language font, sprite and sound maps. They live beside the game
// state (not in it) because only this layer writes them; like the game state
// they are reset by the boot of each new game and kept across a restart.
#include <filesystem>
#include <map>
#include <string>

#include "engine/assets/sprites.hpp"
#include "frame/language/lang_map.hpp"

namespace korvanith {

struct LocalizationState {
  std::string lang = "en";       // the active language, "en" or "ja"
  std::string lang_loaded;       // the language whose maps are built; "" before the first build
  LangMap lang_map;              // text key -> text, "date" included
  std::map<std::string, int> font_map;          // font key -> font id of the active language
  std::map<std::string, engine::SpriteIndex> plimt_sprite_map;  // sprite name -> this language's version
  std::map<std::string, std::string> plimt_sound_map;           // sound name -> this language's version
  std::string plimt_font;           // the font key last set for drawing
  std::string plimt_last_get_font;  // the font key last looked up; "" after each rebuild
};

LocalizationState& localization();
// A fresh layer, as before the first language set-up (the boot calls it).
void resetLocalization();

// Runs the language set-up when nothing has run it yet in this game, so
// that a text, font or sprite asked for before the start-up's set-up (by a
// test, or a room entered directly) is the real one.
void ensureLocalization();

// The running game's data folder (lang/, data/), where the shipped language
// files and the font manifest are read from.
std::filesystem::path localizationDataFolder();

}  // namespace korvanith
