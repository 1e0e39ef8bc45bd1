#pragma once
// Leaving this chapter for another chapter's data package (0: the chapter
// select of the launcher), with the launch parameters handed on.
//
// On Linux each chapter ships as a program of its own, "korvanith", in the
// folder "chapter<N>_linux" of the chapters folder (the launcher's program
// in the chapters folder itself). The chapters folder is the environment
// variable KORVANITH_CHAPTERS, or the folder that holds this chapter's data
// folder when it is not set. The program is started with the parameter words as its
// arguments, never through a shell.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform_kind.hpp"

namespace korvanith {

// The file name of a chapter's data package inside its folder.
inline constexpr const char* kDataPackageFile = "korvanith.pkg";
// The setting that names the chapters folder on Linux.
inline constexpr const char* kChaptersFolderVariable = "KORVANITH_CHAPTERS";
inline constexpr const char* kChapterProgram = "korvanith";

// What a system is given to start a data package: a folder and the argument
// text.
struct ChapterPackage {
  std::string folder;
  std::string arguments;
};
// The package of `chapter` on `os`, with `parameters` (the parameter text of
// get_chapter_switch_parameters); nothing for a system without packages of
// this kind (Linux starts a program instead, Android ends the game).
std::optional<ChapterPackage> chapterPackageFor(engine::OsType os, double chapter, const std::string& parameters);

// The Linux program's folder for `chapter` under the chapters folder.
std::filesystem::path linuxChapterFolder(const std::filesystem::path& chapters, double chapter);
// The blank-separated words of a parameter text.
std::vector<std::string> parameterWords(const std::string& text);

enum class ChapterSwitch {
  Started,     // the package was handed over and this game ends
  GameEnded,   // Android: the game ends instead
  NoPackage,   // Linux: nothing to start; the game goes on
  NotOffered,  // no system to ask, or no such chapter
};

ChapterSwitch scr_chapterswitch(double chapter = 0);

}  // namespace korvanith
