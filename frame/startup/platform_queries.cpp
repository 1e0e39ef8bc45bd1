/*
 * Answers platform questions by asking the current game's platform anew on each call. The Steam
 * Deck answer alone is stored, in the game state, so resetGameState clears it.
 */
#include "frame/startup/platform_queries.hpp"

#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

// Without a game or a platform (a script run outside a game), desktop.
const engine::Platform* platform() {
  if (!engine::Game::hasCurrent()) return nullptr;
  return engine::Game::current().platform();
}

engine::PlatformKind kind() {
  const engine::Platform* p = platform();
  return p ? p->kind() : engine::PlatformKind::Desktop;
}

}  // namespace

bool scr_is_switch_os() {
  const engine::Platform* p = platform();
  return p && engine::isSwitchOs(p->osType());
}

bool is_playstation() { return engine::isPlayStation(kind()); }
bool is_ps5() { return kind() == engine::PlatformKind::PS5; }
bool is_android() { return kind() == engine::PlatformKind::Android; }
bool platform_is_console() { return engine::isConsole(kind()); }

bool onSteamDeck() {
  GameState& g = global();
  if (!g.steamdeck) {
    const engine::Platform* p = platform();
    const auto value = p ? p->env("SteamDeck") : std::nullopt;
    // A missing variable, or no platform at all, stores false rather than leaving the field empty,
    // so later calls return false without asking again.
    g.steamdeck = value && *value == "1";
  }
  return *g.steamdeck;
}

bool scr_is_valid_mic_platform() {
  const engine::Platform* p = platform();
  // Having no platform means no microphone here, although kind() would report Desktop in the same
  // case.
  if (!p) return false;
  const engine::OsType t = p->osType();
  return (t == engine::OsType::Windows || t == engine::OsType::MacOs) && !onSteamDeck();
}

}  // namespace korvanith
