// The ini side of the file layer: one ini open at a time, read from and
// written to a file of the save area on desktop, a container entry on consoles.
#include "engine/core/log.hpp"
#include "engine/files/save_area.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/ossafe_detail.hpp"
#include "save/files/save_container.hpp"

namespace korvanith {
namespace detail = ossafe_detail;
namespace {

// The save area the desktop ini was opened from; a close after that game
// is gone writes nothing.
engine::SaveArea* openedFrom = nullptr;
std::string openedName;  // the desktop file of the open ini, for the log

engine::IniFile* openIni(const char* what) {
  SaveContainerState& s = saveContainer();
  if (!s.iniOpen) {
    engine::logOnce(std::string("ossafe-ini-closed-") + what,
                    std::string("ossafe: ") + what + " with no ini open");
    return nullptr;
  }
  return &s.ini;
}

}  // namespace

void ossafe_ini_open(const std::string& name) {
  SaveContainerState& s = saveContainer();
  if (s.iniOpen) {
    engine::logLine("ossafe: an ini was still open when \"" + name + "\" was opened; it is closed first");
    ossafe_ini_close();
  }
  s.iniOpen = true;
  s.iniUnreadable = false;
  if (ossafe_is_console()) {
    s.iniConsole = true;
    s.current_ini = detail::lower(name);
    const auto& data = s.savedata;
    auto it = data ? data->find(*s.current_ini) : decltype(data->end()){};
    const bool there = data && it != data->end();
    // An entry too large to be an ini reads as empty, as such a file does.
    s.iniUnreadable = there && detail::entryTooLarge(*s.current_ini, it->second);
    s.ini.openFromString(there && !s.iniUnreadable ? std::string_view(it->second) : std::string_view(), *s.current_ini);
    return;
  }
  s.iniConsole = false;
  openedFrom = detail::area();
  const std::string file = detail::desktopName(name);
  openedName = file;
  if (!openedFrom) {
    s.ini.openFromString("");
    return;
  }
  if (s.ini.open(*openedFrom, file, detail::kPlayerFileLimit)) return;
  if (openedFrom->exists(file)) {
    // A file too large or too damaged to read holds nothing the game can
    // use any more; were it kept, no save could ever write its summary or
    // bindings again. The next change replaces it whole.
    engine::logOnce("ossafe-ini-replaced-" + file, "ossafe: cannot read the ini \"" + file +
                                                       "\"; it reads as empty, and the next change replaces it whole");
    s.iniUnreadable = true;
    s.ini.openReplacing(*openedFrom, file);
    return;
  }
  // Not a file at all (a folder, a FIFO): left as it is.
  engine::logOnce("ossafe-ini-unreadable-" + file,
                  "ossafe: cannot read the ini \"" + file + "\"; it reads as empty and is not rewritten");
  s.ini.openFromString("");
  openedFrom = nullptr;
}

bool ossafe_ini_close() {
  SaveContainerState& s = saveContainer();
  if (!s.iniOpen) return true;
  s.iniOpen = false;
  const bool unreadable = s.iniUnreadable;
  s.iniUnreadable = false;
  if (s.iniConsole) {
    // An ini only read is stored again as it stands; one that was neither
    // there nor written makes no entry, as no file is made on desktop. An
    // entry that could not be read is kept as it is until a change
    // replaces it.
    const bool changed = s.ini.changed();
    std::string text = s.ini.close();
    const bool there = s.savedata && s.current_ini && s.savedata->count(*s.current_ini) > 0;
    if (s.current_ini && (changed || (there && !unreadable))) detail::writeEntry(*s.current_ini, std::move(text));
    s.current_ini.reset();
    return true;
  }
  if (openedFrom && openedFrom != detail::area()) {
    engine::logLine("ossafe: an ini left open by an earlier game is dropped");
    s.ini.openFromString("");
  }
  const bool changed = s.ini.changed();
  const bool wasFile = openedFrom != nullptr;
  s.ini.close();
  openedFrom = nullptr;
  if (changed && (!wasFile || !s.ini.lastCloseWritten())) {
    engine::logLine("ossafe: could not write the ini \"" + openedName + "\"; its changes are lost");
    return false;
  }
  return true;
}

double ini_read_real(const std::string& section, const std::string& key, double fallback) {
  const engine::IniFile* ini = openIni("ini_read_real");
  return ini ? ini->readReal(section, key, fallback) : fallback;
}

std::string ini_read_string(const std::string& section, const std::string& key, const std::string& fallback) {
  const engine::IniFile* ini = openIni("ini_read_string");
  return ini ? ini->readString(section, key, fallback) : fallback;
}

void ini_write_real(const std::string& section, const std::string& key, double value) {
  if (engine::IniFile* ini = openIni("ini_write_real")) ini->writeReal(section, key, value);
}

void ini_write_string(const std::string& section, const std::string& key, const std::string& value) {
  if (engine::IniFile* ini = openIni("ini_write_string")) ini->writeString(section, key, value);
}

bool ini_section_exists(const std::string& section) {
  const engine::IniFile* ini = openIni("ini_section_exists");
  return ini && ini->sectionExists(section);
}

bool ini_key_exists(const std::string& section, const std::string& key) {
  const engine::IniFile* ini = openIni("ini_key_exists");
  return ini && ini->keyExists(section, key);
}

}  // namespace korvanith
