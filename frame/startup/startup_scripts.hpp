#pragma once
// Small scripts of the start-up: texture prefetching, the audio groups, the
// restart, the Switch audio pause and the debug stubs.
#include <string>
#include <vector>

#include "engine/core/value.hpp"

namespace korvanith {

inline constexpr int kAudioGroupMusic = 0;
inline constexpr int kAudioGroupEffects = 1;

// The texture groups of the running platform.
std::vector<std::string> scr_texture_groups();
// Prefetches the textures of those groups.
void scr_prefetch_textures();
// Starts loading the sound effects (group 1) and then group 0, each only if
// not loaded yet; the loads finish in the background.
void scr_load_audio();
// Frees every music stream and restarts the game.
void game_restart_true();
// A record of the map's keys and values.
engine::ValueMap dsmapToStruct(const engine::ValueMap& map);
// The Switch pauses all sound while a pad is lost or found or the game is
// out of focus, and resumes it after drawing.
void switch_asyncPause(const engine::ValueMap& systemEvent);
void switch_asyncResume();

// Debug stubs: nothing in this chapter turns debugging on.
void scr_debug_save_trophies();
void scr_debug_load_trophies();
void scr_debug_print(const std::string& text);
template <typename... Args>
void show_debug_message_concat(const Args&...) {}
void macros();

}  // namespace korvanith
