/*
 * Start-up and restart helpers that act on the current game and do nothing when there is none, or
 * when the graphics or audio they need is absent. The Switch pause and resume work as a pair
 * driven from outside: one reacts to a system event, the other is called later and keeps no memory
 * of the first.
 */
#include "frame/startup/startup_scripts.hpp"

#include "engine/audio/audio.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/startup/platform_queries.hpp"

namespace korvanith {
namespace {
engine::Game* game() { return engine::Game::hasCurrent() ? &engine::Game::current() : nullptr; }
}  // namespace

std::vector<std::string> scr_texture_groups() {
  if (scr_is_switch_os()) return {"Default", "ConsoleSwitch", "Console"};
  if (is_playstation()) return {"Default", "ConsolePS4", "Console"};
  return {"Default", "ConsolePS4"};
}

void scr_prefetch_textures() {
  engine::Game* g = game();
  if (!g || !g->graphics()) return;
  // Every sprite of this build belongs to the groups every platform loads,
  // so the whole registry is named; the drawing layer makes each texture when
  // it is first drawn, so this holds nothing in memory.
  std::vector<engine::SpriteIndex> all;
  for (engine::SpriteIndex s = 0; s < g->sprites().count(); ++s) all.push_back(s);
  g->graphics()->prefetch(all);
}

void scr_load_audio() {
  engine::Game* g = game();
  if (!g || !g->audio()) return;
  for (int group : {kAudioGroupEffects, kAudioGroupMusic})
    if (!g->audio()->groupLoaded(group)) g->audio()->loadGroup(group);
}

void game_restart_true() {
  engine::Game* g = game();
  if (!g) return;
  snd_free_all();
  g->restart();
}

engine::ValueMap dsmapToStruct(const engine::ValueMap& map) { return map; }

void switch_asyncPause(const engine::ValueMap& systemEvent) {
  if (!scr_is_switch_os()) return;
  const engine::ValueMap record = dsmapToStruct(systemEvent);
  show_debug_message_concat(record.size());
  // A missing key reads as an empty text and matches none of the names below, so an incomplete
  // event pauses nothing. For example, "focus state changed" pauses with "out_focus" and is
  // ignored with another focus state.
  const std::string type = engine::stringOr(record, "event_type", "");
  const bool padChange = type == "gamepad lost" || type == "gamepad discovered";
  const bool outOfFocus = type == "focus state changed" && engine::stringOr(record, "focus_state", "") == "out_focus";
  engine::Game* g = game();
  if ((padChange || outOfFocus) && g && g->audio()) g->audio()->pauseAll();
}

void switch_asyncResume() {
  engine::Game* g = game();
  // This runs whether or not switch_asyncPause stopped anything, so a caller that wants its own
  // pause to last must not call it.
  if (scr_is_switch_os() && g && g->audio()) g->audio()->resumeAll();
}

void scr_debug_save_trophies() {}
void scr_debug_load_trophies() {}
void scr_debug_print(const std::string&) {}
void macros() {}

}  // namespace korvanith
