/*
 * Implements the nested values, maps and lists, and the registry that hands out maps and lists by
 * number. A value owns its nested container through a pointer, so copying a value copies the whole
 * tree below it and destroying it frees that tree. Reading text builds a complete new container
 * and moves it in only on success. The registry turns each incoming double into an integer key
 * before it looks anything up, and draws map and list ids from one counter.
 */
#include "engine/files/ds.hpp"

#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/files/json.hpp"

namespace engine {

DsValue::DsValue() : v_(0.0) {}
DsValue::DsValue(double d) : v_(d) {}
DsValue::DsValue(int i) : v_(static_cast<double>(i)) {}
DsValue::DsValue(std::string s) : v_(std::move(s)) {}
DsValue::DsValue(const char* s) : v_(std::string(s)) {}
// Anything that is not a double must be a string here; std::get throws on any other kind.
DsValue::DsValue(const Value& v) {
  if (const double* d = std::get_if<double>(&v))
    v_ = *d;
  else
    v_ = std::get<std::string>(v);
}
DsValue::DsValue(DsMap m) : v_(std::make_unique<DsMap>(std::move(m))) {}
DsValue::DsValue(DsList l) : v_(std::make_unique<DsList>(std::move(l))) {}

// The pointers cannot be copied, so a nested container is cloned; its own copy comes back here for
// each item, down to the deepest level.
DsValue::DsValue(const DsValue& other) {
  switch (other.v_.index()) {
    case 0: v_ = std::get<0>(other.v_); break;
    case 1: v_ = std::get<1>(other.v_); break;
    case 2: v_ = std::make_unique<DsMap>(*std::get<2>(other.v_)); break;
    default: v_ = std::make_unique<DsList>(*std::get<3>(other.v_)); break;
  }
}
// A moved variant keeps its index and would hold a null pointer while isMap() still said true.
// Resetting it to 0.0 keeps the rule that a map or list value has a container behind it, which
// copying and comparing rely on.
DsValue::DsValue(DsValue&& other) noexcept : v_(std::move(other.v_)) { other.v_ = 0.0; }
DsValue& DsValue::operator=(const DsValue& other) {
  // The full copy exists before the old content goes, so `other` may be an item nested inside this
  // value, and a copy that throws leaves this value unchanged.
  if (this != &other) *this = DsValue(other);
  return *this;
}
DsValue& DsValue::operator=(DsValue&& other) noexcept {
  if (this != &other) {
    v_ = std::move(other.v_);
    other.v_ = 0.0;
  }
  return *this;
}
DsValue::~DsValue() = default;

double DsValue::real() const { return isReal() ? std::get<0>(v_) : 0.0; }
std::string DsValue::string() const {
  if (isString()) return std::get<1>(v_);
  if (isReal()) return asString(Value(std::get<0>(v_)));
  return "";
}
Value DsValue::value() const {
  if (isString()) return std::get<1>(v_);
  return real();
}
const DsMap* DsValue::map() const { return isMap() ? std::get<2>(v_).get() : nullptr; }
DsMap* DsValue::map() { return isMap() ? std::get<2>(v_).get() : nullptr; }
const DsList* DsValue::list() const { return isList() ? std::get<3>(v_).get() : nullptr; }
DsList* DsValue::list() { return isList() ? std::get<3>(v_).get() : nullptr; }

bool DsValue::operator==(const DsValue& other) const {
  // Kinds are not converted: the real 1 and the string "1" differ.
  if (v_.index() != other.v_.index()) return false;
  switch (v_.index()) {
    case 0: {
      double a = std::get<0>(v_), b = std::get<0>(other.v_);
      return std::memcmp(&a, &b, sizeof a) == 0;
    }
    case 1: return std::get<1>(v_) == std::get<1>(other.v_);
    case 2: return *std::get<2>(v_) == *std::get<2>(other.v_);
    default: return *std::get<3>(v_) == *std::get<3>(other.v_);
  }
}

bool DsMap::add(std::string_view key, DsValue value) {
  return entries_.emplace(std::string(key), std::move(value)).second;
}
void DsMap::set(std::string_view key, DsValue value) { entries_.insert_or_assign(std::string(key), std::move(value)); }
const DsValue* DsMap::find(std::string_view key) const {
  // The transparent comparator takes the view as it is, without building a string for the lookup.
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}
DsValue* DsMap::find(std::string_view key) {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}
// The fallback also covers a value of another kind: a string "5" under the key gives `fallback`,
// not 5.
double DsMap::findReal(std::string_view key, double fallback) const {
  const DsValue* v = find(key);
  return (v && v->isReal()) ? v->real() : fallback;
}
std::string DsMap::findString(std::string_view key, std::string_view fallback) const {
  const DsValue* v = find(key);
  return (v && v->isString()) ? v->string() : std::string(fallback);
}
bool DsMap::remove(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}
std::string DsMap::write() const { return jsonEncode(*this); }
bool DsMap::read(std::string_view text) {
  std::optional<DsMap> m = jsonDecode(text);
  if (!m) return false;
  *this = std::move(*m);
  return true;
}

void DsList::add(DsValue value) { items_.push_back(std::move(value)); }
bool DsList::set(std::size_t index, DsValue value) {
  if (index >= kMaxSize) {
    logLine("files: list index " + std::to_string(index) + " is out of range; not set");
    return false;
  }
  // Setting index 5 in a list of 2 makes it 6 long, with zeros at 2, 3 and 4.
  if (index >= items_.size()) items_.resize(index + 1);
  items_[index] = std::move(value);
  return true;
}
bool DsList::insert(std::size_t index, DsValue value) {
  if (index >= kMaxSize) {
    logLine("files: list index " + std::to_string(index) + " is out of range; not inserted");
    return false;
  }
  // At or past the end nothing has to shift, so this is a plain set, filling any gap with zeros.
  if (index >= items_.size()) return set(index, std::move(value));
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
  return true;
}
// The pointer goes stale when the list grows, or when an item at or before it is inserted or
// removed.
const DsValue* DsList::find(std::size_t index) const { return index < items_.size() ? &items_[index] : nullptr; }
DsValue* DsList::find(std::size_t index) { return index < items_.size() ? &items_[index] : nullptr; }
std::optional<std::size_t> DsList::indexOf(const DsValue& value) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == value) return i;
  return std::nullopt;
}
bool DsList::remove(std::size_t index) {
  if (index >= items_.size()) return false;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}
