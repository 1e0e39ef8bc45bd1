#include "engine/core/value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string asString(const Value& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  double d = std::get<double>(v);
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
    // Whole numbers are most of what the game shows (every frame's HP and
    // money), so they skip printf: the same digits, "-0" kept for minus zero.
    if (d == 0) return std::signbit(d) ? "-0" : "0";
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d)).ptr;
    return std::string(buf, end);
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  // Shortest text that reads back the same number.
  for (int prec = 1; prec <= 17; ++prec) {
    char trial[64];
    std::snprintf(trial, sizeof trial, "%.*g", prec, d);
    if (std::strtod(trial, nullptr) == d) return trial;
  }
  return buf;
}

}  // namespace engine
