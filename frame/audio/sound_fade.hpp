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

// The rate a fade of the running game is counted in: the frame rate the game
// measures in real time, so that 30 frames at a measured 15 frames a second
// last 2 seconds; the room speed while none is measured (and headless). The
// game's audio clock goes by the same rate, so a fade of N frames still ends
// on the Nth frame. 30 outside a game.
double audioFrameRate();

// `frames` in milliseconds of the running game's audio clock.
double fadeMilliseconds(double frames);

}  // namespace korvanith
