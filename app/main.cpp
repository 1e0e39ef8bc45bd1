// The game's executable: the runtime's runner with this game's set-up.
#include "app/boot.hpp"
#include "engine/runner/runner.hpp"

#ifndef KORVANITH_DATA_DIR
// The fallbacks apply only where the build defines no path of its own; here that is the folder the
// program is started from.
#define KORVANITH_DATA_DIR "."
#endif
#ifndef KORVANITH_ART_DIR
#define KORVANITH_ART_DIR ""
#endif
#ifndef KORVANITH_INSTALLED_DATA_DIR
#define KORVANITH_INSTALLED_DATA_DIR ""
#endif
#ifndef KORVANITH_INSTALLED_ART_DIR
#define KORVANITH_INSTALLED_ART_DIR ""
#endif
#ifndef KORVANITH_SOUND_DIR
#define KORVANITH_SOUND_DIR ""
#endif
#ifndef KORVANITH_INSTALLED_SOUND_DIR
#define KORVANITH_INSTALLED_SOUND_DIR ""
#endif

int main(int argc, char** argv) {
  // The setup comes back by value, so the folders are filled in on this copy, and that has to
  // happen before runMain receives it.
  engine::GameSetup setup = korvanith::gameSetup();
  setup.installedDataDir = KORVANITH_INSTALLED_DATA_DIR;
  setup.defaultDataDir = KORVANITH_DATA_DIR;
  setup.installedArtDir = KORVANITH_INSTALLED_ART_DIR;
  setup.defaultArtDir = KORVANITH_ART_DIR;
  setup.installedSoundDir = KORVANITH_INSTALLED_SOUND_DIR;
  setup.defaultSoundDir = KORVANITH_SOUND_DIR;
  return engine::runMain(argc, argv, setup);
}
