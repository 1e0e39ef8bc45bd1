#pragma once
// In the dark world the player, the party and everything met there are
// drawn at twice the size of their pictures.
namespace korvanith {

inline constexpr double kDarkWorldScale = 2;

}  // namespace korvanith
