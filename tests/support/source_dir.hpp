#pragma once

// The source tree's folder. It is compiled once into the build (source_dir.cpp,
// made by CMake) instead of standing on every test's command line, so that a
// compiler cache shares the test objects between clones in other folders.
const char* korvanithSourceDir();
// The build's folder of placeholder sounds and songs (snd/, mus/).
const char* korvanithSoundDir();
// The build's folder of placeholder sprite sheets.
const char* korvanithArtDir();

#define KORVANITH_DATA_DIR korvanithSourceDir()
