#pragma once
// The master volume as the settings page changes it: a whole number of 2 %
// steps, 0 to 50, so that holding a direction always lands on 0 % and
// 100 % exactly, however many frames it is held. `flag[17]` is written from
// the steps and never added to.
namespace korvanith {

inline constexpr double kVolumeSteps = 50;  // 100 % in steps of 2 %

// The whole number of steps nearest a stored master volume, within 0 to 50
// (a volume outside 0 to 1, or not a number, is held to the nearest end).
double volumeStepsOf(double masterVolume);
// The master volume of a number of steps: steps / 50.
double masterVolumeOf(double steps);
// One frame of the volume row: right raises the steps while below 50, left
// lowers them while at least 1; holding both changes nothing.
double stepVolume(double steps, bool right, bool left);
// The percentage shown: the volume x 100 to the nearest whole number.
double volumePercent(double masterVolume);

}  // namespace korvanith