std::string DsList::write() const { return jsonEncode(*this); }
bool DsList::read(std::string_view text) {
  std::optional<DsList> l = jsonDecodeList(text);
  if (!l) return false;
  *this = std::move(*l);
  return true;
}

// An id may carry a little rounding error: 3.000001 gives 3, while 2.5 gives nothing. NaN is
// refused before the comparisons, and the cap of 9e15 keeps ids where a double holds every whole
// number exactly and the cast cannot overflow.
std::optional<long long> DsRegistry::key(double id) {
  if (!std::isfinite(id) || id < 0 || id > 9e15) return std::nullopt;
  double r = std::nearbyint(id);
  if (std::fabs(id - r) > 1e-5) return std::nullopt;
  return static_cast<long long>(r);
}
double DsRegistry::createMap() {
  // The first id is 0, so zero is a real id and cannot stand for "none".
  long long id = next_++;
  maps_.emplace(id, std::make_unique<DsMap>());
  return static_cast<double>(id);
}
double DsRegistry::createList() {
  long long id = next_++;
  lists_.emplace(id, std::make_unique<DsList>());
  return static_cast<double>(id);
}
bool DsRegistry::destroy(double id) {
  std::optional<long long> k = key(id);
  if (!k) return false;
  // An id belongs to one kind at most, so the lists are tried only when no map had it. Pointers
  // got from map() or list() for this id dangle afterwards.
  return maps_.erase(*k) > 0 || lists_.erase(*k) > 0;
}
DsMap* DsRegistry::map(double id) {
  std::optional<long long> k = key(id);
  if (!k) return nullptr;
  auto it = maps_.find(*k);
  return it == maps_.end() ? nullptr : it->second.get();
}
DsList* DsRegistry::list(double id) {
  std::optional<long long> k = key(id);
  if (!k) return nullptr;
  auto it = lists_.find(*k);
  return it == lists_.end() ? nullptr : it->second.get();
}
// next_ keeps counting, so ids from before the clear still find nothing.
void DsRegistry::clear() {
  maps_.clear();
  lists_.clear();
}

}  // namespace engine
