// Files and text files of the file layer, on desktop and in the container.
#include <cmath>
#include <variant>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/files/save_area.hpp"
#include "engine/platform/platform.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/ossafe_detail.hpp"
#include "save/files/save_container.hpp"

namespace korvanith {
namespace detail = ossafe_detail;
namespace {

// The pointer leads into the handle table, so it must not be used once ossafe_file_text_close()
// has erased that handle.
OssafeHandle* findHandle(double handle) {
  auto& handles = saveContainer().handles;
  auto it = handles.find(handle);
  if (it == handles.end()) {
    // -1 stays silent because opening a missing file for reading returns it, and callers may go on
    // using it. Any other unknown number is logged.
    if (handle != -1) engine::logOnce("ossafe-bad-handle", "ossafe: a file call on a handle that is not open");
    return nullptr;
  }
  return &it->second;
}

double addHandle(OssafeHandle h) {
  SaveContainerState& s = saveContainer();
  // Numbers count upward and are not taken back on close, so an old handle does not come to mean a
  // file opened later.
  const double id = s.nextHandle++;
  s.handles.emplace(id, std::move(h));
  return id;
}

// The line splitting of a console entry: "\r\n" or "\n" ends a line, and a
// final line end gives no empty line after it.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // The text "a\r\n\nb" gives "a", "" and "b", and "7\r\n" gives just "7". An empty text gives no
  // lines.
  while (pos < text.size()) {
    const std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    std::size_t end = nl;
    // The test against pos keeps an empty line from looking at a character before its own start,
    // which at position 0 would lie outside the text.
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(pos, end - pos));
    pos = nl + 1;
  }
  return lines;
}

// The current line of a console read handle, or nothing past the end or
// when its value was taken already.
const std::string* takeLine(ConsoleReadHandle& h) {
  // A line gives its value once. A second read finds line_read set and gets nothing until
  // ossafe_file_text_readln() moves on and clears it.
  if (h.line_read || h.line >= h.num_lines) return nullptr;
  h.line_read = true;
  return &h.text[static_cast<std::size_t>(h.line)];
}

}  // namespace

// 3 passes and 3.5 fails, since it differs from its floor. NaN fails as well, because every
// comparison with it is false.
bool ossafe_is_slot(double slot) { return slot >= 0 && slot <= 9 && slot == std::floor(slot); }

bool ossafe_is_console() {
  engine::Platform* p = detail::platform();
  // With no platform at all the answer is false, so the layer takes the desktop path.
  return p && engine::isConsole(p->kind());
}

bool ossafe_file_exists(const std::string& name) {
  if (ossafe_is_console()) {
    const auto& data = saveContainer().savedata;
    return data && data->count(name) > 0;
  }
  engine::SaveArea* a = detail::area();
  return a && a->exists(detail::desktopName(name));
}

void ossafe_file_delete(const std::string& name) {
  if (ossafe_is_console()) {
    // Only the map in memory changes; the stored container keeps the entry until a container save
    // succeeds.
    if (auto& data = saveContainer().savedata) data->erase(name);
    return;
  }
  if (engine::SaveArea* a = detail::area()) a->remove(detail::desktopName(name));
}

double ossafe_file_text_open_read(const std::string& name) {
  if (ossafe_is_console()) {
    const auto& data = saveContainer().savedata;
    // Write handles lower their name in the same way, so an entry written as "File.TXT" is found
    // again under "file.txt".
    const std::string key = detail::lower(name);
    auto it = data ? data->find(key) : decltype(data->end()){};
    // The map is tested first, so the placeholder iterator is never compared when no container is
    // loaded.
    if (!data || it == data->end()) {
      engine::logLine("ossafe: no entry \"" + key + "\" to read");
      return -1;
    }
    ConsoleReadHandle h;
    // An entry too large to be a player file reads as holding no lines.
    if (!detail::entryTooLarge(key, it->second)) h.text = splitLines(it->second);
    h.num_lines = static_cast<double>(h.text.size());
    return addHandle(std::move(h));
  }
  engine::SaveArea* a = detail::area();
  const std::string file = detail::desktopName(name);
  if (!a || !a->exists(file)) {
    engine::logLine("ossafe: no file \"" + file + "\" to read");
    return -1;
  }
  return addHandle(DesktopReadHandle{engine::TextReader::open(*a, file, detail::kPlayerFileLimit)});
}

// Opening touches neither the disk nor the map. The text gathers in the handle and goes out only
// in ossafe_file_text_close(), so a handle that is never closed writes nothing.
double ossafe_file_text_open_write(const std::string& name) {
  if (ossafe_is_console()) return addHandle(ConsoleWriteHandle{detail::lower(name), {}});
  return addHandle(DesktopWriteHandle{detail::desktopName(name), {}, false});
}

bool ossafe_file_text_close(double handle) {
  auto& handles = saveContainer().handles;
  auto it = handles.find(handle);
  // An unknown handle gives false, as a failed write does. Closing a read handle gives true, since
  // nothing had to be written.
  if (it == handles.end()) return false;
  bool written = true;
  if (auto* w = std::get_if<ConsoleWriteHandle>(&it->second)) {
    detail::writeEntry(w->filename, std::move(w->data));
  } else if (auto* d = std::get_if<DesktopWriteHandle>(&it->second)) {
    // The save area replaces the file atomically: the old file stays whole
    // until the new one is on the disk.
    engine::SaveArea* a = detail::area();
    if (!a || !a->writeFile(d->name, d->text)) {
      engine::logLine("ossafe: could not write \"" + d->name + "\"");
      written = false;
    }
  }
  // The handle goes even when the write failed, and its text goes with it. A caller that wants to
  // try again must open a new handle and write everything once more.
  handles.erase(it);
  return written;
}

