#pragma once
// The four ways a walker faces, as the player's `facing` and every walking
// set of pictures number them.
namespace korvanith {

inline constexpr double kFacingDown = 0, kFacingRight = 1, kFacingUp = 2, kFacingLeft = 3;

}  // namespace korvanith
