#pragma once
// Fade times: the game counts them in frames, the audio model in
// milliseconds.
namespace korvanith {

inline constexpr double kDefaultFrameRate = 30;

// Milliseconds that `frames` frames last at `framesPerSecond`. A rate that is
// not known yet (0, negative or not finite) gives way to `fallbackRate` (the
// room speed, when the first is a measured rate), and a bad fallback to 30,
// so a fade never becomes a division by zero or an endless fade. Frames
// of 0 or below give 0 (at once); frames that are not finite are logged once
// and also give 0.
double fadeMilliseconds(double frames, double framesPerSecond, double fallbackRate);

// The rate a fade of the running game is measured in. The game advances the
// audio clock by 1 / room speed each frame, in a window and headless alike,
// so the room speed is the rate at which the audio hears frames go by:
// converting with it makes a fade of N frames end on the Nth frame even when
// the window lags. 30 outside a game.
double audioFrameRate();

// `frames` in milliseconds of the running game's audio clock.
double fadeMilliseconds(double frames);

}  // namespace korvanith
