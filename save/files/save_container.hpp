#pragma once
// The state of the file layer: the console save container with its request
// globals, the open files and the open ini. One object for the whole run,
// reached through saveContainer(); the boot of a new game calls reset().
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files/ini.hpp"
#include "engine/files/text_file.hpp"

namespace korvanith {

// Container file names, and where an unreadable container is kept aside.
inline constexpr const char* kContainerName = "korvanith.sav";
inline constexpr const char* kOldContainerName = "korvanith_ch1.sav";
inline constexpr const char* kContainerBackupName = "korvanith.sav.bak";

// A console read handle: the entry's lines, served one value a line.
struct ConsoleReadHandle {
  std::vector<std::string> text;
  double num_lines = 0;
  double line = 0;
  bool line_read = false;
};
// A console write handle: the entry changes only at close.
struct ConsoleWriteHandle {
  std::string filename;  // lower-cased
  std::string data;
};
// A desktop read handle reads the whole file at open.
struct DesktopReadHandle {
  engine::TextReader reader;
};
// A desktop write handle: the file is replaced as a whole at close, so a
// crash in the middle of a save never leaves half a file.
struct DesktopWriteHandle {
  std::string name;
  std::string text;
  bool afterReal = false;
};
using OssafeHandle = std::variant<ConsoleReadHandle, ConsoleWriteHandle, DesktopReadHandle, DesktopWriteHandle>;

// What request is waiting for its reply.
enum class ContainerRequest { None, Load, LoadOld, Save, Backup };

struct SaveContainerState {
  // ---- the game's globals
  std::string savepath;  // prefix of every desktop file name
  // The console map: entry name to entry text. None until a load is answered.
  std::optional<std::map<std::string, std::string>> savedata;
  double savedata_async_id = -1;
  bool savedata_async_load = false;
  bool savedata_error = false;
  std::string savedata_debuginfo;
  // The bytes of the pending request; none when idle.
  std::optional<std::string> savedata_buffer;
  // Lower-cased name of the open console ini.
  std::optional<std::string> current_ini;

  // ---- the layer's own bookkeeping
  ContainerRequest pending = ContainerRequest::None;
  // A load was answered, so `savedata` stands for what storage holds; a map
  // made for a write that came before any load does not count.
  bool containerLoaded = false;
  // The fallback load is asked of storage once per run; what it gave serves
  // every later load whose container fails.
  bool oldContainerTried = false;
  std::optional<std::map<std::string, std::string>> oldContainerEntries;
  std::string oldContainerFailure;
  std::string loadFailure;         // why the last load of the container failed
  bool saveWanted = false;         // a save asked for while a request was pending
  bool saveRefused = false;        // the last save asked for was refused outright
  bool readError = false;          // the container could not be read, and no save has replaced it since
  // Set while bytes of an unreadable container are in hand with no copy of
  // them kept: no save may overwrite the container then.
  bool containerProtected = false;
  std::string unreadableBytes;  // those bytes, for the copy

  bool iniOpen = false;
  bool iniConsole = false;
  // The open ini's file or entry is there but could not be read: it is
  // never stored back as it was read, and a change replaces it whole.
  bool iniUnreadable = false;
  engine::IniFile ini;

  std::map<double, OssafeHandle> handles;
  double nextHandle = 0;

  void reset();
};

SaveContainerState& saveContainer();


}  // namespace korvanith