double ossafe_file_text_read_real(double handle) {
  OssafeHandle* h = findHandle(handle);
  if (!h) return 0;
  if (auto* c = std::get_if<ConsoleReadHandle>(h)) {
    const std::string* line = takeLine(*c);
    // No line and a line that is not a number both read as 0, so a caller that must tell 0 from
    // the end has to ask ossafe_file_text_eof().
    if (!line) return 0;
    if (auto d = detail::parseNumber(*line)) return *d;
    engine::logOnce("ossafe-not-a-number", "ossafe: a line that is not a number reads as 0: \"" + *line + "\"");
    return 0;
  }
  if (auto* r = std::get_if<DesktopReadHandle>(h)) return r->reader.readReal();
  return 0;
}

std::string ossafe_file_text_read_string(double handle) {
  OssafeHandle* h = findHandle(handle);
  if (!h) return {};
  if (auto* c = std::get_if<ConsoleReadHandle>(h)) {
    const std::string* line = takeLine(*c);
    return line ? *line : std::string();
  }
  if (auto* r = std::get_if<DesktopReadHandle>(h)) return r->reader.readString();
  return {};
}

std::string ossafe_file_text_readln(double handle) {
  OssafeHandle* h = findHandle(handle);
  if (!h) return {};
  if (auto* c = std::get_if<ConsoleReadHandle>(h)) {
    std::string left;
    // The whole line comes back even if its value was already taken: for "12", a read gives 12 and
    // this call then gives "12\r\n". splitLines() cut the line end off, so it is put back, also
    // for a last line that had none.
    if (c->line < c->num_lines) left = c->text[static_cast<std::size_t>(c->line)] + "\r\n";
    c->line_read = false;
    c->line += 1;
    return left;
  }
  if (auto* r = std::get_if<DesktopReadHandle>(h)) {
    // Tested first so that the end of the file gives an empty string and not a bare line end.
    if (r->reader.eof()) return {};
    std::string left = r->reader.readString() + "\r\n";
    r->reader.readLn();
    return left;
  }
  return {};
}

bool ossafe_file_text_eof(double handle) {
  OssafeHandle* h = findHandle(handle);
  // A missing handle, and a write handle further down, count as being at the end, so a loop that
  // reads until the end stops.
  if (!h) return true;
  if (auto* c = std::get_if<ConsoleReadHandle>(h)) return c->line >= c->num_lines;
  if (auto* r = std::get_if<DesktopReadHandle>(h)) return r->reader.eof();
  return true;
}

void ossafe_file_text_write_real(double handle, double value) {
  OssafeHandle* h = findHandle(handle);
  if (!h) return;
  if (auto* c = std::get_if<ConsoleWriteHandle>(h)) {
    c->data += engine::asString(engine::Value(value));
  } else if (auto* d = std::get_if<DesktopWriteHandle>(h)) {
    // Two numbers on one line keep a blank between them, so they read back.
    if (d->afterReal) d->text += ' ';
    d->text += engine::asString(engine::Value(value));
    // Writing 5 and then 7 gives "5 7". Text in between clears the mark, so 5, "a", 7 gives "5a7".
    d->afterReal = true;
  }
}

void ossafe_file_text_write_string(double handle, const std::string& text) {
  OssafeHandle* h = findHandle(handle);
  if (!h) return;
  if (auto* c = std::get_if<ConsoleWriteHandle>(h)) {
    c->data += text;
  } else if (auto* d = std::get_if<DesktopWriteHandle>(h)) {
    d->text += text;
    d->afterReal = false;
  }
}

void ossafe_file_text_writeln(double handle) {
  OssafeHandle* h = findHandle(handle);
  if (!h) return;
  if (auto* c = std::get_if<ConsoleWriteHandle>(h)) {
    c->data += "\r\n";
  } else if (auto* d = std::get_if<DesktopWriteHandle>(h)) {
    d->text += "\r\n";  // the saves' line end on every system
    d->afterReal = false;
  }
}

bool ossafe_file_copy(const std::string& from, const std::string& to) {
  if (ossafe_is_console()) {
    const auto& data = saveContainer().savedata;
    auto it = data ? data->find(from) : decltype(data->end()){};
    if (!data || it == data->end()) return false;
    // Through a write handle, as every change of an entry goes.
    const double w = ossafe_file_text_open_write(to);
    // The handle takes its own copy of the text before the close writes the entry, so copying an
    // entry onto itself keeps its text.
    ossafe_file_text_set_data(w, it->second);
    ossafe_file_text_close(w);
    return true;
  }
  engine::SaveArea* a = detail::area();
  return a && a->copy(detail::desktopName(from), detail::desktopName(to), detail::kPlayerFileLimit);
}

void ossafe_file_text_set_data(double handle, const std::string& text) {
  OssafeHandle* h = findHandle(handle);
  if (!h) return;
  if (auto* c = std::get_if<ConsoleWriteHandle>(h)) {
    // Later writes are added after this text; only what was gathered before is dropped.
    c->data = text;
  } else if (auto* d = std::get_if<DesktopWriteHandle>(h)) {
    d->text = text;
    // The new text counts as a string, so a number written next follows it without a blank.
    d->afterReal = false;
  }
}

}  // namespace korvanith
