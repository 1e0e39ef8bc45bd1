#include "engine/runner/runner.hpp"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/files/async_files.hpp"
#include "engine/files/atomic_write.hpp"
#include "engine/files/save_area.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/gfx/window.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

std::unique_ptr<Game> makeGame(const RunOptions& options, const GameSetup& setup, bool software) {
  GameConfig config;
  config.dataDir = options.dataDir.empty() ? setup.defaultDataDir : options.dataDir;
  config.artDir = setup.defaultArtDir;
  config.saveDir = options.saveDir;
  config.seed = options.seed;
  config.headless = options.headless;
  config.software = software;
  config.platform = options.platform;
  config.launchParameters = options.launchParameters;
  auto game = std::make_unique<Game>(config);

  auto files = std::make_unique<SaveArea>(options.saveDir.empty() ? SaveArea::defaultSaveRoot(setup.saveFolder)
                                                                  : std::filesystem::path(options.saveDir),
                                          std::filesystem::path(config.dataDir));

  // Writes that a crash or a kill cut short leave their temporary files.
  removeStaleTemporaryFiles(files->saveRoot());

  PlatformConfig pc;
  pc.launchParameters.push_back(setup.title);
  for (const auto& p : options.launchParameters) pc.launchParameters.push_back(p);
  pc.saveFolder = files->saveRoot();
  pc.replies = &game->async();
  const PlatformKind kind = platformKindByName(options.platform).value_or(PlatformKind::Desktop);
  game->setPlatform(makePlatform(kind, pc));
  game->setFiles(std::move(files));
  game->setAsyncFiles(std::make_unique<AsyncFiles>(*game->files(), game->async()));

  auto input = std::make_unique<Input>(&game->async());
  input->setPictureSize(640, 480);
  game->setInput(std::move(input));

  auto audio = std::make_unique<Audio>(makeAudioBackend(!options.headless));
  audio->bank().loadFile(config.dataDir + "/data/sounds.json", config.dataDir);
  game->setAudio(std::move(audio));

  auto graphics = std::make_unique<Graphics>(game->sprites());
  if (software) {
    if (!graphics->useSoftware()) graphics->useNull();
  } else {
    graphics->useNull();
  }
  game->setGraphics(std::move(graphics));
  if (setup.boot) setup.boot(*game, options);
  return game;
}

namespace {

bool writeDump(const Game& game, const std::string& target) {
  const std::string text = game.dumpJson() + "\n";
  if (target == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  if (!writeFileAtomic(target, text)) {
    logLine("dump: could not write " + target);
    return false;
  }
  return true;
}

// Steps at the room speed, reading window events between frames.
void runWindowed(Game& game, Window& window, long frames) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  double next = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
  while (!game.ended() && (frames < 0 || static_cast<long>(game.frame()) < frames)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) game.end();
      else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window.refresh();
      else game.input()->handleSdlEvent(e);
    }
    const Window::Placement place = window.placement();
    game.input()->setWindowToPicture(place.scale, place.offsetX, place.offsetY);
    game.step();
    next += 1.0 / game.roomSpeed();
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
    if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
    else if (now - next > 0.25) next = now;  // fell far behind: do not race to catch up
  }
}

}  // namespace

int runMain(int argc, char** argv, const GameSetup& setup) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<RunOptions> parsed = parseRunOptions(args, error);
  const std::string program = argc > 0 ? argv[0] : "game";
  if (!parsed) {
    std::cerr << program << ": " << error << "\n" << runOptionsUsage(program);
    return 2;
  }
  RunOptions options = *parsed;
  if (options.help) {
    std::cout << runOptionsUsage(program);
    return 0;
  }
  std::optional<InputScript> script;
  if (!options.inputFile.empty()) {
    script = InputScript::load(options.inputFile, error);
    if (!script) {
      std::cerr << program << ": " << error << "\n";
      return 2;
    }
    if (options.headless && options.frames < 0) options.frames = script->lastFrame() + 2;
  }

  const bool software = options.headless && !options.screenshotFile.empty();
  std::unique_ptr<Window> window;
  if (!options.headless) {
    window = std::make_unique<Window>();
    // Controllers already plugged in arrive as added-device events.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (!window->open(setup.title, 2)) {
      std::cerr << program << ": no window could be opened (" << SDL_GetError()
                << "); use --headless to run without one\n";
      return 1;
    }
  }
  std::unique_ptr<Game> game = makeGame(options, setup, software);
  if (window) {
    if (!game->graphics()->useWindow(window->sdl())) {
      std::cerr << program << ": no renderer for the window\n";
      return 1;
    }
    game->display().attach(window.get());
  }
  if (script) {
    const InputScript* s = &*script;
    game->setBeforeFrame([s](Game& g) { s->apply(static_cast<long>(g.frame()), *g.input()); });
  }

  int startRoom = 0;
  if (!options.room.empty()) {
    startRoom = game->roomOrder().find(options.room);
    if (startRoom < 0) {
      std::cerr << program << ": unknown room " << options.room << "\n";
      return 2;
    }
  }
  game->start(startRoom);

  if (window) {
    runWindowed(*game, *window, options.frames);
  } else {
    while (!game->ended() && (options.frames < 0 || static_cast<long>(game->frame()) < options.frames)) game->step();
  }

  int code = 0;
  if (!options.dumpFile.empty() && !writeDump(*game, options.dumpFile)) code = 1;
  if (!options.screenshotFile.empty() && !game->graphics()->screenshot(options.screenshotFile)) {
    std::cerr << program << ": could not write the screenshot " << options.screenshotFile << "\n";
    code = 1;
  }
  return code;
}

}  // namespace engine
