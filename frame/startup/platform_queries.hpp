#pragma once
// The platform classes the start-up and the frame services test.
namespace korvanith {

// The Nintendo Switch, by either system type of the Switch family.
bool scr_is_switch_os();
// PlayStation 4 or 5.
bool is_playstation();
bool is_ps5();
bool is_android();
// Switch, PlayStation 4 or 5, from the platform itself (the global
// `is_console` is its copy, set once by the start-up).
bool platform_is_console();
// The environment variable "SteamDeck" is "1"; the first answer is kept in
// the global `steamdeck`.
bool onSteamDeck();
// Windows or macOS and not a Steam Deck.
bool scr_is_valid_mic_platform();

}  // namespace korvanith
