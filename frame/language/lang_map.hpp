#pragma once
// A language map in a compact form: every key and text of a language file
// back to back in one block, found through one table sorted by key. A file
// of some 6,000 texts is then a few allocations instead of a map node and
// two strings a text, and is read from the file once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanith {

class LangMap {
 public:
  // Adds a key and its text; a key added again keeps its last text once the
  // map is sealed. False (nothing added) past 4 GB of texts.
  bool add(std::string_view key, std::string_view text);
  // Sorts the table (the file's order is not kept) and drops the earlier
  // copies of a key given twice. Lookups need a sealed map.
  void seal();
  // Sets one key of a sealed map, in its place.
  void put(std::string_view key, std::string_view text);

  // The map with `over`'s texts put over this one's, key by key: a key of
  // both takes `over`'s text, a key of one keeps its own.
  LangMap overlaidWith(const LangMap& over) const;

  std::optional<std::string_view> find(std::string_view key) const;
  std::size_t count(std::string_view key) const { return find(key) ? 1 : 0; }
  // Tests take keys out to see how a gap shows.
  bool erase(std::string_view key);
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear();

  // The keys in sorted order.
  std::vector<std::string_view> keys() const;

 private:
  struct Entry {
    std::uint32_t key, keyLength, text, textLength;
  };
  std::string_view keyOf(const Entry& e) const { return {blob_.data() + e.key, e.keyLength}; }
  std::string_view textOf(const Entry& e) const { return {blob_.data() + e.text, e.textLength}; }
  std::vector<Entry>::const_iterator lowerBound(std::string_view key) const;

  std::string blob_;
  std::vector<Entry> entries_;
};

}  // namespace korvanith
