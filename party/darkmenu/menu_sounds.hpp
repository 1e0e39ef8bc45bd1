#pragma once
// The dark-world menu's sounds. The move, select and cancel sounds are asked
// for through the menu's request fields; the others play at once.
namespace korvanith::menu_sounds {

inline constexpr const char* kMove = "snd_menumove";
inline constexpr const char* kSelect = "snd_select";
inline constexpr const char* kCancel = "snd_menu_back";
inline constexpr const char* kEquip = "snd_item";
inline constexpr const char* kRefuse = "snd_cantselect";
inline constexpr const char* kToss = "snd_toss";
inline constexpr const char* kReset = "snd_bell";
inline constexpr const char* kVolumeTest = "snd_noise";

}  // namespace korvanith::menu_sounds
