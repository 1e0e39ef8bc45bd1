/*
 * Stores texts by appending each key and its text to one growing block and remembering their
 * offsets in a separate table. Filling uses add in any order; seal must follow, because find, put,
 * erase and the merge all rely on a table in strictly rising key order. Bytes in the block are not
 * moved or reclaimed by a single change; only the table entries are.
 */
#include "frame/language/lang_map.hpp"

#include <algorithm>
#include <limits>

namespace korvanith {

bool LangMap::add(std::string_view key, std::string_view text) {
  // Offsets are 32 bits: far past any language file the reader accepts.
  constexpr std::size_t kMaxBlob = std::numeric_limits<std::uint32_t>::max();
  // Checked before anything is appended, so a refused text leaves the map as it was, and each
  // offset stored below fits its 32 bits.
  if (blob_.size() + key.size() + text.size() > kMaxBlob) return false;
  Entry e{};
  // The offsets are read just before each append. In an empty map, add("a", "hi") gives key offset
  // 0, length 1, and text offset 1, length 2.
  e.key = static_cast<std::uint32_t>(blob_.size());
  e.keyLength = static_cast<std::uint32_t>(key.size());
  blob_.append(key);
  e.text = static_cast<std::uint32_t>(blob_.size());
  e.textLength = static_cast<std::uint32_t>(text.size());
  blob_.append(text);
  entries_.push_back(e);
  return true;
}

void LangMap::seal() {
  // The shipped files are kept in key order: nothing to sort, nothing twice.
  const auto increasing = [this] {
    for (std::size_t i = 1; i < entries_.size(); ++i)
      if (!(keyOf(entries_[i - 1]) < keyOf(entries_[i]))) return false;
    return true;
  };
  if (increasing()) return;
  // Stable, so that of a key given twice the last copy is the last of its run.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [this](const Entry& a, const Entry& b) { return keyOf(a) < keyOf(b); });
  std::vector<Entry> once;
  once.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // An entry is skipped when its right neighbour has the same key, so of a run of three only the
    // third is kept.
    if (i + 1 < entries_.size() && keyOf(entries_[i]) == keyOf(entries_[i + 1])) continue;
    once.push_back(entries_[i]);
  }
  entries_ = std::move(once);
}

void LangMap::put(std::string_view key, std::string_view text) {
  // Kept as an index because the push_back in add may reallocate the table and invalidate an
  // iterator.
  const std::size_t at = static_cast<std::size_t>(lowerBound(key) - entries_.begin());
  if (!add(key, text)) return;
  const Entry added = entries_.back();
  entries_.pop_back();
  if (at < entries_.size() && keyOf(entries_[at]) == key)
    entries_[at] = added;
  else
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), added);
}

LangMap LangMap::overlaidWith(const LangMap& over) const {
  LangMap out;
  out.blob_.reserve(blob_.size() + over.blob_.size());
  out.entries_.reserve(entries_.size() + over.entries_.size());
  auto mine = entries_.begin();
  auto theirs = over.entries_.begin();
  // Both tables are sorted: one walk merges them, in order.
  while (mine != entries_.end() || theirs != over.entries_.end()) {
    if (theirs == over.entries_.end() || (mine != entries_.end() && keyOf(*mine) < over.keyOf(*theirs))) {
      out.add(keyOf(*mine), textOf(*mine));
      ++mine;
    } else {
      // On equal keys both sides advance but only the overlay's text is written, so the result has
      // no duplicates and needs no seal.
      if (mine != entries_.end() && keyOf(*mine) == over.keyOf(*theirs)) ++mine;
      out.add(over.keyOf(*theirs), over.textOf(*theirs));
      ++theirs;
    }
  }
  return out;
}

std::vector<LangMap::Entry>::const_iterator LangMap::lowerBound(std::string_view key) const {
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [this](const Entry& e, std::string_view k) { return keyOf(e) < k; });
}

std::optional<std::string_view> LangMap::find(std::string_view key) const {
  const auto it = lowerBound(key);
  if (it == entries_.end() || keyOf(*it) != key) return std::nullopt;
  return textOf(*it);
}

bool LangMap::erase(std::string_view key) {
  const auto it = lowerBound(key);
  if (it == entries_.end() || keyOf(*it) != key) return false;
  // Only the table entry goes; the key and text bytes stay in the block.
  entries_.erase(it);
  return true;
}

void LangMap::clear() {
  blob_.clear();
  entries_.clear();
}

// The views point into this map's block, so they hold only until the map is next changed or
// destroyed.
std::vector<std::string_view> LangMap::keys() const {
  std::vector<std::string_view> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(keyOf(e));
  return out;
}

}  // namespace korvanith
