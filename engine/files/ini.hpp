#pragma once
// The game's ini files: sections of key="value" lines.
//
// Sections and keys keep the order in which they were first read or
// written, so a rewritten file diffs cleanly against the old one. Values are
// written in quotes and read with or without them. Blank lines and comments
// (";" or "#") are accepted on reading but not kept; a line that is none of
// these is skipped with a log line. Names and values are single lines.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/files/save_area.hpp"

namespace engine {

class IniFile {
 public:
  // Settings, summaries and bindings are a few KB each: a larger ini is
  // damaged or foreign, and is refused before it is read.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

  // Reads `name` through the save area; a missing file starts empty.
  // False (with the ini left empty and never written back) when the name is
  // refused, or the file is there but cannot be read or is larger than
  // `maxBytes`.
  bool open(SaveArea& area, std::string_view name, std::size_t maxBytes = kMaxBytes);
  // Starts empty over a file that is there but cannot be read (too large,
  // damaged): the next close that has changes replaces it whole.
  void openReplacing(SaveArea& area, std::string_view name);
  // Parses text kept in memory; close() then only gives the text back.
  // `label` names the text in log lines (the entry it came from).
  void openFromString(std::string_view text, std::string_view label = "<ini text>");

  std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // A value that is not a number gives the fallback, with a log line.
  double readReal(std::string_view section, std::string_view key, double fallback) const;
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeReal(std::string_view section, std::string_view key, double value);

  bool sectionExists(std::string_view section) const;
  bool keyExists(std::string_view section, std::string_view key) const;
  void deleteKey(std::string_view section, std::string_view key);
  void deleteSection(std::string_view section);

  // The file as it would be written.
  std::string text() const;
  // Ends the session and gives the text. An ini opened from a file is
  // written back, atomically, only when something changed; whether that
  // write worked is told by lastCloseWritten().
  std::string close();
  bool lastCloseWritten() const { return lastCloseWritten_; }
  bool changed() const { return changed_; }

 private:
  // Names are looked up by hash, so reading and writing a file stay linear
  // in its size; the vectors keep the order.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
    Index keyIndex;
    const std::string* find(std::string_view key) const;
    std::string* find(std::string_view key);
    void add(std::string key, std::string value);
    void reindex();
  };
  void clear();
  void parse(std::string_view text, std::string_view label);
  const Section* findSection(std::string_view name) const;
  Section* findSection(std::string_view name);
  Section& sectionFor(std::string name);
  const std::string* findValue(std::string_view section, std::string_view key) const;

  std::vector<Section> sections_;
  Index sectionIndex_;
  SaveArea* area_ = nullptr;  // null for an ini kept in memory
  std::string name_;
  bool changed_ = false;
  bool lastCloseWritten_ = false;
};

}  // namespace engine
