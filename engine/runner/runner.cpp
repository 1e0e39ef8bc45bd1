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
#include "engine/runner/data_folder.hpp"
#include "engine/runner/log_file.hpp"
#include "engine/state/globals.hpp"
#include "engine/trace/trace.hpp"

namespace engine {

namespace {
std::filesystem::path saveRootOf(const RunOptions& options, const GameSetup& setup) {
  return options.saveDir.empty() ? SaveArea::defaultSaveRoot(setup.saveFolder) : std::filesystem::path(options.saveDir);
}

std::string nameAndVersion(const GameSetup& setup) {
  return setup.version.empty() ? setup.title : setup.title + " " + setup.version;
}
}  // namespace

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

  auto files = std::make_unique<SaveArea>(saveRootOf(options, setup), std::filesystem::path(config.dataDir));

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
  audio->bank().setGeneratedDir(setup.defaultSoundDir);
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
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
  }
  return writeNamedFile(target, text);
}

// The trace's file, kept here so that a write that failed (a full disk) is
// seen: the run stops at the frame it happened, with a message.
class TraceTarget {
 public:
  bool open(Trace& trace, const std::string& target, std::string& error) {
    target_ = target;
    if (target == "-") {
      out_ = &std::cout;
    } else {
      file_.open(target, std::ios::binary | std::ios::trunc);
      if (!file_) {
        error = "cannot write the trace file " + target;
        return false;
      }
      out_ = &file_;
    }
    trace.open(*out_);
    return true;
  }
  bool failed() const { return out_ && !*out_; }
  // What went wrong, once the run is over; empty when all was written.
  std::string finish() {
    if (!out_) return {};
    out_->flush();
    if (!*out_) return "could not write the trace " + target_ + "; it is cut short";
    return {};
  }

 private:
  std::string target_;
  std::ofstream file_;
  std::ostream* out_ = nullptr;
};

// The --set (or --set-early) overrides, in their order; the first bad one
// names itself.
bool setGlobals(const std::vector<std::string>& assignments, std::string& error, const char* option = "--set") {
  for (const std::string& a : assignments) {
    if (!setGlobalByName(a, error)) {
      error = std::string(option) + " " + a + ": " + error;
      return false;
    }
  }
  return true;
}

// Steps at the room speed, reading window events between frames, and tells
// the game the frame rate it really reaches (over each half second).
void runWindowed(Game& game, Window& window, long frames, const std::function<bool()>& stop) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  double next = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
  double sampleStart = next;
  long sampleFrames = 0;
  while (!game.ended() && !stop() && (frames < 0 || static_cast<long>(game.frame()) < frames)) {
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
    ++sampleFrames;
    if (now - sampleStart >= 0.5) {
      game.setMeasuredFrameRate(static_cast<double>(sampleFrames) / (now - sampleStart));
      sampleStart = now;
      sampleFrames = 0;
    }
    if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
    else if (now - next > 0.25) next = now;  // fell far behind: do not race to catch up
  }
}

}  // namespace

