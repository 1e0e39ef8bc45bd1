/*
 * Keeps the order of the rooms and looks up what belongs to them. RoomOrder::load fills a list of
 * entries and a map from name to index, which find then reads; add extends both by one room. The
 * lookups for tile layers and code hooks answer with a null pointer when nothing matches.
 */
#include "engine/room/rooms.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string_view>

namespace engine {

namespace {
// Letters, digits and underscores: what every room of the order is named.
bool plainRoomName(std::string_view name) {
  // The ranges are spelled out so that the result does not depend on the locale; dots, slashes and
  // hyphens are refused.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}
}  // namespace

bool RoomOrder::load(const std::string& text, const std::string& fileName, std::vector<std::string>& errors) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // The result tells only of this call: errors already in the list do not make it false.
  const size_t before = errors.size();
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto hash = line.find('#');
    if (hash != std::string::npos) line = line.substr(0, hash);
    std::istringstream words(line);
    std::string idx, name, col;
    if (!(words >> idx)) continue;
    auto where = fileName + ":" + std::to_string(lineNo) + ": ";
    int index = -1;
    auto r = std::from_chars(idx.data(), idx.data() + idx.size(), index);
    if (r.ec != std::errc() || r.ptr != idx.data() + idx.size() || !(words >> name)) {
      errors.push_back(where + "expected INDEX NAME");
      continue;
    }
    // A name becomes part of the room file's path: only a plain name may
    // stand there, never a way into another folder.
    if (!plainRoomName(name)) {
      errors.push_back(where + "room name \"" + name + "\" is not letters, digits and underscores");
      continue;
    }
    // The number in the file does not place the entry; it must equal the index expected next, so
    // gaps and swapped lines are reported.
    if (index != count()) {
      errors.push_back(where + "index " + idx + " out of order (expected " + std::to_string(count()) + ")");
      continue;
    }
    if (byName_.count(name)) {
      errors.push_back(where + "room " + name + " listed twice");
      continue;
    }
    RoomEntry e{index, name, {}};
    while (words >> col) e.columns.push_back(col);
    byName_[name] = index;
    rooms_.push_back(std::move(e));
  }
  return errors.size() == before;
}

void RoomOrder::add(const std::string& name) {
  // The index is taken before the entry is pushed, as count() gives the place it will have.
  RoomEntry e{count(), name, {}};
  byName_[name] = e.index;
  rooms_.push_back(std::move(e));
}

int RoomOrder::find(const std::string& name) const {
  auto it = byName_.find(name);
  // Index 0 is a real room, so -1 stands for an unknown name.
  return it == byName_.end() ? -1 : it->second;
}

TileLayer* RoomState::tileLayer(double depth) {
  for (auto& l : tileLayers)
    if (l.depth == depth) return &l;
  return nullptr;
}

CodeHooks& CodeHooks::get() {
  // Built on the first call, so hooks can be registered even while other static objects are being
  // set up.
  static CodeHooks hooks;
  return hooks;
}

const RoomCode* CodeHooks::roomCode(const std::string& name) const {
  // Uses find and not the index operator, which would add an empty hook for an unknown name.
  auto it = room_.find(name);
  return it == room_.end() ? nullptr : &it->second;
}

const InstanceCode* CodeHooks::instanceCode(const std::string& name) const {
  auto it = inst_.find(name);
  return it == inst_.end() ? nullptr : &it->second;
}

}  // namespace engine
