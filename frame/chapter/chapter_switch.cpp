/*
 * Maps a chapter number to whatever the running system needs to start it, starts it and ends this
 * game. scr_chapterswitch() rejects a bad number first, then deals with Android, which needs no
 * parameters, then Linux, which starts a separate program, and leaves the rest to
 * chapterPackageFor(). The path and text helpers touch no game state. The returned value tells the
 * caller whether the game is ending or goes on.
 */
#include "frame/chapter/chapter_switch.hpp"

#include <cmath>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/platform/desktop_platform.hpp"
#include "engine/platform/platform.hpp"
#include "frame/startup/launch_parameters.hpp"

namespace korvanith {
namespace {

std::string numberText(double v) { return engine::asString(engine::Value(v)); }

// The next chapters are few; anything else is a caller's mistake.
constexpr double kLastChapter = 99;

// NaN fails the comparisons and 1.5 fails the trunc test, so the number that goes into folder
// names is whole. 0 passes, as it stands for the chapter select.
bool validChapter(double chapter) { return chapter >= 0 && chapter <= kLastChapter && chapter == std::trunc(chapter); }

// The folder that holds this chapter's data folder, whatever the working
// folder is.
std::filesystem::path besideTheDataFolder(engine::Game& game) {
  const std::filesystem::path data =
      game.files() ? game.files()->dataRoot() : std::filesystem::path(game.config().dataDir);
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(data, ec), ec);
  // A path ending in a separator has no file name, so that separator is dropped before going up:
  // "/games/one/" and "/games/one" both give "/games".
  return (full.has_filename() ? full : full.parent_path()).parent_path();
}

}  // namespace

// The parameters are appended with no separator, so a text that isn't empty must bring its own
// leading blank. Chapter 2 on Windows gives the folder "/../chapter2_windows" and arguments
// starting "-game korvanith.pkg"; on PS4 the folder is empty and the path is in the arguments,
// "-game /app0/games/chapter2_ps4/korvanith.pkg".
std::optional<ChapterPackage> chapterPackageFor(engine::OsType os, double chapter, const std::string& parameters) {
  const std::string n = numberText(chapter);
  const bool select = chapter == 0;
  const std::string package = kDataPackageFile;
  switch (os) {
    case engine::OsType::Switch:
    case engine::OsType::SwitchSecondGeneration:
      return ChapterPackage{select ? "rom:/" : "rom:/chapter" + n + "_switch/", parameters};
    case engine::OsType::Windows:
      return ChapterPackage{select ? "/../" : "/../chapter" + n + "_windows", "-game " + package + parameters};
    case engine::OsType::PS4:
    case engine::OsType::PS5: {
      const std::string games = "-game /app0/games/";
      const std::string system = os == engine::OsType::PS4 ? "_ps4/" : "_ps5/";
      return ChapterPackage{"", select ? games + package + parameters
                                       : games + "chapter" + n + system + package + parameters};
    }
    case engine::OsType::MacOs:
      return ChapterPackage{select ? ".." : "../chapter" + n + "_mac", parameters};
    case engine::OsType::Linux:
    case engine::OsType::Android:
      break;
  }
  return std::nullopt;
}

std::filesystem::path linuxChapterFolder(const std::filesystem::path& chapters, double chapter) {
  if (chapter == 0) return chapters;
  return chapters / ("chapter" + numberText(chapter) + "_linux");
}

// Splits at any run of whitespace, so leading blanks yield no empty word and an empty text yields
// no words. Quotes do not group: a value with a blank in it becomes two arguments.
std::vector<std::string> parameterWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

ChapterSwitch scr_chapterswitch(double chapter) {
  if (!engine::Game::hasCurrent() || !engine::Game::current().platform()) return ChapterSwitch::NotOffered;
  engine::Game& game = engine::Game::current();
  engine::Platform& platform = *game.platform();
  if (!validChapter(chapter)) {
    engine::logLine("chapter switch: there is no chapter " + numberText(chapter) + "; staying");
    return ChapterSwitch::NotOffered;
  }
  if (platform.osType() == engine::OsType::Android) {
    platform.endApplication();
    game.end();
    return ChapterSwitch::GameEnded;
  }
  const std::string parameters = get_chapter_switch_parameters();
  if (platform.osType() == engine::OsType::Linux) {
    auto* desktop = dynamic_cast<engine::DesktopPlatform*>(&platform);
    if (!desktop) return ChapterSwitch::NotOffered;
    // A variable that is set but empty counts as not set.
    const std::string setting = platform.env(kChaptersFolderVariable).value_or("");
    const std::filesystem::path chapters = setting.empty() ? besideTheDataFolder(game) : std::filesystem::path(setting);
    // The game is ended only after the program has started, so a failed start leaves the player in
    // the running game.
    if (!desktop->startProgram(linuxChapterFolder(chapters, chapter), kChapterProgram, parameterWords(parameters)))
      return ChapterSwitch::NoPackage;
    game.end();
    return ChapterSwitch::Started;
  }
  const auto package = chapterPackageFor(platform.osType(), chapter, parameters);
  if (!package) return ChapterSwitch::NotOffered;
  platform.startDataPackage(package->folder, package->arguments);
  game.end();
  return ChapterSwitch::Started;
}

}  // namespace korvanith
