#pragma once
// Sounds that more than one of the party's scripts play.
namespace korvanith {

inline constexpr const char* kPhoneSound = "snd_phone";      // the dark phone and the light-world calls
inline constexpr const char* kChimeSound = "snd_shellhum";   // key item 2, and its light-world twin, light item 8

}  // namespace korvanith
