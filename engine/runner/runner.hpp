#pragma once
// Runs a game from the command line: builds the services the options ask
// for, steps the frames (paced to the room speed in a window, as fast as
// possible headless), and writes the dump and the screenshot on exit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "engine/runner/options.hpp"

namespace engine {

struct GameSetup {
  std::string title = "Game";
  std::string version;  // printed by --version after the title
  // The data folder without --data-dir: `installedDataDir`, relative to the
  // running program's folder, when it exists (runMain); else `defaultDataDir`.
  std::string installedDataDir;
  std::string defaultDataDir = ".";
  // The same for the generated placeholder sheets (empty: boxes), which
  // makeGame takes from `defaultArtDir`.
  std::string installedArtDir;
  std::string defaultArtDir;
  // The same for the generated placeholder sounds and songs (empty: silence).
  std::string installedSoundDir;
  std::string defaultSoundDir;
  // The folder of the player's files under the user's data folder.
  std::string saveFolder = "game";
  // Called once the services exist, before the first frame: the game
  // registers its state dump and makes its first objects.
  std::function<void(Game&, const RunOptions&)> boot;
  // Checks the game's shipped data in `dataDir` before anything is made;
  // each message names what is wrong, and any message refuses the start.
  std::function<std::vector<std::string>(const std::string& dataDir)> checkData;
};

// Makes a game with every service, as the executable and the tests use it.
// Headless games get the null renderer (software when `software`), the null
// audio backend and scripted input only. The setup's boot hook has run.
std::unique_ptr<Game> makeGame(const RunOptions& options, const GameSetup& setup, bool software);

// The whole program: returns the process exit code (2 for bad options or a
// bad --data-dir, 1 when the run cannot start or its output is not
// written). Unless --verbose, the log goes to log.txt in the save folder.
int runMain(int argc, char** argv, const GameSetup& setup);

}  // namespace engine
