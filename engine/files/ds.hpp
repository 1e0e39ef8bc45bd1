#pragma once
// The game's data maps and lists. A map holds string keys in sorted order
// (so iteration and its text are the same on every run); a value is a real,
// a string, or a nested map or list, held by value. Maps and lists write
// themselves to text (JSON) and read back exactly, numbers bit for bit.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/value.hpp"

namespace engine {

class DsMap;
class DsList;

class DsValue {
 public:
  DsValue();  // 0
  DsValue(double d);
  DsValue(int i);
  DsValue(std::string s);
  DsValue(const char* s);
  DsValue(const Value& v);
  DsValue(DsMap m);
  DsValue(DsList l);
  DsValue(const DsValue& other);
  DsValue(DsValue&& other) noexcept;
  DsValue& operator=(const DsValue& other);
  DsValue& operator=(DsValue&& other) noexcept;
  ~DsValue();

  bool isReal() const { return v_.index() == 0; }
  bool isString() const { return v_.index() == 1; }
  bool isMap() const { return v_.index() == 2; }
  bool isList() const { return v_.index() == 3; }

  // A string or a nested container reads as 0.
  double real() const;
  // A real reads as its shortest text; a nested container as "".
  std::string string() const;
  // The plain value; a nested container gives 0.
  Value value() const;
  const DsMap* map() const;
  DsMap* map();
  const DsList* list() const;
  DsList* list();

  // Deep, exact equality (reals bit for bit, so -0 differs from 0 and a NaN
  // equals itself): what a round trip must keep.
  bool operator==(const DsValue& other) const;

 private:
  std::variant<double, std::string, std::unique_ptr<DsMap>, std::unique_ptr<DsList>> v_;
};

class DsMap {
 public:
  using Entries = std::map<std::string, DsValue, std::less<>>;

  // Adds a key that is not there yet; an existing key keeps its value.
  bool add(std::string_view key, DsValue value);
  // Adds or replaces.
  void set(std::string_view key, DsValue value);
  const DsValue* find(std::string_view key) const;
  DsValue* find(std::string_view key);
  double findReal(std::string_view key, double fallback = 0.0) const;
  std::string findString(std::string_view key, std::string_view fallback = "") const;
  bool exists(std::string_view key) const { return find(key) != nullptr; }
  bool remove(std::string_view key);
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }

  std::string write() const;
  // Replaces the contents with the map in `text`. Bad text is logged and
  // leaves the map as it was.
  bool read(std::string_view text);

  bool operator==(const DsMap& other) const { return entries_ == other.entries_; }

 private:
  Entries entries_;
};

class DsList {
 public:
  // Indices past the end that a set or insert may reach; beyond, the call is
  // refused, so a bad index cannot exhaust the memory.
  static constexpr std::size_t kMaxSize = 1u << 24;

  void add(DsValue value);
  // Sets an item; an index past the end grows the list with zeros.
  bool set(std::size_t index, DsValue value);
  bool insert(std::size_t index, DsValue value);
  const DsValue* find(std::size_t index) const;
  DsValue* find(std::size_t index);
  // The first item equal to `value`.
  std::optional<std::size_t> indexOf(const DsValue& value) const;
  bool remove(std::size_t index);
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }

  std::vector<DsValue>::const_iterator begin() const { return items_.begin(); }
  std::vector<DsValue>::const_iterator end() const { return items_.end(); }

  std::string write() const;
  bool read(std::string_view text);

  bool operator==(const DsList& other) const { return items_ == other.items_; }

 private:
  std::vector<DsValue> items_;
};

// Maps and lists the game refers to by number. Ids are shared by both kinds,
// grow and are never reused, so a stale id finds nothing rather than
// someone else's data; an id of the wrong kind finds nothing too.
class DsRegistry {
 public:
  double createMap();
  double createList();
  bool destroy(double id);
  DsMap* map(double id);
  DsList* list(double id);
  std::size_t liveCount() const { return maps_.size() + lists_.size(); }
  void clear();

 private:
  static std::optional<long long> key(double id);

  long long next_ = 0;
  std::unordered_map<long long, std::unique_ptr<DsMap>> maps_;
  std::unordered_map<long long, std::unique_ptr<DsList>> lists_;
};

}  // namespace engine
