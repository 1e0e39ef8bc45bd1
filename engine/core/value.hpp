#pragma once
// A dynamic value as the game's data maps and async replies carry them:
// a real number or a string.
#include <map>
#include <string>
#include <variant>

namespace engine {

using Value = std::variant<double, std::string>;
using ValueMap = std::map<std::string, Value>;

inline bool isString(const Value& v) { return std::holds_alternative<std::string>(v); }
inline bool isReal(const Value& v) { return std::holds_alternative<double>(v); }

// Reads a number; a string reads as 0, as the game's arithmetic expects.
inline double asReal(const Value& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  return 0.0;
}
// Reads a string; a number reads as its shortest decimal text.
std::string asString(const Value& v);

// Looks up a key; a missing key gives the fallback.
inline const Value* find(const ValueMap& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}
inline double realOr(const ValueMap& m, const std::string& key, double fallback) {
  const Value* v = find(m, key);
  return (v && isReal(*v)) ? asReal(*v) : fallback;
}
inline std::string stringOr(const ValueMap& m, const std::string& key, const std::string& fallback) {
  const Value* v = find(m, key);
  return (v && isString(*v)) ? std::get<std::string>(*v) : fallback;
}

}  // namespace engine