int runMain(int argc, char** argv, const GameSetup& given) {
  GameSetup setup = given;
  setup.defaultArtDir = installedOrBuiltFolder(given.installedArtDir, given.defaultArtDir);
  setup.defaultSoundDir = installedOrBuiltFolder(given.installedSoundDir, given.defaultSoundDir);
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
  if (options.version) {
    std::cout << nameAndVersion(setup) << "\n";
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
  // Tried once before anything is made, so that a bad override stops the
  // run before it begins; the boot resets the globals, and they are set
  // again after it.
  if (!setGlobals(options.earlySets, error, "--set-early") || !setGlobals(options.sets, error)) {
    std::cerr << program << ": " << error << "\n";
    return 2;
  }

  const bool dataGiven = !options.dataDir.empty();
  if (!dataGiven) options.dataDir = installedOrBuiltFolder(setup.installedDataDir, setup.defaultDataDir);
  if (const std::string problem = dataFolderProblem(options.dataDir); !problem.empty()) {
    std::cerr << program << ": " << problem << (dataGiven ? "" : "; give the game's folder with --data-dir") << "\n";
    return dataGiven ? 2 : 1;
  }

  // Every save would fail in a folder that is not one.
  if (const std::filesystem::path saves = saveRootOf(options, setup);
      std::filesystem::exists(saves) && !std::filesystem::is_directory(saves)) {
    std::cerr << program << ": the save folder '" << saves.string() << "' is not a folder; nothing could be saved"
              << (options.saveDir.empty() ? "; give another with --save-dir" : "") << "\n";
    return options.saveDir.empty() ? 1 : 2;
  }

  LogFile logFile;
  std::string logProblem;
  if (!options.verbose && !logFile.open(saveRootOf(options, setup) / "log.txt", &logProblem)) {
    std::fprintf(stderr, "%s: %s; the log goes to standard error instead\n", program.c_str(), logProblem.c_str());
    std::fflush(stderr);
  }
  // What stops the run goes to the terminal, and to the log as well.
  auto tell = [&](const std::string& line) {
    if (logFile.terminal() != stderr) logLine(line);
    std::fprintf(logFile.terminal(), "%s: %s\n", program.c_str(), line.c_str());
    std::fflush(logFile.terminal());
  };
  logLine(nameAndVersion(setup) + ", data from " + options.dataDir +
          (setup.defaultArtDir.empty() ? "" : ", placeholder art from " + setup.defaultArtDir));
  if (!setup.defaultSoundDir.empty()) logLine("placeholder sounds from " + setup.defaultSoundDir);
  // Faults of the game's data are told, and nothing starts.
  const auto refused = [&](const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) tell(fault);
    if (!faults.empty()) tell("the game's data has faults; not starting");
    return !faults.empty();
  };
  if (refused(dataFolderFaults(options.dataDir))) return 1;
  if (setup.checkData && refused(setup.checkData(options.dataDir))) return 1;

  const bool software = options.headless && !options.screenshotFile.empty();
  std::unique_ptr<Window> window;
  if (!options.headless) {
    window = std::make_unique<Window>();
    // Controllers already plugged in arrive as added-device events.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (!window->open(setup.title)) {
      tell(window->error() + "; use --headless to run without a window");
      return 1;
    }
  }
  // Made before the game, so that it outlives the game's trace.
  TraceTarget traceTarget;
  std::unique_ptr<Game> game = makeGame(options, setup, software);
  // Read by the game as it was made: a manifest that gives no sprite would
  // start the game with nothing to draw.
  if (game->sprites().count() == 0 && refused({"data/sprites.json lists no sprite"})) return 1;
  if (window) {
    if (!game->graphics()->useWindow(window->sdl())) {
      tell("no renderer for the window");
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
      tell("unknown room " + options.room);
      return 2;
    }
  }
  if (!setGlobals(options.earlySets, error, "--set-early") || !setGlobals(options.sets, error)) {
    tell(error);
    return 2;
  }
  if (!options.traceFile.empty() && !traceTarget.open(game->trace(), options.traceFile, error)) {
    tell(error);
    return 1;
  }
  game->start(startRoom);
  // The first room's creation (a test room resets the party, the start-up
  // gives the state its new-game values) has run: --set holds over it. The
  // values were set before too, so the creation saw them.
  if (!setGlobals(options.sets, error)) {
    tell(error);
    return 2;
  }

  const auto stop = [&] { return traceTarget.failed(); };
  if (window) {
    runWindowed(*game, *window, options.frames, stop);
  } else {
    while (!game->ended() && !stop() && (options.frames < 0 || static_cast<long>(game->frame()) < options.frames))
      game->step();
  }

  int code = 0;
  if (const std::string problem = traceTarget.finish(); !problem.empty()) {
    tell(problem);
    code = 1;
  }
  if (!options.dumpFile.empty() && !writeDump(*game, options.dumpFile)) {
    tell("could not write the dump " + options.dumpFile);
    code = 1;
  }
  if (!options.screenshotFile.empty() && !game->graphics()->screenshot(options.screenshotFile)) {
    tell("could not write the screenshot " + options.screenshotFile);
    code = 1;
  }
  return code;
}

}  // namespace engine
