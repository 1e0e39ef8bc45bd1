/*
 * Parses ini text into ordered sections and keys, answers lookups and edits, and builds the text
 * again on close. Opening by any route first clears the previous session, dropping its unsaved
 * changes. Vectors hold the order and hash indexes hold positions in them, so each erase has to be
 * followed by a rebuild of the index. Edits set changed_ but parsing does not, and close() writes
 * only when there is both a save area and a change.
 */
#include "engine/files/ini.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"

namespace engine {
namespace {

// The result is a view into `s`, empty when `s` is blank. Dropping "\r" lets files with Windows
// line endings parse like the others.
std::string_view trim(std::string_view s) {
  const char* space = " \t\r\n";
  std::size_t a = s.find_first_not_of(space);
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(space);
  return s.substr(a, b - a + 1);
}

// Names and values are single lines of the file: a line break inside one
// would split it, so it becomes a space. Names are trimmed as reading trims
// them.
std::string oneLine(std::string_view s) {
  std::string out(s);
  std::replace(out.begin(), out.end(), '\n', ' ');
  // Each character is replaced on its own, so "\r\n" becomes two spaces.
  std::replace(out.begin(), out.end(), '\r', ' ');
  return out;
}
// trim() returns a view into the temporary string, so it is copied before the statement ends.
std::string cleanName(std::string_view s) { return std::string(trim(oneLine(s))); }

// A finite number: "nan" and "inf" would poison every sum they reach.
bool parseWholeNumber(std::string_view s, double& out) {
  // std::from_chars does not take a leading "+", so one is removed by hand.
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  // Fractions and exponents count as numbers too. The whole text must be used up: "12abc" stops at
  // "a" and is refused, though `out` may already hold 12, so callers must ignore it on false.
  auto [stop, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && stop == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

const std::string* IniFile::Section::find(std::string_view key) const {
  auto it = keyIndex.find(key);
  return it == keyIndex.end() ? nullptr : &keys[it->second].second;
}

std::string* IniFile::Section::find(std::string_view key) {
  auto it = keyIndex.find(key);
  return it == keyIndex.end() ? nullptr : &keys[it->second].second;
}

// The caller must have checked that the key is new: a repeat would add a second line to the file
// while the index still pointed at the first. The position is taken before the append, and the key
// is copied into the index before it is moved.
void IniFile::Section::add(std::string key, std::string value) {
  keyIndex.emplace(key, keys.size());
  keys.emplace_back(std::move(key), std::move(value));
}

// Erasing a key moves every later one down a place, which makes their stored positions wrong until
// this runs.
void IniFile::Section::reindex() {
  keyIndex.clear();
  for (std::size_t i = 0; i < keys.size(); ++i) keyIndex.emplace(keys[i].first, i);
}

// lastCloseWritten_ is left alone, because close() sets it before calling this and the caller asks
// for it afterwards.
void IniFile::clear() {
  sections_.clear();
  sectionIndex_.clear();
  area_ = nullptr;
  name_.clear();
  changed_ = false;
}

bool IniFile::open(SaveArea& area, std::string_view name, std::size_t maxBytes) {
  clear();
  std::string text;
  ReadStatus status = area.readFile(name, text, maxBytes);
  // area_ is still null from clear(), so after a failed open close() writes nothing, even if
  // values were set meanwhile.
  if (status == ReadStatus::Refused || status == ReadStatus::Failed) return false;
  area_ = &area;
  name_ = std::string(name);
  parse(text, name);
  return true;
}

void IniFile::openReplacing(SaveArea& area, std::string_view name) {
  clear();
  area_ = &area;
  name_ = std::string(name);
}

void IniFile::openFromString(std::string_view text, std::string_view label) {
  clear();
  parse(text, label);
}

void IniFile::parse(std::string_view text, std::string_view label) {
  // Points into sections_, which may move when a section is added; it stays valid because it is
  // replaced by the result of the same sectionFor() call that could move them.
  Section* current = nullptr;
  std::size_t lineNo = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line break is still read; `start` then passes the end and the loop
    // stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNo;
    // With a UTF-8 byte-order mark left in place, a header on the first line would not start with
    // "[" and its section would be lost.
    if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line = trim(line.substr(3));
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;

    // A file is read again and again in one run (each reader opens it):
    // each of its problems is told once.
    auto skip = [&](const char* why) {
      const std::string said =
          "files: " + std::string(label) + " line " + std::to_string(lineNo) + " skipped (" + why + ")";
      logOnce(said, said);
    };
    if (line.front() == '[') {
      if (line.back() != ']') {
        skip("unclosed section");
        current = nullptr;  // its keys would land in the wrong section
        continue;
      }
      // "[ audio ]" names the section "audio". A header that appears twice returns to the same
      // section, so the keys of both parts are merged.
      current = &sectionFor(std::string(trim(line.substr(1, line.size() - 2))));
      continue;
    }
    // Only the first "=" splits the line: "a=b=c" is key "a" with value "b=c".
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      skip("no '='");
      continue;
    }
    std::string_view key = trim(line.substr(0, eq));
    std::string_view value = trim(line.substr(eq + 1));
    if (key.empty()) {
      skip("no key");
      continue;
    }
    if (!current) {
      skip("key outside a section");
      continue;
    }
    // Only the outer pair of quotes is removed, after trimming, so spaces and quotes inside it
    // survive a write and a read. The size test keeps a lone quote from counting as a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // The first of two equal keys wins, as a lookup would find it first.
    if (!current->find(key)) current->add(std::string(key), std::string(value));
  }
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
  auto it = sectionIndex_.find(name);
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section* IniFile::findSection(std::string_view name) {
  auto it = sectionIndex_.find(name);
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

// The section of that name, made at the end when there is none. Sections
// are addressed by index, so growing the vector invalidates no lookup.
IniFile::Section& IniFile::sectionFor(std::string name) {
  // The returned reference lasts only until another section is added or deleted.
  if (Section* s = findSection(name)) return *s;
  sectionIndex_.emplace(name, sections_.size());
  sections_.push_back(Section{std::move(name), {}, {}});
  return sections_.back();
}

const std::string* IniFile::findValue(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  return s ? s->find(key) : nullptr;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const std::string* v = findValue(section, key);
  return v ? *v : std::string(fallback);
}

double IniFile::readReal(std::string_view section, std::string_view key, double fallback) const {
  const std::string* v = findValue(section, key);
  if (!v) return fallback;
  double out = 0.0;
  if (!parseWholeNumber(*v, out)) {
    const std::string said = "files: " + (name_.empty() ? std::string() : name_ + " ") + "ini value [" +
                             std::string(section) + "] " + std::string(key) + "=\"" + logExcerpt(*v) +
                             "\" is not a number; using " + asString(Value(fallback));
    // The message is its own key, so a bad value read over and over is told once, and a different
    // bad value is told separately.
    logOnce(said, said);
    return fallback;
  }
  return out;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  // Names are cleaned before the lookup, so " volume " updates the existing "volume" instead of
  // adding a twin.
  std::string s = cleanName(section);
  std::string k = cleanName(key);
  std::string v = oneLine(value);
  // A key that would read back as something else is not written at all.
  if (k.empty() || k.find('=') != std::string::npos || k.front() == ';' || k.front() == '#' || k.front() == '[') {
    logLine("files: ini key \"" + k + "\" in [" + s + "] cannot be stored; not written");
    return;
  }
  Section& sec = sectionFor(std::move(s));
  if (std::string* old = sec.find(k)) {
    // Writing the value already stored does not count as a change, so the file is not rewritten
    // for it.
    if (*old != v) {
      *old = std::move(v);
      changed_ = true;
    }
    return;
  }
  sec.add(std::move(k), std::move(v));
  changed_ = true;
}

void IniFile::writeReal(std::string_view section, std::string_view key, double value) {
  writeString(section, key, asString(Value(value)));
}

bool IniFile::sectionExists(std::string_view section) const { return findSection(section) != nullptr; }

bool IniFile::keyExists(std::string_view section, std::string_view key) const {
  return findValue(section, key) != nullptr;
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
  Section* s = findSection(section);
  if (!s) return;
  auto it = s->keyIndex.find(key);
  if (it == s->keyIndex.end()) return;
  // The position is used before reindex() empties the index that `it` points into. A section that
  // loses its last key stays, and is written as a bare header.
  s->keys.erase(s->keys.begin() + static_cast<std::ptrdiff_t>(it->second));
  s->reindex();
  changed_ = true;
}

void IniFile::deleteSection(std::string_view section) {
  auto it = sectionIndex_.find(section);
  if (it == sectionIndex_.end()) return;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  sectionIndex_.clear();
  // Later sections moved down a place, so all positions are entered again.
  for (std::size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(sections_[i].name, i);
  changed_ = true;
}

std::string IniFile::text() const {
  std::string out;
  for (const Section& s : sections_) {
    if (!out.empty()) out += '\n';
    out.append("[").append(s.name).append("]\n");
    for (const auto& [key, value] : s.keys) out.append(key).append("=\"").append(value).append("\"\n");
  }
  return out;
}

std::string IniFile::close() {
  std::string out = text();
  lastCloseWritten_ = false;
  // False can also mean that there was nothing to write or no file behind the ini, not only that
  // the write failed.
  if (area_ && changed_) lastCloseWritten_ = area_->writeFile(name_, out);
  clear();
  return out;
}

}  // namespace engine
